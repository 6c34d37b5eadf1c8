// Texts of the interface in Italian: section titles and summaries of the entity dialogs.

import type { MessageTable } from "../types";

export const dialogSectionTexts: MessageTable = {
  "dialogSection.general": "Informazioni generali",
  "dialogSection.generalSummary": "Conto, nome, tipo e immagine",
  "dialogSection.location": "Ubicazione",
  "dialogSection.locationSummary": "Indirizzo e paese",
  "dialogSection.valuation": "Valutazione",
  "dialogSection.valuationSummary": "Valuta, quantità e valori",
  "dialogSection.income": "Reddito / rendimento",
  "dialogSection.incomeSummary": "Affitto, interessi o rendimento",
  "dialogSection.details": "Dettagli",
  "dialogSection.detailsSummary": "Note e informazioni aggiuntive",
  "dialogSection.loanGeneralSummary": "Conto, attività collegate e tipo di prestito",
  "dialogSection.loanValuationSummary": "Capitale, rata e piano",
};
