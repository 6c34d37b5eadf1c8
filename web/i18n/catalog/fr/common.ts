// Texts of the interface in French: shared buttons and words.

import type { MessageTable } from "../types";

export const commonTexts: MessageTable = {
  "common.cannotDeleteTitle": "Suppression impossible",
  "common.cancel": "Annuler",
  "common.confirmDelete": "Supprimer cet élément ?",
  "common.confirmDeleteTitle": "Confirmer la suppression",
  "common.delete": "Supprimer",
  "common.close": "Fermer",
  "common.save": "Appliquer",
  "common.language": "Langue",
  "common.noRecentFiles": "Aucun fichier récent",
  "common.notAvailable": "N/D",
};
