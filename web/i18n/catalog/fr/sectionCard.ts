// Texts of the interface in French: headings of the portfolio section cards.

import type { MessageTable } from "../types";

export const sectionCardTexts: MessageTable = {
  "sectionCard.assets": "Actifs",
  "sectionCard.liabilities": "Passifs",
  "sectionCard.supports": "Supports",
  "sectionCard.currentValue": "Valeur actuelle",
  "sectionCard.performance": "Performance",
  "sectionCard.allocation": "Répartition",
  "sectionCard.remainingPrincipal": "Capital restant dû",
};
