// Texts of the interface in Polish: headings of the portfolio section cards.

import type { MessageTable } from "../types";

export const sectionCardTexts: MessageTable = {
  "sectionCard.assets": "Aktywa",
  "sectionCard.liabilities": "Zobowiązania",
  "sectionCard.supports": "Rachunki",
  "sectionCard.currentValue": "Bieżąca wartość",
  "sectionCard.performance": "Wynik",
  "sectionCard.allocation": "Udział",
  "sectionCard.remainingPrincipal": "Pozostały kapitał",
};
