// Texts of the interface in Swedish: narrow-screen layout.

import type { MessageTable } from "../types";

export const mobileTexts: MessageTable = {
  "mobile.menu": "Meny",
  "mobile.back": "Tillbaka",
  "mobile.primaryActions": "Huvudåtgärder",
  "mobile.fileActions": "Arkiv",
  "mobile.portfolioActions": "Portfölj",
  "mobile.passiveIncomeShort": "Inkomst",
  "mobile.more": "Mer",
  "mobile.backDiscardChanges": "Vill du ignorera ändringarna i formuläret?",
  "mobile.updatedFromProvider": "Uppdaterat från {provider}",
};
