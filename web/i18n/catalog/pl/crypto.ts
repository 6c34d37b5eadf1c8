// Texts of the interface in Polish: cryptocurrency family.

import type { MessageTable } from "../types";

export const cryptoTexts: MessageTable = {
  "crypto.title": "Kryptowaluty",
  "crypto.add": "Dodaj kryptowalutę",
  "crypto.edit": "Edytuj kryptowalutę",
  "crypto.delete": "Usuń kryptowalutę",
  "crypto.empty": "Brak jeszcze kryptowalut.",
  "crypto.emptyAction": "Dodaj kryptowalutę",
  "crypto.code": "Kod",
  "crypto.name": "Nazwa",
  "crypto.quantity": "Ilość",
  "crypto.currency": "Waluta",
  "crypto.purchasePrice": "Cena zakupu",
  "crypto.currentValue": "Bieżąca wartość",
  "crypto.symbol": "Symbol",
  "crypto.image": "Obraz",
  "crypto.imageHint": "Upuść tutaj obraz lub wybierz plik. Maksymalny rozmiar: 500 × 500.",
  "crypto.imagePreview": "Podgląd obrazu kryptowaluty",
  "crypto.refreshNotFound": "Nie znaleziono kryptowaluty lub jej bieżąca wartość jest niedostępna.",
  "crypto.lookupIdle": "Wpisz kod, aby wyszukać kryptowalutę.",
  "crypto.lookupSearching": "Wyszukiwanie kryptowalut...",
  "crypto.lookupReady": "Wybierz kryptowalutę, aby uzupełnić jej dane.",
  "crypto.lookupEmpty": "Nie znaleziono pasującej kryptowaluty.",
  "crypto.lookupUnavailable": "Usługa kryptowalut jest chwilowo niedostępna.",
  "crypto.missingFields": "Niektóre pola nie są wypełnione:",
  "crypto.missingQuantity": "Ilość nie została podana",
  "crypto.missingCurrentValue": "Bieżąca wartość nie została podana",
  "crypto.confirmIncomplete": "Czy mimo to chcesz kontynuować?",
  "crypto.continueIncomplete": "Kontynuuj",
};
