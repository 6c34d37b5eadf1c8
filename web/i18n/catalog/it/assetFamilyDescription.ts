// Texts of the interface in Italian: one-line description of each family.

import type { MessageTable } from "../types";

export const assetFamilyDescriptionTexts: MessageTable = {
  "assetFamilyDescription.personalLoans": "Prestiti personali e credito al consumo.",
  "assetFamilyDescription.savings": "Conti bancari e libretti di risparmio per seguire la liquidità disponibile.",
  "assetFamilyDescription.cashInvestments": "Investimenti a breve termine o remunerati per la liquidità investita.",
  "assetFamilyDescription.realEstate": "Immobili, abitazioni, posti auto o locali di tua proprietà.",
  "assetFamilyDescription.scpi": "Quote di SCPI detenute direttamente o tramite un conto di investimento.",
  "assetFamilyDescription.securities": "Azioni, ETF, fondi e altri strumenti finanziari.",
  "assetFamilyDescription.crypto": "Criptovalute e attività digitali monitorate per quantità.",
  "assetFamilyDescription.preciousMetals": "Oro, argento e altri metalli preziosi fisici.",
  "assetFamilyDescription.otherAssets": "Oggetti di valore, collezioni, private equity o attività specifiche.",
  "assetFamilyDescription.realEstateLoans": "Mutui e prestiti immobiliari legati al tuo patrimonio.",
};
