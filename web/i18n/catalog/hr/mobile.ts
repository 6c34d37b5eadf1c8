// Texts of the interface in Croatian: narrow-screen layout.

import type { MessageTable } from "../types";

export const mobileTexts: MessageTable = {
  "mobile.menu": "Izbornik",
  "mobile.back": "Natrag",
  "mobile.primaryActions": "Glavne radnje",
  "mobile.fileActions": "Datoteka",
  "mobile.portfolioActions": "Portfelj",
  "mobile.passiveIncomeShort": "Prihod",
  "mobile.more": "Više",
  "mobile.backDiscardChanges": "Odbaciti promjene u ovom obrascu?",
  "mobile.updatedFromProvider": "Ažurirano iz izvora {provider}",
};
