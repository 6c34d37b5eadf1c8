// Texts of the interface in Danish: headings of the portfolio section cards.

import type { MessageTable } from "../types";

export const sectionCardTexts: MessageTable = {
  "sectionCard.assets": "Aktiver",
  "sectionCard.liabilities": "Gæld",
  "sectionCard.supports": "Konti",
  "sectionCard.currentValue": "Aktuel værdi",
  "sectionCard.performance": "Afkast",
  "sectionCard.allocation": "Andel",
  "sectionCard.remainingPrincipal": "Restgæld",
};
