// Texts of the interface in Swedish: levels of the summary risk indicator of securities.

import type { MessageTable } from "../types";

export const riskTexts: MessageTable = {
  "risk.unknown": "Okänd",
  "risk.veryLow": "Mycket låg",
  "risk.low": "Låg",
  "risk.moderate": "Måttlig",
  "risk.medium": "Medel",
  "risk.high": "Hög",
  "risk.veryHigh": "Mycket hög",
  "risk.maximum": "Högsta",
};
