// Texts of the interface in Croatian: removing an element from the history.

import type { MessageTable } from "../types";

export const historyTexts: MessageTable = {
  "history.deleteAsset": "Izbriši imovinu i iz povijesti",
  "history.deleteLiability": "Izbriši obvezu i iz povijesti",
};
