// Texts of the interface in Italian: removing an element from the history.

import type { MessageTable } from "../types";

export const historyTexts: MessageTable = {
  "history.deleteAsset": "Elimina l’attività anche dalla cronologia",
  "history.deleteLiability": "Elimina la passività anche dalla cronologia",
};
