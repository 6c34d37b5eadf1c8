// Texts of the interface in Polish: removing an element from the history.

import type { MessageTable } from "../types";

export const historyTexts: MessageTable = {
  "history.deleteAsset": "Usuń aktywo także z historii",
  "history.deleteLiability": "Usuń zobowiązanie także z historii",
};
