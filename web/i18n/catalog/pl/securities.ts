// Texts of the interface in Polish: stocks and funds family.

import type { MessageTable } from "../types";

export const securitiesTexts: MessageTable = {
  "securities.title": "Akcje i fundusze",
  "securities.add": "Dodaj pozycję",
  "securities.edit": "Edytuj pozycję",
  "securities.delete": "Usuń pozycję",
  "securities.empty": "Brak jeszcze akcji i funduszy.",
  "securities.emptyAction": "Dodaj akcję lub fundusz",
  "securities.symbol": "Ticker / symbol",
  "securities.importTicker": "Ticker importu",
  "securities.name": "Nazwa",
  "securities.quantity": "Ilość",
  "securities.purchasePrice": "Cena zakupu",
  "securities.currentValue": "Bieżąca wartość",
  "securities.netDividendsReceived": "Łączne otrzymane dywidendy netto",
  "securities.yieldRate": "Roczna rentowność (%)",
  "securities.currency": "Waluta",
  "securities.refresh": "Odśwież",
  "securities.refreshNotFound": "Nie znaleziono tickera lub bieżąca wartość jest niedostępna.",
  "securities.riskIndicator": "Sumaryczny wskaźnik ryzyka",
  "securities.lookupIdle": "Wpisz ticker, aby wyszukać papier wartościowy.",
  "securities.lookupSearching": "Wyszukiwanie papieru wartościowego...",
  "securities.lookupReady": "Wybierz wynik, aby uzupełnić nazwę i bieżącą wartość.",
  "securities.lookupEmpty": "Nie znaleziono wyników. Możesz wprowadzić dane ręcznie.",
  "securities.lookupUnavailable": "Wyszukiwanie niedostępne offline lub usługa nieosiągalna.",
  "securities.missingFields": "Niektóre pola nie są wypełnione:",
  "securities.missingQuantity": "Ilość nie została podana",
  "securities.missingCurrentValue": "Bieżąca wartość nie została podana",
  "securities.confirmIncomplete": "Czy mimo to chcesz kontynuować?",
  "securities.continueIncomplete": "Kontynuuj",
};
