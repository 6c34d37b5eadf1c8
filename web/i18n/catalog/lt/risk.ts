// Texts of the interface in Lithuanian: levels of the summary risk indicator of securities.

import type { MessageTable } from "../types";

export const riskTexts: MessageTable = {
  "risk.unknown": "Nežinomas",
  "risk.veryLow": "Labai mažas",
  "risk.low": "Mažas",
  "risk.moderate": "Vidutiniškai mažas",
  "risk.medium": "Vidutinis",
  "risk.high": "Didelis",
  "risk.veryHigh": "Labai didelis",
  "risk.maximum": "Didžiausias",
};
