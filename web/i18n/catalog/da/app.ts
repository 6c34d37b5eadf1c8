// Texts of the interface in Danish: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Din formue, på din enhed",
  "app.pageRestartedTitle": "Vinduet blev genstartet",
  "app.pageRestartedMessage": "Vinduets indhold stoppede uventet og blev indlæst igen. Ændringer foretaget siden sidste gemning er gået tabt.",
  "app.pageRestartedReopened": "Dokumentet blev åbnet igen, som det sidst blev gemt.",
  "app.pageRestartedNotReopened": "Dokumentet blev ikke åbnet igen, fordi vinduet stoppede igen kort efter den forrige genstart. Du kan åbne det igen fra de seneste filer.",
};
