// Texts of the interface in Italian: shared buttons and words.

import type { MessageTable } from "../types";

export const commonTexts: MessageTable = {
  "common.cannotDeleteTitle": "Impossibile eliminare",
  "common.cancel": "Annulla",
  "common.confirmDelete": "Eliminare questo elemento?",
  "common.confirmDeleteTitle": "Conferma eliminazione",
  "common.delete": "Elimina",
  "common.close": "Chiudi",
  "common.save": "Applica",
  "common.language": "Lingua",
  "common.noRecentFiles": "Nessun file recente",
  "common.notAvailable": "N/D",
};
