// Texts of the interface in Swedish: section titles and summaries of the entity dialogs.

import type { MessageTable } from "../types";

export const dialogSectionTexts: MessageTable = {
  "dialogSection.general": "Allmän information",
  "dialogSection.generalSummary": "Konto, namn, typ och bild",
  "dialogSection.location": "Plats",
  "dialogSection.locationSummary": "Adress och land",
  "dialogSection.valuation": "Värdering",
  "dialogSection.valuationSummary": "Valuta, antal och värden",
  "dialogSection.income": "Inkomst / avkastning",
  "dialogSection.incomeSummary": "Hyra, ränta eller avkastning",
  "dialogSection.details": "Detaljer",
  "dialogSection.detailsSummary": "Anteckningar och ytterligare information",
  "dialogSection.loanGeneralSummary": "Konto, kopplade tillgångar och låntyp",
  "dialogSection.loanValuationSummary": "Kapital, betalning och tidsplan",
};
