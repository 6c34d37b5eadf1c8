// Texts of the interface in Lithuanian: section titles and summaries of the entity dialogs.

import type { MessageTable } from "../types";

export const dialogSectionTexts: MessageTable = {
  "dialogSection.general": "Bendroji informacija",
  "dialogSection.generalSummary": "Sąskaita, pavadinimas, tipas ir paveikslėlis",
  "dialogSection.location": "Vieta",
  "dialogSection.locationSummary": "Adresas ir šalis",
  "dialogSection.valuation": "Vertinimas",
  "dialogSection.valuationSummary": "Valiuta, kiekiai ir vertės",
  "dialogSection.income": "Pajamos / pajamingumas",
  "dialogSection.incomeSummary": "Nuoma, palūkanos ar pajamingumas",
  "dialogSection.details": "Išsami informacija",
  "dialogSection.detailsSummary": "Pastabos ir papildoma informacija",
  "dialogSection.loanGeneralSummary": "Sąskaita, susietas turtas ir paskolos tipas",
  "dialogSection.loanValuationSummary": "Pagrindinė suma, įmoka ir grafikas",
};
