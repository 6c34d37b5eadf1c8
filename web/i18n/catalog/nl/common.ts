// Texts of the interface in Dutch: shared buttons and words.

import type { MessageTable } from "../types";

export const commonTexts: MessageTable = {
  "common.cannotDeleteTitle": "Verwijderen niet mogelijk",
  "common.cancel": "Annuleren",
  "common.confirmDelete": "Dit item verwijderen?",
  "common.confirmDeleteTitle": "Verwijderen bevestigen",
  "common.delete": "Verwijderen",
  "common.close": "Sluiten",
  "common.save": "Toepassen",
  "common.language": "Taal",
  "common.noRecentFiles": "Geen recente bestanden",
  "common.notAvailable": "N.v.t.",
};
