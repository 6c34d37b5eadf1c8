// Texts of the interface in German: application update dialog.

import type { MessageTable } from "../types";

export const updateTexts: MessageTable = {
  "update.check": "Nach Updates suchen",
  "update.title": "Nestkeep-Update",
  "update.checking": "Es wird nach einem Update gesucht...",
  "update.checkingHint": "Nestkeep kontaktiert den sicheren Update-Dienst.",
  "update.upToDate": "Nestkeep ist auf dem neuesten Stand",
  "update.currentVersion": "Aktuelle Version:",
  "update.newVersion": "Neue Version:",
  "update.available": "Eine neue Version ist verfügbar",
  "update.published": "Veröffentlicht am",
  "update.notes": "Neuerungen",
  "update.unsavedWarning": "Ihre Änderungen werden vor der Installation gespeichert.",
  "update.downloading": "Update wird heruntergeladen...",
  "update.preparing": "Download wird vorbereitet",
  "update.installing": "Update wird installiert...",
  "update.restarting": "Die Anwendung wird automatisch neu gestartet.",
  "update.error": "Das Update konnte nicht geprüft oder installiert werden",
  "update.errorHint": "Prüfen Sie Ihre Internetverbindung und versuchen Sie es dann erneut.",
  "update.later": "Später",
  "update.install": "Herunterladen und installieren",
  "update.saveAndInstall": "Speichern und installieren",
  "update.retry": "Erneut versuchen",
};
