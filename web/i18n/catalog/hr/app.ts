// Texts of the interface in Croatian: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Vaša imovina, na Vašem uređaju",
  "app.pageRestartedTitle": "Prozor je ponovno pokrenut",
  "app.pageRestartedMessage": "Sadržaj prozora neočekivano se zaustavio i ponovno je učitan. Promjene napravljene nakon posljednjeg spremanja su izgubljene.",
  "app.pageRestartedReopened": "Dokument je ponovno otvoren u stanju posljednjeg spremanja.",
  "app.pageRestartedNotReopened": "Dokument nije ponovno otvoren jer se prozor ponovno zaustavio ubrzo nakon prethodnog ponovnog pokretanja. Možete ga ponovno otvoriti iz nedavnih datoteka.",
};
