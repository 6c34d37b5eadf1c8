// Texts of the interface in Danish: getting-started panel.

import type { MessageTable } from "../types";

export const gettingStartedTexts: MessageTable = {
  "gettingStarted.section": "Kom godt i gang",
  "gettingStarted.welcome": "Velkommen til “{name}”",
  "gettingStarted.introduction": "Start med at tilføje de vigtigste elementer i din portefølje. Du kan supplere den når som helst.",
  "gettingStarted.question": "Hvor vil du begynde?",
  "gettingStarted.hide": "Skjul",
  "gettingStarted.show": "Vis Kom godt i gang",
  "gettingStarted.savings": "Konti og opsparing",
  "gettingStarted.savingsDescription": "Lønkonti, opsparingskonti…",
  "gettingStarted.realEstate": "Fast ejendom",
  "gettingStarted.realEstateDescription": "Helårsbolig, udlejningsejendom…",
  "gettingStarted.investments": "Investeringer",
  "gettingStarted.investmentsDescription": "Aktier, fonde, ejendomsfonde, krypto…",
  "gettingStarted.otherAssets": "Andre aktiver",
  "gettingStarted.otherAssetsDescription": "Ædelmetaller, værdigenstande…",
};
