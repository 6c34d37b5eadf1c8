// Texts of the interface in Spanish: headings of the portfolio section cards.

import type { MessageTable } from "../types";

export const sectionCardTexts: MessageTable = {
  "sectionCard.assets": "Activos",
  "sectionCard.liabilities": "Pasivos",
  "sectionCard.supports": "Cuentas",
  "sectionCard.currentValue": "Valor actual",
  "sectionCard.performance": "Rentabilidad",
  "sectionCard.allocation": "Asignación",
  "sectionCard.remainingPrincipal": "Capital pendiente",
};
