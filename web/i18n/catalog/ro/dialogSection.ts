// Texts of the interface in Romanian: section titles and summaries of the entity dialogs.

import type { MessageTable } from "../types";

export const dialogSectionTexts: MessageTable = {
  "dialogSection.general": "Informații generale",
  "dialogSection.generalSummary": "Cont, nume, tip și imagine",
  "dialogSection.location": "Locație",
  "dialogSection.locationSummary": "Adresă și țară",
  "dialogSection.valuation": "Evaluare",
  "dialogSection.valuationSummary": "Monedă, cantități și valori",
  "dialogSection.income": "Venit / randament",
  "dialogSection.incomeSummary": "Chirie, dobândă sau randament",
  "dialogSection.details": "Detalii",
  "dialogSection.detailsSummary": "Note și informații suplimentare",
  "dialogSection.loanGeneralSummary": "Cont, active asociate și tipul creditului",
  "dialogSection.loanValuationSummary": "Principal, rată și scadențar",
};
