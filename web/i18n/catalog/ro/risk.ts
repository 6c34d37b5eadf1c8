// Texts of the interface in Romanian: levels of the summary risk indicator of securities.

import type { MessageTable } from "../types";

export const riskTexts: MessageTable = {
  "risk.unknown": "Necunoscut",
  "risk.veryLow": "Foarte scăzut",
  "risk.low": "Scăzut",
  "risk.moderate": "Moderat",
  "risk.medium": "Mediu",
  "risk.high": "Ridicat",
  "risk.veryHigh": "Foarte ridicat",
  "risk.maximum": "Maxim",
};
