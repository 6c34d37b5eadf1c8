// Texts of the interface in German: levels of the summary risk indicator of securities.

import type { MessageTable } from "../types";

export const riskTexts: MessageTable = {
  "risk.unknown": "Unbekannt",
  "risk.veryLow": "Sehr niedrig",
  "risk.low": "Niedrig",
  "risk.moderate": "Mäßig",
  "risk.medium": "Mittel",
  "risk.high": "Hoch",
  "risk.veryHigh": "Sehr hoch",
  "risk.maximum": "Maximal",
};
