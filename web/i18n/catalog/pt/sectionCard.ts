// Texts of the interface in Portuguese: headings of the portfolio section cards.

import type { MessageTable } from "../types";

export const sectionCardTexts: MessageTable = {
  "sectionCard.assets": "Ativos",
  "sectionCard.liabilities": "Passivos",
  "sectionCard.supports": "Contas",
  "sectionCard.currentValue": "Valor atual",
  "sectionCard.performance": "Desempenho",
  "sectionCard.allocation": "Alocação",
  "sectionCard.remainingPrincipal": "Capital em dívida",
};
