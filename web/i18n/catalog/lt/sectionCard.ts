// Texts of the interface in Lithuanian: headings of the portfolio section cards.

import type { MessageTable } from "../types";

export const sectionCardTexts: MessageTable = {
  "sectionCard.assets": "Turtas",
  "sectionCard.liabilities": "Įsipareigojimai",
  "sectionCard.supports": "Sąskaitos",
  "sectionCard.currentValue": "Dabartinė vertė",
  "sectionCard.performance": "Grąža",
  "sectionCard.allocation": "Dalis",
  "sectionCard.remainingPrincipal": "Likusi pagrindinė suma",
};
