// Texts of the interface in Czech: headings of the portfolio section cards.

import type { MessageTable } from "../types";

export const sectionCardTexts: MessageTable = {
  "sectionCard.assets": "Aktiva",
  "sectionCard.liabilities": "Závazky",
  "sectionCard.supports": "Účty",
  "sectionCard.currentValue": "Aktuální hodnota",
  "sectionCard.performance": "Výkonnost",
  "sectionCard.allocation": "Podíl",
  "sectionCard.remainingPrincipal": "Zbývající jistina",
};
