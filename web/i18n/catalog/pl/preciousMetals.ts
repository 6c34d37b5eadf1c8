// Texts of the interface in Polish: precious-metal family.

import type { MessageTable } from "../types";

export const preciousMetalsTexts: MessageTable = {
  "preciousMetals.title": "Metale szlachetne",
  "preciousMetals.add": "Dodaj metal szlachetny",
  "preciousMetals.edit": "Edytuj metal szlachetny",
  "preciousMetals.delete": "Usuń metal szlachetny",
  "preciousMetals.empty": "Brak jeszcze metali szlachetnych.",
  "preciousMetals.emptyAction": "Dodaj metal szlachetny",
  "preciousMetals.name": "Nazwa",
  "preciousMetals.metal": "Metal",
  "preciousMetals.format": "Forma",
  "preciousMetals.description": "Opis",
  "preciousMetals.weight": "Waga",
  "preciousMetals.weightUnit": "Jednostka",
  "preciousMetals.purity": "Próba",
  "preciousMetals.quantity": "Ilość",
  "preciousMetals.currency": "Waluta",
  "preciousMetals.purchasePricePerUnit": "Jednostkowa cena zakupu",
  "preciousMetals.image": "Obraz",
  "preciousMetals.imageHint": "Upuść tutaj obraz lub wybierz plik. Maksymalny rozmiar: 500 × 500.",
  "preciousMetals.imagePreview": "Podgląd obrazu metalu szlachetnego",
  "preciousMetals.lookupSearching": "Wyszukiwanie metali szlachetnych...",
  "preciousMetals.lookupReady": "Wybierz metal szlachetny, aby uzupełnić jego dane.",
  "preciousMetals.lookupEmpty": "Nie znaleziono pasującego metalu szlachetnego.",
  "preciousMetals.lookupUnavailable": "Katalog metali szlachetnych jest chwilowo niedostępny.",
  "preciousMetals.missingFields": "Niektóre pola nie są wypełnione:",
  "preciousMetals.missingWeight": "Waga jednostkowa nie została podana",
  "preciousMetals.missingQuantity": "Ilość nie została podana",
  "preciousMetals.confirmIncomplete": "Czy mimo to chcesz kontynuować?",
  "preciousMetals.continueIncomplete": "Kontynuuj",
};
