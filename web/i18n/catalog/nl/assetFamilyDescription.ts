// Texts of the interface in Dutch: one-line description of each family.

import type { MessageTable } from "../types";

export const assetFamilyDescriptionTexts: MessageTable = {
  "assetFamilyDescription.personalLoans": "Persoonlijke leningen en consumptief krediet.",
  "assetFamilyDescription.savings": "Bankrekeningen en spaarboekjes om uw beschikbare geld te volgen.",
  "assetFamilyDescription.cashInvestments": "Kortlopende of rentedragende beleggingen voor belegd geld.",
  "assetFamilyDescription.realEstate": "Vastgoed, woningen, parkeerplaatsen of bedrijfsruimten in uw bezit.",
  "assetFamilyDescription.scpi": "SCPI-deelnemingsrechten die rechtstreeks of via een beleggingsrekening worden aangehouden.",
  "assetFamilyDescription.securities": "Aandelen, ETF’s, fondsen en andere effecten.",
  "assetFamilyDescription.crypto": "Cryptomunten en digitale bezittingen, gevolgd op aantal.",
  "assetFamilyDescription.preciousMetals": "Fysiek goud, zilver en andere edelmetalen.",
  "assetFamilyDescription.otherAssets": "Waardevolle voorwerpen, verzamelingen, private equity of bijzondere bezittingen.",
  "assetFamilyDescription.realEstateLoans": "Hypotheken en kredieten die aan uw vermogen zijn gekoppeld.",
};
