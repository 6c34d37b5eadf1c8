// Texts of the interface in Dutch: section titles and summaries of the entity dialogs.

import type { MessageTable } from "../types";

export const dialogSectionTexts: MessageTable = {
  "dialogSection.general": "Algemene gegevens",
  "dialogSection.generalSummary": "Rekening, naam, soort en afbeelding",
  "dialogSection.location": "Locatie",
  "dialogSection.locationSummary": "Adres en land",
  "dialogSection.valuation": "Waardering",
  "dialogSection.valuationSummary": "Valuta, aantallen en waarden",
  "dialogSection.income": "Inkomen / rendement",
  "dialogSection.incomeSummary": "Huur, rente of rendement",
  "dialogSection.details": "Details",
  "dialogSection.detailsSummary": "Notities en aanvullende gegevens",
  "dialogSection.loanGeneralSummary": "Rekening, gekoppelde bezittingen en soort lening",
  "dialogSection.loanValuationSummary": "Hoofdsom, termijnbedrag en schema",
};
