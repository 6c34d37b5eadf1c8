// Texts of the interface in Polish: shared buttons and words.

import type { MessageTable } from "../types";

export const commonTexts: MessageTable = {
  "common.cannotDeleteTitle": "Nie można usunąć",
  "common.cancel": "Anuluj",
  "common.confirmDelete": "Usunąć ten element?",
  "common.confirmDeleteTitle": "Potwierdź usunięcie",
  "common.delete": "Usuń",
  "common.close": "Zamknij",
  "common.save": "Zastosuj",
  "common.language": "Język",
  "common.noRecentFiles": "Brak ostatnich plików",
  "common.notAvailable": "b.d.",
};
