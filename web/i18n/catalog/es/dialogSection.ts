// Texts of the interface in Spanish: section titles and summaries of the entity dialogs.

import type { MessageTable } from "../types";

export const dialogSectionTexts: MessageTable = {
  "dialogSection.general": "Información general",
  "dialogSection.generalSummary": "Cuenta, nombre, tipo e imagen",
  "dialogSection.location": "Ubicación",
  "dialogSection.locationSummary": "Dirección y país",
  "dialogSection.valuation": "Valoración",
  "dialogSection.valuationSummary": "Divisa, cantidades y valores",
  "dialogSection.income": "Ingresos / rentabilidad",
  "dialogSection.incomeSummary": "Alquiler, intereses o rentabilidad",
  "dialogSection.details": "Detalles",
  "dialogSection.detailsSummary": "Notas e información adicional",
  "dialogSection.loanGeneralSummary": "Cuenta, activos vinculados y tipo de préstamo",
  "dialogSection.loanValuationSummary": "Capital, cuota y calendario",
};
