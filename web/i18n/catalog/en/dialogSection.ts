// Texts of the interface in English: section titles and summaries of the entity dialogs.

import type { MessageTable } from "../types";

export const dialogSectionTexts: MessageTable = {
  "dialogSection.general": "General information",
  "dialogSection.generalSummary": "Support, name, type and image",
  "dialogSection.location": "Location",
  "dialogSection.locationSummary": "Address and country",
  "dialogSection.valuation": "Valuation",
  "dialogSection.valuationSummary": "Currency, quantities and values",
  "dialogSection.income": "Income / yield",
  "dialogSection.incomeSummary": "Rent, interest or yield",
  "dialogSection.details": "Details",
  "dialogSection.detailsSummary": "Notes and additional information",
  "dialogSection.loanGeneralSummary": "Support, linked assets and loan type",
  "dialogSection.loanValuationSummary": "Principal, payment and schedule",
};
