// Texts of the interface in German: getting-started panel.

import type { MessageTable } from "../types";

export const gettingStartedTexts: MessageTable = {
  "gettingStarted.section": "Erste Schritte",
  "gettingStarted.welcome": "Willkommen bei „{name}“",
  "gettingStarted.introduction": "Fügen Sie zuerst die wichtigsten Bestandteile Ihres Portfolios hinzu. Sie können es jederzeit ergänzen.",
  "gettingStarted.question": "Womit möchten Sie beginnen?",
  "gettingStarted.hide": "Ausblenden",
  "gettingStarted.show": "Erste Schritte anzeigen",
  "gettingStarted.savings": "Konten und Ersparnisse",
  "gettingStarted.savingsDescription": "Girokonten, Sparkonten…",
  "gettingStarted.realEstate": "Immobilien",
  "gettingStarted.realEstateDescription": "Hauptwohnsitz, vermietete Immobilie…",
  "gettingStarted.investments": "Kapitalanlagen",
  "gettingStarted.investmentsDescription": "Aktien, Fonds, Immobilienfonds, Krypto…",
  "gettingStarted.otherAssets": "Sonstige Vermögenswerte",
  "gettingStarted.otherAssetsDescription": "Edelmetalle, Wertgegenstände…",
};
