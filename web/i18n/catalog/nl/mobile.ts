// Texts of the interface in Dutch: narrow-screen layout.

import type { MessageTable } from "../types";

export const mobileTexts: MessageTable = {
  "mobile.menu": "Menu",
  "mobile.back": "Terug",
  "mobile.primaryActions": "Hoofdacties",
  "mobile.fileActions": "Bestand",
  "mobile.portfolioActions": "Portefeuille",
  "mobile.passiveIncomeShort": "Inkomen",
  "mobile.more": "Meer",
  "mobile.backDiscardChanges": "De wijzigingen in dit formulier negeren?",
  "mobile.updatedFromProvider": "Bijgewerkt via {provider}",
};
