// Texts of the interface in Croatian: headings of the portfolio section cards.

import type { MessageTable } from "../types";

export const sectionCardTexts: MessageTable = {
  "sectionCard.assets": "Imovina",
  "sectionCard.liabilities": "Obveze",
  "sectionCard.supports": "Računi",
  "sectionCard.currentValue": "Trenutačna vrijednost",
  "sectionCard.performance": "Prinos",
  "sectionCard.allocation": "Udio",
  "sectionCard.remainingPrincipal": "Preostala glavnica",
};
