// Texts of the interface in Italian: narrow-screen layout.

import type { MessageTable } from "../types";

export const mobileTexts: MessageTable = {
  "mobile.menu": "Menu",
  "mobile.back": "Indietro",
  "mobile.primaryActions": "Azioni principali",
  "mobile.fileActions": "File",
  "mobile.portfolioActions": "Portafoglio",
  "mobile.passiveIncomeShort": "Reddito",
  "mobile.more": "Altro",
  "mobile.backDiscardChanges": "Annullare le modifiche a questo modulo?",
  "mobile.updatedFromProvider": "Aggiornato da {provider}",
};
