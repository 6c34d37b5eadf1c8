// Texts of the interface in Croatian: other-asset family.

import type { MessageTable } from "../types";

export const otherAssetsTexts: MessageTable = {
  "otherAssets.title": "Ostala imovina",
  "otherAssets.add": "Dodaj ostalu imovinu",
  "otherAssets.edit": "Uredi ostalu imovinu",
  "otherAssets.delete": "Izbriši ostalu imovinu",
  "otherAssets.empty": "Još nema ostale imovine.",
  "otherAssets.emptyAction": "Dodajte ostalu imovinu",
  "otherAssets.name": "Naziv",
  "otherAssets.type": "Vrsta",
  "otherAssets.description": "Opis",
  "otherAssets.purchaseDate": "Datum kupnje",
  "otherAssets.quantity": "Količina",
  "otherAssets.currency": "Valuta",
  "otherAssets.purchasePrice": "Jedinična kupovna cijena",
  "otherAssets.currentValue": "Trenutačna jedinična cijena",
  "otherAssets.image": "Prikaz",
  "otherAssets.imageHint": "Ispustite sliku ovdje ili odaberite datoteku. Najveća veličina: 500 × 500.",
  "otherAssets.imagePreview": "Pregled slike imovine",
  "otherAssets.missingFields": "Neka polja nisu ispunjena:",
  "otherAssets.missingQuantity": "Količina nije unesena",
  "otherAssets.missingCurrentValue": "Trenutačna jedinična cijena nije unesena",
  "otherAssets.confirmIncomplete": "Želite li ipak nastaviti?",
  "otherAssets.continueIncomplete": "Nastavi",
};
