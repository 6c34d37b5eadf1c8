// Texts of the interface in German: headings of the portfolio section cards.

import type { MessageTable } from "../types";

export const sectionCardTexts: MessageTable = {
  "sectionCard.assets": "Vermögenswerte",
  "sectionCard.liabilities": "Verbindlichkeiten",
  "sectionCard.supports": "Konten",
  "sectionCard.currentValue": "Aktueller Wert",
  "sectionCard.performance": "Performance",
  "sectionCard.allocation": "Anteil",
  "sectionCard.remainingPrincipal": "Restschuld",
};
