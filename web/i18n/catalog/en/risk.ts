// Texts of the interface in English: levels of the summary risk indicator of securities.

import type { MessageTable } from "../types";

export const riskTexts: MessageTable = {
  "risk.unknown": "Unknown",
  "risk.veryLow": "Very low",
  "risk.low": "Low",
  "risk.moderate": "Moderate",
  "risk.medium": "Medium",
  "risk.high": "High",
  "risk.veryHigh": "Very high",
  "risk.maximum": "Maximum",
};
