// Texts of the interface in Swedish: cash-investment family.

import type { MessageTable } from "../types";

export const cashInvestmentsTexts: MessageTable = {
  "cashInvestments.title": "Kontantplaceringar",
  "cashInvestments.add": "Lägg till kontantplacering",
  "cashInvestments.edit": "Redigera kontantplacering",
  "cashInvestments.delete": "Ta bort kontantplacering",
  "cashInvestments.confirmDelete": "Ta bort den här kontantplaceringen?",
  "cashInvestments.empty": "Inga kontantplaceringar ännu.",
  "cashInvestments.emptyAction": "Lägg till en kontantplacering",
  "cashInvestments.name": "Namn",
  "cashInvestments.type": "Typ av placering",
  "cashInvestments.currency": "Valuta",
  "cashInvestments.depositAmount": "Ackumulerade insättningar",
  "cashInvestments.withdrawalAmount": "Ackumulerade uttag",
  "cashInvestments.balance": "Saldo",
  "cashInvestments.interestRate": "Räntesats (%)",
  "cashInvestments.missingFields": "Vissa fält är inte ifyllda:",
  "cashInvestments.missingBalance": "Saldot är inte ifyllt",
  "cashInvestments.confirmIncomplete": "Vill du fortsätta ändå?",
  "cashInvestments.continueIncomplete": "Fortsätt",
};
