// Texts of the interface in German: removing an element from the history.

import type { MessageTable } from "../types";

export const historyTexts: MessageTable = {
  "history.deleteAsset": "Vermögenswert auch aus dem Verlauf löschen",
  "history.deleteLiability": "Verbindlichkeit auch aus dem Verlauf löschen",
};
