// Texts of the interface in Danish: debt analysis.

import type { MessageTable } from "../types";

export const debtAnalysisMessages: MessageTable = {
  "analysis.debtLevelWatch": "Bør overvåges",
};
