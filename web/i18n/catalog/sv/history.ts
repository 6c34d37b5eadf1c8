// Texts of the interface in Swedish: removing an element from the history.

import type { MessageTable } from "../types";

export const historyTexts: MessageTable = {
  "history.deleteAsset": "Ta även bort tillgången från historiken",
  "history.deleteLiability": "Ta även bort skulden från historiken",
};
