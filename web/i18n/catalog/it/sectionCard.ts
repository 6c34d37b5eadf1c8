// Texts of the interface in Italian: headings of the portfolio section cards.

import type { MessageTable } from "../types";

export const sectionCardTexts: MessageTable = {
  "sectionCard.assets": "Attività",
  "sectionCard.liabilities": "Passività",
  "sectionCard.supports": "Conti",
  "sectionCard.currentValue": "Valore attuale",
  "sectionCard.performance": "Rendimento",
  "sectionCard.allocation": "Allocazione",
  "sectionCard.remainingPrincipal": "Capitale residuo",
};
