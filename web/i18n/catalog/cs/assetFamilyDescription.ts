// Texts of the interface in Czech: one-line description of each family.

import type { MessageTable } from "../types";

export const assetFamilyDescriptionTexts: MessageTable = {
  "assetFamilyDescription.personalLoans": "Osobní a spotřebitelské úvěry.",
  "assetFamilyDescription.savings": "Bankovní účty a vkladní knížky pro sledování dostupné hotovosti.",
  "assetFamilyDescription.cashInvestments": "Krátkodobé nebo úročené investice pro investovanou hotovost.",
  "assetFamilyDescription.realEstate": "Nemovitosti, byty, parkovací místa nebo prostory ve vašem vlastnictví.",
  "assetFamilyDescription.scpi": "Podíly SCPI držené přímo nebo prostřednictvím investičního účtu.",
  "assetFamilyDescription.securities": "Akcie, ETF, fondy a další cenné papíry.",
  "assetFamilyDescription.crypto": "Kryptoměny a digitální aktiva sledovaná podle množství.",
  "assetFamilyDescription.preciousMetals": "Fyzické zlato, stříbro a další drahé kovy.",
  "assetFamilyDescription.otherAssets": "Cennosti, sbírky, soukromý kapitál nebo specifická aktiva.",
  "assetFamilyDescription.realEstateLoans": "Hypoteční úvěry a půjčky spojené s vaším majetkem.",
};
