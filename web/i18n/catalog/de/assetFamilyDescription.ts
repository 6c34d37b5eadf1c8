// Texts of the interface in German: one-line description of each family.

import type { MessageTable } from "../types";

export const assetFamilyDescriptionTexts: MessageTable = {
  "assetFamilyDescription.personalLoans": "Privatkredite und Konsumentenkredite.",
  "assetFamilyDescription.savings": "Bankkonten und Sparbücher, um Ihr verfügbares Guthaben zu verfolgen.",
  "assetFamilyDescription.cashInvestments": "Kurzfristige oder verzinste Anlagen für angelegtes Geld.",
  "assetFamilyDescription.realEstate": "Immobilien, Wohnungen, Stellplätze oder Räumlichkeiten in Ihrem Eigentum.",
  "assetFamilyDescription.scpi": "SCPI-Anteile, direkt oder über ein Anlagekonto gehalten.",
  "assetFamilyDescription.securities": "Aktien, ETFs, Fonds und andere Wertpapiere.",
  "assetFamilyDescription.crypto": "Kryptowährungen und digitale Vermögenswerte, nach Menge erfasst.",
  "assetFamilyDescription.preciousMetals": "Physisches Gold, Silber und andere Edelmetalle.",
  "assetFamilyDescription.otherAssets": "Wertgegenstände, Sammlungen, Private Equity oder besondere Vermögenswerte.",
  "assetFamilyDescription.realEstateLoans": "Immobilienkredite und Darlehen im Zusammenhang mit Ihrem Vermögen.",
};
