// Texts of the interface in Swedish: savings-account family.

import type { MessageTable } from "../types";

export const savingsTexts: MessageTable = {
  "savings.title": "Sparkonton",
  "savings.add": "Lägg till sparkonto",
  "savings.edit": "Redigera sparkonto",
  "savings.delete": "Ta bort sparkonto",
  "savings.confirmDelete": "Ta bort det här sparkontot?",
  "savings.empty": "Inga sparkonton ännu.",
  "savings.emptyAction": "Lägg till ett sparkonto",
  "savings.name": "Namn",
  "savings.type": "Typ av sparkonto",
  "savings.currency": "Valuta",
  "savings.depositAmount": "Ackumulerade insättningar",
  "savings.withdrawalAmount": "Ackumulerade uttag",
  "savings.balance": "Saldo",
  "savings.interestRate": "Räntesats (%)",
  "savings.missingFields": "Vissa fält är inte ifyllda:",
  "savings.missingBalance": "Saldot är inte ifyllt",
  "savings.confirmIncomplete": "Vill du fortsätta ändå?",
  "savings.continueIncomplete": "Fortsätt",
};
