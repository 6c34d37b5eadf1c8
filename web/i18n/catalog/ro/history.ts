// Texts of the interface in Romanian: removing an element from the history.

import type { MessageTable } from "../types";

export const historyTexts: MessageTable = {
  "history.deleteAsset": "Ștergeți activul și din istoric",
  "history.deleteLiability": "Ștergeți datoria și din istoric",
};
