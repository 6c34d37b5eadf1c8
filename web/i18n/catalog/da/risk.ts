// Texts of the interface in Danish: levels of the summary risk indicator of securities.

import type { MessageTable } from "../types";

export const riskTexts: MessageTable = {
  "risk.unknown": "Ukendt",
  "risk.veryLow": "Meget lav",
  "risk.low": "Lav",
  "risk.moderate": "Moderat",
  "risk.medium": "Middel",
  "risk.high": "Høj",
  "risk.veryHigh": "Meget høj",
  "risk.maximum": "Maksimal",
};
