// Texts of the interface in Danish: shared buttons and words.

import type { MessageTable } from "../types";

export const commonTexts: MessageTable = {
  "common.cannotDeleteTitle": "Kan ikke slettes",
  "common.cancel": "Annuller",
  "common.confirmDelete": "Vil du slette dette element?",
  "common.confirmDeleteTitle": "Bekræft sletning",
  "common.delete": "Slet",
  "common.close": "Luk",
  "common.save": "Anvend",
  "common.language": "Sprog",
  "common.noRecentFiles": "Ingen seneste filer",
  "common.notAvailable": "I/T",
};
