// Texts of the interface in Romanian: debt analysis.

import type { MessageTable } from "../types";

export const debtAnalysisMessages: MessageTable = {
  "analysis.debtLevelWatch": "De urmărit",
};
