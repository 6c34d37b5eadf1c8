// Texts of the interface in Croatian: levels of the summary risk indicator of securities.

import type { MessageTable } from "../types";

export const riskTexts: MessageTable = {
  "risk.unknown": "Nepoznato",
  "risk.veryLow": "Vrlo nizak",
  "risk.low": "Nizak",
  "risk.moderate": "Umjeren",
  "risk.medium": "Srednji",
  "risk.high": "Visok",
  "risk.veryHigh": "Vrlo visok",
  "risk.maximum": "Najviši",
};
