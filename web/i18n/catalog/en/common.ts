// Texts of the interface in English: shared buttons and words.

import type { MessageTable } from "../types";

export const commonTexts: MessageTable = {
  "common.cannotDeleteTitle": "Unable to delete",
  "common.cancel": "Cancel",
  "common.confirmDelete": "Delete this property?",
  "common.confirmDeleteTitle": "Confirm deletion",
  "common.delete": "Delete",
  "common.close": "Close",
  "common.save": "Apply",
  "common.language": "Language",
  "common.noRecentFiles": "No recent files",
  "common.notAvailable": "N/A",
};
