// Texts of the interface in Danish: section titles and summaries of the entity dialogs.

import type { MessageTable } from "../types";

export const dialogSectionTexts: MessageTable = {
  "dialogSection.general": "Generelle oplysninger",
  "dialogSection.generalSummary": "Konto, navn, type og billede",
  "dialogSection.location": "Placering",
  "dialogSection.locationSummary": "Adresse og land",
  "dialogSection.valuation": "Værdiansættelse",
  "dialogSection.valuationSummary": "Valuta, antal og værdier",
  "dialogSection.income": "Indkomst / afkast",
  "dialogSection.incomeSummary": "Husleje, renter eller afkast",
  "dialogSection.details": "Detaljer",
  "dialogSection.detailsSummary": "Noter og yderligere oplysninger",
  "dialogSection.loanGeneralSummary": "Konto, tilknyttede aktiver og lånetype",
  "dialogSection.loanValuationSummary": "Hovedstol, ydelse og plan",
};
