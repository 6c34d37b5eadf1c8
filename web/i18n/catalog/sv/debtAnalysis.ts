// Texts of the interface in Swedish: debt analysis.

import type { MessageTable } from "../types";

export const debtAnalysisMessages: MessageTable = {
  "analysis.debtLevelWatch": "Bör bevakas",
};
