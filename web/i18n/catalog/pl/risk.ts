// Texts of the interface in Polish: levels of the summary risk indicator of securities.

import type { MessageTable } from "../types";

export const riskTexts: MessageTable = {
  "risk.unknown": "Nieznane",
  "risk.veryLow": "Bardzo niskie",
  "risk.low": "Niskie",
  "risk.moderate": "Umiarkowane",
  "risk.medium": "Średnie",
  "risk.high": "Wysokie",
  "risk.veryHigh": "Bardzo wysokie",
  "risk.maximum": "Maksymalne",
};
