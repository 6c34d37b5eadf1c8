// Texts of the interface in Spanish: levels of the summary risk indicator of securities.

import type { MessageTable } from "../types";

export const riskTexts: MessageTable = {
  "risk.unknown": "Desconocido",
  "risk.veryLow": "Muy bajo",
  "risk.low": "Bajo",
  "risk.moderate": "Moderado",
  "risk.medium": "Medio",
  "risk.high": "Alto",
  "risk.veryHigh": "Muy alto",
  "risk.maximum": "Máximo",
};
