// Texts of the interface in Czech: debt analysis.

import type { MessageTable } from "../types";

export const debtAnalysisMessages: MessageTable = {
  "analysis.debtLevelWatch": "Ke sledování",
};
