// Texts of the interface in Croatian: stocks and funds family.

import type { MessageTable } from "../types";

export const securitiesTexts: MessageTable = {
  "securities.title": "Dionice i fondovi",
  "securities.add": "Dodaj poziciju",
  "securities.edit": "Uredi poziciju",
  "securities.delete": "Izbriši poziciju",
  "securities.empty": "Još nema dionica ni fondova.",
  "securities.emptyAction": "Dodajte dionicu ili fond",
  "securities.symbol": "Oznaka / simbol",
  "securities.importTicker": "Oznaka za uvoz",
  "securities.name": "Naziv",
  "securities.quantity": "Količina",
  "securities.purchasePrice": "Kupovna cijena",
  "securities.currentValue": "Trenutačna vrijednost",
  "securities.netDividendsReceived": "Ukupno primljene neto dividende",
  "securities.yieldRate": "Godišnji prinos (%)",
  "securities.currency": "Valuta",
  "securities.refresh": "Osvježi",
  "securities.refreshNotFound": "Oznaka nije pronađena ili trenutačna vrijednost nije dostupna.",
  "securities.riskIndicator": "Skupni pokazatelj rizika",
  "securities.lookupIdle": "Unesite oznaku za pretraživanje vrijednosnog papira.",
  "securities.lookupSearching": "Pretraživanje vrijednosnog papira...",
  "securities.lookupReady": "Odaberite rezultat kako biste ispunili naziv i trenutačnu vrijednost.",
  "securities.lookupEmpty": "Nije pronađen nijedan rezultat. Podatke možete unijeti ručno.",
  "securities.lookupUnavailable": "Pretraživanje nije dostupno izvan mreže ili usluga nije dostupna.",
  "securities.missingFields": "Neka polja nisu ispunjena:",
  "securities.missingQuantity": "Količina nije unesena",
  "securities.missingCurrentValue": "Trenutačna vrijednost nije unesena",
  "securities.confirmIncomplete": "Želite li ipak nastaviti?",
  "securities.continueIncomplete": "Nastavi",
};
