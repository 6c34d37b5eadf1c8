// Texts of the interface in Italian: levels of the summary risk indicator of securities.

import type { MessageTable } from "../types";

export const riskTexts: MessageTable = {
  "risk.unknown": "Sconosciuto",
  "risk.veryLow": "Molto basso",
  "risk.low": "Basso",
  "risk.moderate": "Moderato",
  "risk.medium": "Medio",
  "risk.high": "Alto",
  "risk.veryHigh": "Molto alto",
  "risk.maximum": "Massimo",
};
