// Texts of the interface in Swedish: shared buttons and words.

import type { MessageTable } from "../types";

export const commonTexts: MessageTable = {
  "common.cannotDeleteTitle": "Det går inte att ta bort",
  "common.cancel": "Avbryt",
  "common.confirmDelete": "Ta bort den här posten?",
  "common.confirmDeleteTitle": "Bekräfta borttagning",
  "common.delete": "Ta bort",
  "common.close": "Stäng",
  "common.save": "Verkställ",
  "common.language": "Språk",
  "common.noRecentFiles": "Inga senaste filer",
  "common.notAvailable": "E/T",
};
