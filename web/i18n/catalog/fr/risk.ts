// Texts of the interface in French: levels of the summary risk indicator of securities.

import type { MessageTable } from "../types";

export const riskTexts: MessageTable = {
  "risk.unknown": "Inconnu",
  "risk.veryLow": "Très faible",
  "risk.low": "Faible",
  "risk.moderate": "Modéré",
  "risk.medium": "Moyen",
  "risk.high": "Élevé",
  "risk.veryHigh": "Très élevé",
  "risk.maximum": "Maximal",
};
