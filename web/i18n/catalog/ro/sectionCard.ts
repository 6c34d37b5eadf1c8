// Texts of the interface in Romanian: headings of the portfolio section cards.

import type { MessageTable } from "../types";

export const sectionCardTexts: MessageTable = {
  "sectionCard.assets": "Active",
  "sectionCard.liabilities": "Datorii",
  "sectionCard.supports": "Conturi",
  "sectionCard.currentValue": "Valoare curentă",
  "sectionCard.performance": "Performanță",
  "sectionCard.allocation": "Pondere",
  "sectionCard.remainingPrincipal": "Principal rămas",
};
