// Texts of the interface in Croatian: getting-started panel.

import type { MessageTable } from "../types";

export const gettingStartedTexts: MessageTable = {
  "gettingStarted.section": "Prvi koraci",
  "gettingStarted.welcome": "Dobro došli u „{name}”",
  "gettingStarted.introduction": "Započnite dodavanjem glavnih elemenata svojeg portfelja. Možete ga dopuniti u bilo kojem trenutku.",
  "gettingStarted.question": "Odakle želite početi?",
  "gettingStarted.hide": "Sakrij",
  "gettingStarted.show": "Prikaži prve korake",
  "gettingStarted.savings": "Računi i štednja",
  "gettingStarted.savingsDescription": "Tekući računi, štedni računi…",
  "gettingStarted.realEstate": "Nekretnine",
  "gettingStarted.realEstateDescription": "Glavna nekretnina za stanovanje, nekretnina za najam…",
  "gettingStarted.investments": "Ulaganja",
  "gettingStarted.investmentsDescription": "Dionice, fondovi, nekretninski fondovi, kripto…",
  "gettingStarted.otherAssets": "Ostala imovina",
  "gettingStarted.otherAssetsDescription": "Plemeniti metali, dragocjenosti…",
};
