// Texts of the interface in English: one-line description of each family.

import type { MessageTable } from "../types";

export const assetFamilyDescriptionTexts: MessageTable = {
  "assetFamilyDescription.personalLoans": "Personal loans and consumer credit.",
  "assetFamilyDescription.savings": "Bank accounts and savings books for tracking available cash.",
  "assetFamilyDescription.cashInvestments": "Short-term or interest-bearing investments for invested cash.",
  "assetFamilyDescription.realEstate": "Real estate properties, homes, parking spaces or premises you own.",
  "assetFamilyDescription.scpi": "SCPI shares held directly or through an investment account.",
  "assetFamilyDescription.securities": "Stocks, ETFs, funds and other financial securities.",
  "assetFamilyDescription.crypto": "Cryptocurrencies and digital assets tracked by quantity.",
  "assetFamilyDescription.preciousMetals": "Physical gold, silver and other precious metals.",
  "assetFamilyDescription.otherAssets": "Valuables, collections, private equity or specific assets.",
  "assetFamilyDescription.realEstateLoans": "Real estate loans and credit linked to your wealth.",
};
