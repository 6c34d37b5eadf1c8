// Texts of the interface in English: narrow-screen layout.

import type { MessageTable } from "../types";

export const mobileTexts: MessageTable = {
  "mobile.menu": "Menu",
  "mobile.back": "Back",
  "mobile.primaryActions": "Primary actions",
  "mobile.fileActions": "File",
  "mobile.portfolioActions": "Portfolio",
  "mobile.passiveIncomeShort": "Income",
  "mobile.more": "More",
  "mobile.backDiscardChanges": "Discard the changes in this form?",
  "mobile.updatedFromProvider": "Updated from {provider}",
};
