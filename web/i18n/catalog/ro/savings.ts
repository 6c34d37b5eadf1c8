// Texts of the interface in Romanian: savings-account family.

import type { MessageTable } from "../types";

export const savingsTexts: MessageTable = {
  "savings.title": "Conturi de economii",
  "savings.add": "Adăugați cont de economii",
  "savings.edit": "Editați contul de economii",
  "savings.delete": "Ștergeți contul de economii",
  "savings.confirmDelete": "Ștergeți acest cont de economii?",
  "savings.empty": "Încă nu există conturi de economii.",
  "savings.emptyAction": "Adăugați un cont de economii",
  "savings.name": "Nume",
  "savings.type": "Tipul contului de economii",
  "savings.currency": "Monedă",
  "savings.depositAmount": "Depuneri cumulate",
  "savings.withdrawalAmount": "Retrageri cumulate",
  "savings.balance": "Sold",
  "savings.interestRate": "Rata dobânzii (%)",
  "savings.missingFields": "Unele câmpuri nu sunt completate:",
  "savings.missingBalance": "Soldul nu este completat",
  "savings.confirmIncomplete": "Doriți totuși să continuați?",
  "savings.continueIncomplete": "Continuați",
};
