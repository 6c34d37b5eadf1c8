// Texts of the interface in French: section titles and summaries of the entity dialogs.

import type { MessageTable } from "../types";

export const dialogSectionTexts: MessageTable = {
  "dialogSection.general": "Informations générales",
  "dialogSection.generalSummary": "Support, nom, type et image",
  "dialogSection.location": "Localisation",
  "dialogSection.locationSummary": "Adresse et pays",
  "dialogSection.valuation": "Valorisation",
  "dialogSection.valuationSummary": "Devise, quantités et valeurs",
  "dialogSection.income": "Revenus / rendement",
  "dialogSection.incomeSummary": "Loyer, intérêts ou rendement",
  "dialogSection.details": "Détails",
  "dialogSection.detailsSummary": "Notes et informations complémentaires",
  "dialogSection.loanGeneralSummary": "Support, actifs liés et type de prêt",
  "dialogSection.loanValuationSummary": "Capital, échéance et calendrier",
};
