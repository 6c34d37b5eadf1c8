// Texts of the interface in Dutch: getting-started panel.

import type { MessageTable } from "../types";

export const gettingStartedTexts: MessageTable = {
  "gettingStarted.section": "Aan de slag",
  "gettingStarted.welcome": "Welkom bij “{name}”",
  "gettingStarted.introduction": "Begin met het toevoegen van de belangrijkste onderdelen van uw portefeuille. U kunt deze op elk moment aanvullen.",
  "gettingStarted.question": "Waar wilt u beginnen?",
  "gettingStarted.hide": "Verbergen",
  "gettingStarted.show": "Aan de slag weergeven",
  "gettingStarted.savings": "Rekeningen en sparen",
  "gettingStarted.savingsDescription": "Betaalrekeningen, spaarrekeningen…",
  "gettingStarted.realEstate": "Vastgoed",
  "gettingStarted.realEstateDescription": "Eigen woning, verhuurd pand…",
  "gettingStarted.investments": "Beleggingen",
  "gettingStarted.investmentsDescription": "Aandelen, fondsen, vastgoedfondsen, crypto…",
  "gettingStarted.otherAssets": "Overige bezittingen",
  "gettingStarted.otherAssetsDescription": "Edelmetalen, waardevolle voorwerpen…",
};
