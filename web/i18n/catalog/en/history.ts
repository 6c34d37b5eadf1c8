// Texts of the interface in English: removing an element from the history.

import type { MessageTable } from "../types";

export const historyTexts: MessageTable = {
  "history.deleteAsset": "Also delete the asset from history",
  "history.deleteLiability": "Also delete the liability from history",
};
