// Texts of the interface in English: headings of the portfolio section cards.

import type { MessageTable } from "../types";

export const sectionCardTexts: MessageTable = {
  "sectionCard.assets": "Assets",
  "sectionCard.liabilities": "Liabilities",
  "sectionCard.supports": "Supports",
  "sectionCard.currentValue": "Current value",
  "sectionCard.performance": "Performance",
  "sectionCard.allocation": "Allocation",
  "sectionCard.remainingPrincipal": "Remaining principal",
};
