// Texts of the interface in Portuguese: removing an element from the history.

import type { MessageTable } from "../types";

export const historyTexts: MessageTable = {
  "history.deleteAsset": "Eliminar também o ativo do histórico",
  "history.deleteLiability": "Eliminar também o passivo do histórico",
};
