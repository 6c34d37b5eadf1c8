// Texts of the interface in Dutch: headings of the portfolio section cards.

import type { MessageTable } from "../types";

export const sectionCardTexts: MessageTable = {
  "sectionCard.assets": "Bezittingen",
  "sectionCard.liabilities": "Schulden",
  "sectionCard.supports": "Rekeningen",
  "sectionCard.currentValue": "Huidige waarde",
  "sectionCard.performance": "Rendement",
  "sectionCard.allocation": "Aandeel",
  "sectionCard.remainingPrincipal": "Resterende hoofdsom",
};
