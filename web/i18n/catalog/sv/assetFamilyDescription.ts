// Texts of the interface in Swedish: one-line description of each family.

import type { MessageTable } from "../types";

export const assetFamilyDescriptionTexts: MessageTable = {
  "assetFamilyDescription.personalLoans": "Privatlån och konsumtionskrediter.",
  "assetFamilyDescription.savings": "Bankkonton och sparböcker för att följa tillgängliga pengar.",
  "assetFamilyDescription.cashInvestments": "Kortfristiga eller räntebärande placeringar för placerade pengar.",
  "assetFamilyDescription.realEstate": "Fastigheter, bostäder, parkeringsplatser eller lokaler som du äger.",
  "assetFamilyDescription.scpi": "SCPI-andelar som ägs direkt eller via ett investeringskonto.",
  "assetFamilyDescription.securities": "Aktier, ETF:er, fonder och andra värdepapper.",
  "assetFamilyDescription.crypto": "Kryptovalutor och digitala tillgångar som följs per antal.",
  "assetFamilyDescription.preciousMetals": "Fysiskt guld, silver och andra ädelmetaller.",
  "assetFamilyDescription.otherAssets": "Värdeföremål, samlingar, private equity eller särskilda tillgångar.",
  "assetFamilyDescription.realEstateLoans": "Bolån och krediter kopplade till din förmögenhet.",
};
