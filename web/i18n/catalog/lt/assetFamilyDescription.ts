// Texts of the interface in Lithuanian: one-line description of each family.

import type { MessageTable } from "../types";

export const assetFamilyDescriptionTexts: MessageTable = {
  "assetFamilyDescription.personalLoans": "Asmeninės ir vartojimo paskolos.",
  "assetFamilyDescription.savings": "Banko sąskaitos ir taupomosios knygelės turimiems pinigams sekti.",
  "assetFamilyDescription.cashInvestments": "Trumpalaikės ar palūkanas nešančios investicijos investuotiems pinigams.",
  "assetFamilyDescription.realEstate": "Jums priklausantis nekilnojamasis turtas, būstai, automobilių stovėjimo vietos ar patalpos.",
  "assetFamilyDescription.scpi": "SCPI vienetai, laikomi tiesiogiai arba per investicinę sąskaitą.",
  "assetFamilyDescription.securities": "Akcijos, ETF, fondai ir kiti finansiniai vertybiniai popieriai.",
  "assetFamilyDescription.crypto": "Kriptovaliutos ir skaitmeninis turtas, stebimi pagal kiekį.",
  "assetFamilyDescription.preciousMetals": "Fizinis auksas, sidabras ir kiti taurieji metalai.",
  "assetFamilyDescription.otherAssets": "Vertingi daiktai, kolekcijos, privataus kapitalo investicijos ar kitas specifinis turtas.",
  "assetFamilyDescription.realEstateLoans": "Būsto paskolos ir kreditai, susiję su jūsų turtu.",
};
