// Texts of the interface in French: one-line description of each family.

import type { MessageTable } from "../types";

export const assetFamilyDescriptionTexts: MessageTable = {
  "assetFamilyDescription.personalLoans": "Prêts personnels et crédits à la consommation.",
  "assetFamilyDescription.savings": "Comptes bancaires et livrets pour suivre votre trésorerie disponible.",
  "assetFamilyDescription.cashInvestments": "Placements à court terme ou rémunérés pour votre trésorerie investie.",
  "assetFamilyDescription.realEstate": "Biens immobiliers, logements, places de parking ou locaux dont vous êtes propriétaire.",
  "assetFamilyDescription.scpi": "Parts de SCPI détenues en direct ou via un compte d’investissement.",
  "assetFamilyDescription.securities": "Actions, ETF, fonds et autres titres financiers.",
  "assetFamilyDescription.crypto": "Cryptomonnaies et actifs numériques suivis en quantité.",
  "assetFamilyDescription.preciousMetals": "Or, argent et autres métaux précieux physiques.",
  "assetFamilyDescription.otherAssets": "Objets de valeur, collections, private equity ou actifs spécifiques.",
  "assetFamilyDescription.realEstateLoans": "Prêts et crédits immobiliers liés à votre patrimoine.",
};
