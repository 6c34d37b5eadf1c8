// Texts of the interface in Danish: one-line description of each family.

import type { MessageTable } from "../types";

export const assetFamilyDescriptionTexts: MessageTable = {
  "assetFamilyDescription.personalLoans": "Privatlån og forbrugslån.",
  "assetFamilyDescription.savings": "Bankkonti og sparebøger til at følge de tilgængelige midler.",
  "assetFamilyDescription.cashInvestments": "Kortsigtede eller rentebærende investeringer til investerede midler.",
  "assetFamilyDescription.realEstate": "Fast ejendom, boliger, parkeringspladser eller lokaler, som du ejer.",
  "assetFamilyDescription.scpi": "SCPI-andele, der ejes direkte eller via en investeringskonto.",
  "assetFamilyDescription.securities": "Aktier, ETF’er, fonde og andre værdipapirer.",
  "assetFamilyDescription.crypto": "Kryptovalutaer og digitale aktiver, der følges efter antal.",
  "assetFamilyDescription.preciousMetals": "Fysisk guld, sølv og andre ædelmetaller.",
  "assetFamilyDescription.otherAssets": "Værdigenstande, samlinger, private equity eller særlige aktiver.",
  "assetFamilyDescription.realEstateLoans": "Boliglån og kreditter knyttet til din formue.",
};
