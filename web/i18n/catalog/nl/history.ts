// Texts of the interface in Dutch: removing an element from the history.

import type { MessageTable } from "../types";

export const historyTexts: MessageTable = {
  "history.deleteAsset": "De bezitting ook uit de geschiedenis verwijderen",
  "history.deleteLiability": "De schuld ook uit de geschiedenis verwijderen",
};
