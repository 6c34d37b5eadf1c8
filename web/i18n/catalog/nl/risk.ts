// Texts of the interface in Dutch: levels of the summary risk indicator of securities.

import type { MessageTable } from "../types";

export const riskTexts: MessageTable = {
  "risk.unknown": "Onbekend",
  "risk.veryLow": "Zeer laag",
  "risk.low": "Laag",
  "risk.moderate": "Matig",
  "risk.medium": "Gemiddeld",
  "risk.high": "Hoog",
  "risk.veryHigh": "Zeer hoog",
  "risk.maximum": "Maximaal",
};
