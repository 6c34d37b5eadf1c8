// Texts of the interface in Lithuanian: removing an element from the history.

import type { MessageTable } from "../types";

export const historyTexts: MessageTable = {
  "history.deleteAsset": "Ištrinti turtą ir iš istorijos",
  "history.deleteLiability": "Ištrinti įsipareigojimą ir iš istorijos",
};
