// Texts of the interface in Dutch: savings-account family.

import type { MessageTable } from "../types";

export const savingsTexts: MessageTable = {
  "savings.title": "Spaarrekeningen",
  "savings.add": "Spaarrekening toevoegen",
  "savings.edit": "Spaarrekening bewerken",
  "savings.delete": "Spaarrekening verwijderen",
  "savings.confirmDelete": "Deze spaarrekening verwijderen?",
  "savings.empty": "Nog geen spaarrekeningen.",
  "savings.emptyAction": "Een spaarrekening toevoegen",
  "savings.name": "Naam",
  "savings.type": "Soort spaarrekening",
  "savings.currency": "Valuta",
  "savings.depositAmount": "Cumulatieve stortingen",
  "savings.withdrawalAmount": "Cumulatieve opnames",
  "savings.balance": "Saldo",
  "savings.interestRate": "Rente (%)",
  "savings.missingFields": "Sommige velden zijn niet ingevuld:",
  "savings.missingBalance": "Het saldo is niet ingevuld",
  "savings.confirmIncomplete": "Wilt u toch doorgaan?",
  "savings.continueIncomplete": "Doorgaan",
};
