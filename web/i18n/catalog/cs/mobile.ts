// Texts of the interface in Czech: narrow-screen layout.

import type { MessageTable } from "../types";

export const mobileTexts: MessageTable = {
  "mobile.menu": "Nabídka",
  "mobile.back": "Zpět",
  "mobile.primaryActions": "Hlavní akce",
  "mobile.fileActions": "Soubor",
  "mobile.portfolioActions": "Portfolio",
  "mobile.passiveIncomeShort": "Příjem",
  "mobile.more": "Další",
  "mobile.backDiscardChanges": "Zahodit změny v tomto formuláři?",
  "mobile.updatedFromProvider": "Aktualizováno z {provider}",
};
