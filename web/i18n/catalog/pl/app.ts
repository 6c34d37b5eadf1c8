// Texts of the interface in Polish: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Twój majątek na Twoim urządzeniu",
  "app.pageRestartedTitle": "Okno zostało uruchomione ponownie",
  "app.pageRestartedMessage": "Zawartość okna nieoczekiwanie przestała działać i została wczytana ponownie. Zmiany wprowadzone od ostatniego zapisu zostały utracone.",
  "app.pageRestartedReopened": "Dokument został ponownie otwarty w stanie z ostatniego zapisu.",
  "app.pageRestartedNotReopened": "Dokument nie został ponownie otwarty, ponieważ okno znów przestało działać wkrótce po poprzednim ponownym uruchomieniu. Możesz otworzyć go ponownie z listy ostatnich plików.",
};
