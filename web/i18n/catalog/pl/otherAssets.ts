// Texts of the interface in Polish: other-asset family.

import type { MessageTable } from "../types";

export const otherAssetsTexts: MessageTable = {
  "otherAssets.title": "Inne aktywa",
  "otherAssets.add": "Dodaj inne aktywo",
  "otherAssets.edit": "Edytuj inne aktywo",
  "otherAssets.delete": "Usuń inne aktywo",
  "otherAssets.empty": "Brak jeszcze innych aktywów.",
  "otherAssets.emptyAction": "Dodaj inne aktywo",
  "otherAssets.name": "Nazwa",
  "otherAssets.type": "Rodzaj",
  "otherAssets.description": "Opis",
  "otherAssets.purchaseDate": "Data zakupu",
  "otherAssets.quantity": "Ilość",
  "otherAssets.currency": "Waluta",
  "otherAssets.purchasePrice": "Jednostkowa cena zakupu",
  "otherAssets.currentValue": "Bieżąca cena jednostkowa",
  "otherAssets.image": "Wizerunek",
  "otherAssets.imageHint": "Upuść tutaj obraz lub wybierz plik. Maksymalny rozmiar: 500 × 500.",
  "otherAssets.imagePreview": "Podgląd obrazu aktywa",
  "otherAssets.missingFields": "Niektóre pola nie są wypełnione:",
  "otherAssets.missingQuantity": "Ilość nie została podana",
  "otherAssets.missingCurrentValue": "Bieżąca cena jednostkowa nie została podana",
  "otherAssets.confirmIncomplete": "Czy mimo to chcesz kontynuować?",
  "otherAssets.continueIncomplete": "Kontynuuj",
};
