// Texts of the interface in Croatian: section titles and summaries of the entity dialogs.

import type { MessageTable } from "../types";

export const dialogSectionTexts: MessageTable = {
  "dialogSection.general": "Opći podaci",
  "dialogSection.generalSummary": "Račun, naziv, vrsta i slika",
  "dialogSection.location": "Lokacija",
  "dialogSection.locationSummary": "Adresa i zemlja",
  "dialogSection.valuation": "Vrednovanje",
  "dialogSection.valuationSummary": "Valuta, količine i vrijednosti",
  "dialogSection.income": "Prihod / prinos",
  "dialogSection.incomeSummary": "Najamnina, kamate ili prinos",
  "dialogSection.details": "Pojedinosti",
  "dialogSection.detailsSummary": "Bilješke i dodatni podaci",
  "dialogSection.loanGeneralSummary": "Račun, povezana imovina i vrsta kredita",
  "dialogSection.loanValuationSummary": "Glavnica, rata i otplatni plan",
};
