// Texts of the interface in Czech: removing an element from the history.

import type { MessageTable } from "../types";

export const historyTexts: MessageTable = {
  "history.deleteAsset": "Odstranit aktivum také z historie",
  "history.deleteLiability": "Odstranit závazek také z historie",
};
