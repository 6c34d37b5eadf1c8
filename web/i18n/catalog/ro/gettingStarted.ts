// Texts of the interface in Romanian: getting-started panel.

import type { MessageTable } from "../types";

export const gettingStartedTexts: MessageTable = {
  "gettingStarted.section": "Primii pași",
  "gettingStarted.welcome": "Bun venit în „{name}”",
  "gettingStarted.introduction": "Începeți prin a adăuga principalele elemente ale portofoliului. Îl puteți completa oricând.",
  "gettingStarted.question": "De unde doriți să începeți?",
  "gettingStarted.hide": "Ascundeți",
  "gettingStarted.show": "Afișați primii pași",
  "gettingStarted.savings": "Conturi și economii",
  "gettingStarted.savingsDescription": "Conturi curente, conturi de economii…",
  "gettingStarted.realEstate": "Imobiliare",
  "gettingStarted.realEstateDescription": "Locuința principală, proprietate închiriată…",
  "gettingStarted.investments": "Investiții",
  "gettingStarted.investmentsDescription": "Acțiuni, fonduri, fonduri imobiliare, cripto…",
  "gettingStarted.otherAssets": "Alte active",
  "gettingStarted.otherAssetsDescription": "Metale prețioase, obiecte de valoare…",
};
