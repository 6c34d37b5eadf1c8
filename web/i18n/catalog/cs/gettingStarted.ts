// Texts of the interface in Czech: getting-started panel.

import type { MessageTable } from "../types";

export const gettingStartedTexts: MessageTable = {
  "gettingStarted.section": "Začínáme",
  "gettingStarted.welcome": "Vítejte v „{name}“",
  "gettingStarted.introduction": "Začněte přidáním hlavních položek svého portfolia. Doplnit ho můžete kdykoli.",
  "gettingStarted.question": "Čím chcete začít?",
  "gettingStarted.hide": "Skrýt",
  "gettingStarted.show": "Zobrazit Začínáme",
  "gettingStarted.savings": "Účty a spoření",
  "gettingStarted.savingsDescription": "Běžné účty, spořicí účty…",
  "gettingStarted.realEstate": "Nemovitosti",
  "gettingStarted.realEstateDescription": "Hlavní bydlení, pronajímaná nemovitost…",
  "gettingStarted.investments": "Investice",
  "gettingStarted.investmentsDescription": "Akcie, fondy, nemovitostní fondy, kryptoměny…",
  "gettingStarted.otherAssets": "Ostatní aktiva",
  "gettingStarted.otherAssetsDescription": "Drahé kovy, cennosti…",
};
