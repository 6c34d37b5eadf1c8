// Texts of the interface in Croatian: cash-investment family.

import type { MessageTable } from "../types";

export const cashInvestmentsTexts: MessageTable = {
  "cashInvestments.title": "Novčana ulaganja",
  "cashInvestments.add": "Dodaj novčano ulaganje",
  "cashInvestments.edit": "Uredi novčano ulaganje",
  "cashInvestments.delete": "Izbriši novčano ulaganje",
  "cashInvestments.confirmDelete": "Izbrisati ovo novčano ulaganje?",
  "cashInvestments.empty": "Još nema novčanih ulaganja.",
  "cashInvestments.emptyAction": "Dodajte novčano ulaganje",
  "cashInvestments.name": "Naziv",
  "cashInvestments.type": "Vrsta ulaganja",
  "cashInvestments.currency": "Valuta",
  "cashInvestments.depositAmount": "Kumulativne uplate",
  "cashInvestments.withdrawalAmount": "Kumulativne isplate",
  "cashInvestments.balance": "Stanje",
  "cashInvestments.interestRate": "Kamatna stopa (%)",
  "cashInvestments.missingFields": "Neka polja nisu ispunjena:",
  "cashInvestments.missingBalance": "Stanje nije uneseno",
  "cashInvestments.confirmIncomplete": "Želite li ipak nastaviti?",
  "cashInvestments.continueIncomplete": "Nastavi",
};
