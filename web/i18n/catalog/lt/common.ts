// Texts of the interface in Lithuanian: shared buttons and words.

import type { MessageTable } from "../types";

export const commonTexts: MessageTable = {
  "common.cannotDeleteTitle": "Ištrinti nepavyko",
  "common.cancel": "Atšaukti",
  "common.confirmDelete": "Ištrinti šį elementą?",
  "common.confirmDeleteTitle": "Patvirtinti ištrynimą",
  "common.delete": "Ištrinti",
  "common.close": "Uždaryti",
  "common.save": "Taikyti",
  "common.language": "Kalba",
  "common.noRecentFiles": "Naujausių failų nėra",
  "common.notAvailable": "N/D",
};
