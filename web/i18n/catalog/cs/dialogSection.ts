// Texts of the interface in Czech: section titles and summaries of the entity dialogs.

import type { MessageTable } from "../types";

export const dialogSectionTexts: MessageTable = {
  "dialogSection.general": "Obecné informace",
  "dialogSection.generalSummary": "Účet, název, typ a obrázek",
  "dialogSection.location": "Umístění",
  "dialogSection.locationSummary": "Adresa a země",
  "dialogSection.valuation": "Ocenění",
  "dialogSection.valuationSummary": "Měna, množství a hodnoty",
  "dialogSection.income": "Příjem / výnos",
  "dialogSection.incomeSummary": "Nájem, úroky nebo výnos",
  "dialogSection.details": "Podrobnosti",
  "dialogSection.detailsSummary": "Poznámky a doplňující informace",
  "dialogSection.loanGeneralSummary": "Účet, propojená aktiva a typ úvěru",
  "dialogSection.loanValuationSummary": "Jistina, splátka a harmonogram",
};
