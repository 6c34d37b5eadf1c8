// Texts of the interface in Polish: narrow-screen layout.

import type { MessageTable } from "../types";

export const mobileTexts: MessageTable = {
  "mobile.menu": "Menu",
  "mobile.back": "Wstecz",
  "mobile.primaryActions": "Główne działania",
  "mobile.fileActions": "Plik",
  "mobile.portfolioActions": "Portfel",
  "mobile.passiveIncomeShort": "Dochód",
  "mobile.more": "Więcej",
  "mobile.backDiscardChanges": "Odrzucić zmiany w tym formularzu?",
  "mobile.updatedFromProvider": "Zaktualizowano z {provider}",
};
