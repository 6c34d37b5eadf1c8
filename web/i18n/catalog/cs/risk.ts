// Texts of the interface in Czech: levels of the summary risk indicator of securities.

import type { MessageTable } from "../types";

export const riskTexts: MessageTable = {
  "risk.unknown": "Neznámé",
  "risk.veryLow": "Velmi nízké",
  "risk.low": "Nízké",
  "risk.moderate": "Mírné",
  "risk.medium": "Střední",
  "risk.high": "Vysoké",
  "risk.veryHigh": "Velmi vysoké",
  "risk.maximum": "Maximální",
};
