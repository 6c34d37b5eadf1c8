// Texts of the interface in Dutch: cash-investment family.

import type { MessageTable } from "../types";

export const cashInvestmentsTexts: MessageTable = {
  "cashInvestments.title": "Kasbeleggingen",
  "cashInvestments.add": "Kasbelegging toevoegen",
  "cashInvestments.edit": "Kasbelegging bewerken",
  "cashInvestments.delete": "Kasbelegging verwijderen",
  "cashInvestments.confirmDelete": "Deze kasbelegging verwijderen?",
  "cashInvestments.empty": "Nog geen kasbeleggingen.",
  "cashInvestments.emptyAction": "Een kasbelegging toevoegen",
  "cashInvestments.name": "Naam",
  "cashInvestments.type": "Soort belegging",
  "cashInvestments.currency": "Valuta",
  "cashInvestments.depositAmount": "Cumulatieve stortingen",
  "cashInvestments.withdrawalAmount": "Cumulatieve opnames",
  "cashInvestments.balance": "Saldo",
  "cashInvestments.interestRate": "Rentevoet (%)",
  "cashInvestments.missingFields": "Sommige velden zijn niet ingevuld:",
  "cashInvestments.missingBalance": "Het saldo is niet ingevuld",
  "cashInvestments.confirmIncomplete": "Wilt u toch doorgaan?",
  "cashInvestments.continueIncomplete": "Doorgaan",
};
