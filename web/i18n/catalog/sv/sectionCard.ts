// Texts of the interface in Swedish: headings of the portfolio section cards.

import type { MessageTable } from "../types";

export const sectionCardTexts: MessageTable = {
  "sectionCard.assets": "Tillgångar",
  "sectionCard.liabilities": "Skulder",
  "sectionCard.supports": "Konton",
  "sectionCard.currentValue": "Aktuellt värde",
  "sectionCard.performance": "Avkastning",
  "sectionCard.allocation": "Andel",
  "sectionCard.remainingPrincipal": "Kvarvarande skuld",
};
