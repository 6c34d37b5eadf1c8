// Texts of the interface in Polish: cash-investment family.

import type { MessageTable } from "../types";

export const cashInvestmentsTexts: MessageTable = {
  "cashInvestments.title": "Inwestycje krótkoterminowe",
  "cashInvestments.add": "Dodaj lokatę gotówkową",
  "cashInvestments.edit": "Edytuj lokatę gotówkową",
  "cashInvestments.delete": "Usuń lokatę gotówkową",
  "cashInvestments.confirmDelete": "Usunąć tę lokatę gotówkową?",
  "cashInvestments.empty": "Brak jeszcze lokat gotówkowych.",
  "cashInvestments.emptyAction": "Dodaj lokatę gotówkową",
  "cashInvestments.name": "Nazwa",
  "cashInvestments.type": "Rodzaj lokaty",
  "cashInvestments.currency": "Waluta",
  "cashInvestments.depositAmount": "Skumulowane wpłaty",
  "cashInvestments.withdrawalAmount": "Skumulowane wypłaty",
  "cashInvestments.balance": "Saldo",
  "cashInvestments.interestRate": "Oprocentowanie (%)",
  "cashInvestments.missingFields": "Niektóre pola nie są wypełnione:",
  "cashInvestments.missingBalance": "Saldo nie zostało podane",
  "cashInvestments.confirmIncomplete": "Czy mimo to chcesz kontynuować?",
  "cashInvestments.continueIncomplete": "Kontynuuj",
};
