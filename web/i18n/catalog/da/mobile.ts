// Texts of the interface in Danish: narrow-screen layout.

import type { MessageTable } from "../types";

export const mobileTexts: MessageTable = {
  "mobile.menu": "Menu",
  "mobile.back": "Tilbage",
  "mobile.primaryActions": "Primære handlinger",
  "mobile.fileActions": "Filer",
  "mobile.portfolioActions": "Portefølje",
  "mobile.passiveIncomeShort": "Indkomst",
  "mobile.more": "Mere",
  "mobile.backDiscardChanges": "Vil du kassere ændringerne i denne formular?",
  "mobile.updatedFromProvider": "Opdateret fra {provider}",
};
