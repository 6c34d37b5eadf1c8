// Texts of the interface in Croatian: cryptocurrency family.

import type { MessageTable } from "../types";

export const cryptoTexts: MessageTable = {
  "crypto.title": "Kriptovalute",
  "crypto.add": "Dodaj kriptovalutu",
  "crypto.edit": "Uredi kriptovalutu",
  "crypto.delete": "Izbriši kriptovalutu",
  "crypto.empty": "Još nema kriptovaluta.",
  "crypto.emptyAction": "Dodajte kriptovalutu",
  "crypto.code": "Oznaka",
  "crypto.name": "Naziv",
  "crypto.quantity": "Količina",
  "crypto.currency": "Valuta",
  "crypto.purchasePrice": "Kupovna cijena",
  "crypto.currentValue": "Trenutačna vrijednost",
  "crypto.symbol": "Simbol",
  "crypto.image": "Slika",
  "crypto.imageHint": "Ispustite sliku ovdje ili odaberite datoteku. Najveća veličina: 500 × 500.",
  "crypto.imagePreview": "Pregled slike kriptovalute",
  "crypto.refreshNotFound": "Kriptovaluta nije pronađena ili njezina trenutačna vrijednost nije dostupna.",
  "crypto.lookupIdle": "Unesite oznaku za pretraživanje kriptovalute.",
  "crypto.lookupSearching": "Pretraživanje kriptovaluta...",
  "crypto.lookupReady": "Odaberite kriptovalutu kako biste ispunili njezine podatke.",
  "crypto.lookupEmpty": "Nije pronađena odgovarajuća kriptovaluta.",
  "crypto.lookupUnavailable": "Usluga kriptovaluta privremeno nije dostupna.",
  "crypto.missingFields": "Neka polja nisu ispunjena:",
  "crypto.missingQuantity": "Količina nije unesena",
  "crypto.missingCurrentValue": "Trenutačna vrijednost nije unesena",
  "crypto.confirmIncomplete": "Želite li ipak nastaviti?",
  "crypto.continueIncomplete": "Nastavi",
};
