// Texts of the interface in Italian: getting-started panel.

import type { MessageTable } from "../types";

export const gettingStartedTexts: MessageTable = {
  "gettingStarted.section": "Per iniziare",
  "gettingStarted.welcome": "Benvenuto in “{name}”",
  "gettingStarted.introduction": "Inizia aggiungendo gli elementi principali del tuo portafoglio. Potrai completarlo in qualsiasi momento.",
  "gettingStarted.question": "Da dove vuoi iniziare?",
  "gettingStarted.hide": "Nascondi",
  "gettingStarted.show": "Mostra Per iniziare",
  "gettingStarted.savings": "Conti e risparmi",
  "gettingStarted.savingsDescription": "Conti correnti, conti di risparmio…",
  "gettingStarted.realEstate": "Immobili",
  "gettingStarted.realEstateDescription": "Abitazione principale, immobile in affitto…",
  "gettingStarted.investments": "Investimenti",
  "gettingStarted.investmentsDescription": "Azioni, fondi, fondi immobiliari, cripto…",
  "gettingStarted.otherAssets": "Altre attività",
  "gettingStarted.otherAssetsDescription": "Metalli preziosi, oggetti di valore…",
};
