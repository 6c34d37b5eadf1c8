// Texts of the interface in Swedish: getting-started panel.

import type { MessageTable } from "../types";

export const gettingStartedTexts: MessageTable = {
  "gettingStarted.section": "Kom igång",
  "gettingStarted.welcome": "Välkommen till ”{name}”",
  "gettingStarted.introduction": "Börja med att lägga till de viktigaste delarna av din portfölj. Du kan komplettera den när som helst.",
  "gettingStarted.question": "Var vill du börja?",
  "gettingStarted.hide": "Dölj",
  "gettingStarted.show": "Visa Kom igång",
  "gettingStarted.savings": "Konton och sparande",
  "gettingStarted.savingsDescription": "Lönekonton, sparkonton…",
  "gettingStarted.realEstate": "Fastigheter",
  "gettingStarted.realEstateDescription": "Permanentbostad, uthyrd fastighet…",
  "gettingStarted.investments": "Placeringar",
  "gettingStarted.investmentsDescription": "Aktier, fonder, fastighetsfonder, krypto…",
  "gettingStarted.otherAssets": "Övriga tillgångar",
  "gettingStarted.otherAssetsDescription": "Ädelmetaller, värdeföremål…",
};
