// Texts of the interface in German: shared buttons and words.

import type { MessageTable } from "../types";

export const commonTexts: MessageTable = {
  "common.cannotDeleteTitle": "Löschen nicht möglich",
  "common.cancel": "Abbrechen",
  "common.confirmDelete": "Diesen Eintrag löschen?",
  "common.confirmDeleteTitle": "Löschen bestätigen",
  "common.delete": "Löschen",
  "common.close": "Schließen",
  "common.save": "Übernehmen",
  "common.language": "Sprache",
  "common.noRecentFiles": "Keine zuletzt verwendeten Dateien",
  "common.notAvailable": "k. A.",
};
