// Texts of the interface in Croatian: savings-account family.

import type { MessageTable } from "../types";

export const savingsTexts: MessageTable = {
  "savings.title": "Štedni računi",
  "savings.add": "Dodaj štedni račun",
  "savings.edit": "Uredi štedni račun",
  "savings.delete": "Izbriši štedni račun",
  "savings.confirmDelete": "Izbrisati ovaj štedni račun?",
  "savings.empty": "Još nema štednih računa.",
  "savings.emptyAction": "Dodajte štedni račun",
  "savings.name": "Naziv",
  "savings.type": "Vrsta štednog računa",
  "savings.currency": "Valuta",
  "savings.depositAmount": "Kumulativne uplate",
  "savings.withdrawalAmount": "Kumulativne isplate",
  "savings.balance": "Stanje",
  "savings.interestRate": "Kamatna stopa (%)",
  "savings.missingFields": "Neka polja nisu ispunjena:",
  "savings.missingBalance": "Stanje nije uneseno",
  "savings.confirmIncomplete": "Želite li ipak nastaviti?",
  "savings.continueIncomplete": "Nastavi",
};
