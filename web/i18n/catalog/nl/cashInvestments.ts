// Texts of the interface in Dutch: cash-investment family.

import type { MessageTable } from "../types";

export const cashInvestmentsTexts: MessageTable = {
  "cashInvestments.title": "Liquiditeitsbeleggingen",
  "cashInvestments.add": "Liquiditeitsbelegging toevoegen",
  "cashInvestments.edit": "Liquiditeitsbelegging bewerken",
  "cashInvestments.delete": "Liquiditeitsbelegging verwijderen",
  "cashInvestments.confirmDelete": "Deze liquiditeitsbelegging verwijderen?",
  "cashInvestments.empty": "Nog geen liquiditeitsbeleggingen.",
  "cashInvestments.emptyAction": "Een liquiditeitsbelegging toevoegen",
  "cashInvestments.name": "Naam",
  "cashInvestments.type": "Soort belegging",
  "cashInvestments.currency": "Valuta",
  "cashInvestments.depositAmount": "Cumulatieve stortingen",
  "cashInvestments.withdrawalAmount": "Cumulatieve opnames",
  "cashInvestments.balance": "Saldo",
  "cashInvestments.interestRate": "Rente (%)",
  "cashInvestments.missingFields": "Sommige velden zijn niet ingevuld:",
  "cashInvestments.missingBalance": "Het saldo is niet ingevuld",
  "cashInvestments.confirmIncomplete": "Wilt u toch doorgaan?",
  "cashInvestments.continueIncomplete": "Doorgaan",
};
