// Texts of the interface in Portuguese: levels of the summary risk indicator of securities.

import type { MessageTable } from "../types";

export const riskTexts: MessageTable = {
  "risk.unknown": "Desconhecido",
  "risk.veryLow": "Muito baixo",
  "risk.low": "Baixo",
  "risk.moderate": "Moderado",
  "risk.medium": "Médio",
  "risk.high": "Elevado",
  "risk.veryHigh": "Muito elevado",
  "risk.maximum": "Máximo",
};
