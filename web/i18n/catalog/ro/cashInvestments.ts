// Texts of the interface in Romanian: cash-investment family.

import type { MessageTable } from "../types";

export const cashInvestmentsTexts: MessageTable = {
  "cashInvestments.title": "Plasamente de lichidități",
  "cashInvestments.add": "Adăugați plasare de lichidități",
  "cashInvestments.edit": "Editați plasarea de lichidități",
  "cashInvestments.delete": "Ștergeți plasarea de lichidități",
  "cashInvestments.confirmDelete": "Ștergeți această plasare de lichidități?",
  "cashInvestments.empty": "Încă nu există plasamente de lichidități.",
  "cashInvestments.emptyAction": "Adăugați o plasare de lichidități",
  "cashInvestments.name": "Nume",
  "cashInvestments.type": "Tipul plasamentului",
  "cashInvestments.currency": "Monedă",
  "cashInvestments.depositAmount": "Depuneri cumulate",
  "cashInvestments.withdrawalAmount": "Retrageri cumulate",
  "cashInvestments.balance": "Sold",
  "cashInvestments.interestRate": "Rata dobânzii (%)",
  "cashInvestments.missingFields": "Unele câmpuri nu sunt completate:",
  "cashInvestments.missingBalance": "Soldul nu este completat",
  "cashInvestments.confirmIncomplete": "Doriți totuși să continuați?",
  "cashInvestments.continueIncomplete": "Continuați",
};
