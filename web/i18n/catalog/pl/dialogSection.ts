// Texts of the interface in Polish: section titles and summaries of the entity dialogs.

import type { MessageTable } from "../types";

export const dialogSectionTexts: MessageTable = {
  "dialogSection.general": "Informacje ogólne",
  "dialogSection.generalSummary": "Rachunek, nazwa, rodzaj i obraz",
  "dialogSection.location": "Lokalizacja",
  "dialogSection.locationSummary": "Adres i kraj",
  "dialogSection.valuation": "Wycena",
  "dialogSection.valuationSummary": "Waluta, ilości i wartości",
  "dialogSection.income": "Dochód / rentowność",
  "dialogSection.incomeSummary": "Czynsz, odsetki lub rentowność",
  "dialogSection.details": "Szczegóły",
  "dialogSection.detailsSummary": "Notatki i informacje dodatkowe",
  "dialogSection.loanGeneralSummary": "Rachunek, powiązane aktywa i rodzaj kredytu",
  "dialogSection.loanValuationSummary": "Kapitał, rata i harmonogram",
};
