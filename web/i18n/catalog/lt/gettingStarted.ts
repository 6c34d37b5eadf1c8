// Texts of the interface in Lithuanian: getting-started panel.

import type { MessageTable } from "../types";

export const gettingStartedTexts: MessageTable = {
  "gettingStarted.section": "Pirmieji žingsniai",
  "gettingStarted.welcome": "Sveiki atvykę į „{name}“",
  "gettingStarted.introduction": "Pradėkite nuo pagrindinių portfelio elementų pridėjimo. Jį papildyti galėsite bet kada.",
  "gettingStarted.question": "Nuo ko norėtumėte pradėti?",
  "gettingStarted.hide": "Slėpti",
  "gettingStarted.show": "Rodyti pirmuosius žingsnius",
  "gettingStarted.savings": "Sąskaitos ir santaupos",
  "gettingStarted.savingsDescription": "Einamosios sąskaitos, taupomosios sąskaitos…",
  "gettingStarted.realEstate": "Nekilnojamasis turtas",
  "gettingStarted.realEstateDescription": "Pagrindinis būstas, nuomojamas turtas…",
  "gettingStarted.investments": "Investicijos",
  "gettingStarted.investmentsDescription": "Akcijos, fondai, NT fondai, kriptovaliutos…",
  "gettingStarted.otherAssets": "Kitas turtas",
  "gettingStarted.otherAssetsDescription": "Taurieji metalai, vertingi daiktai…",
};
