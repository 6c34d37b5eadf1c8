// Texts of the interface in Polish: savings-account family.

import type { MessageTable } from "../types";

export const savingsTexts: MessageTable = {
  "savings.title": "Rachunki oszczędnościowe",
  "savings.add": "Dodaj rachunek oszczędnościowy",
  "savings.edit": "Edytuj rachunek oszczędnościowy",
  "savings.delete": "Usuń rachunek oszczędnościowy",
  "savings.confirmDelete": "Usunąć ten rachunek oszczędnościowy?",
  "savings.empty": "Brak jeszcze rachunków oszczędnościowych.",
  "savings.emptyAction": "Dodaj rachunek oszczędnościowy",
  "savings.name": "Nazwa",
  "savings.type": "Rodzaj rachunku oszczędnościowego",
  "savings.currency": "Waluta",
  "savings.depositAmount": "Skumulowane wpłaty",
  "savings.withdrawalAmount": "Skumulowane wypłaty",
  "savings.balance": "Saldo",
  "savings.interestRate": "Oprocentowanie (%)",
  "savings.missingFields": "Niektóre pola nie są wypełnione:",
  "savings.missingBalance": "Saldo nie zostało podane",
  "savings.confirmIncomplete": "Czy mimo to chcesz kontynuować?",
  "savings.continueIncomplete": "Kontynuuj",
};
