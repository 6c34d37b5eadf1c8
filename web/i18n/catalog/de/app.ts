// Texts of the interface in German: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Ihr Vermögen, auf Ihrem Gerät",
  "app.pageRestartedTitle": "Das Fenster wurde neu gestartet",
  "app.pageRestartedMessage": "Der Fensterinhalt wurde unerwartet beendet und neu geladen. Änderungen seit dem letzten Speichern sind verloren.",
  "app.pageRestartedReopened": "Das Dokument wurde im Stand des letzten Speicherns wieder geöffnet.",
  "app.pageRestartedNotReopened": "Das Dokument wurde nicht wieder geöffnet, weil das Fenster kurz nach dem vorigen Neustart erneut beendet wurde. Sie können es über die zuletzt verwendeten Dateien wieder öffnen.",
};
