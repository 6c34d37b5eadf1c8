// Texts of the interface in English: cash-investment family.

import type { MessageTable } from "../types";

export const cashInvestmentsTexts: MessageTable = {
  "cashInvestments.title": "Cash investments",
  "cashInvestments.add": "Add cash investment",
  "cashInvestments.edit": "Edit cash investment",
  "cashInvestments.delete": "Delete cash investment",
  "cashInvestments.confirmDelete": "Delete this cash investment?",
  "cashInvestments.empty": "No cash investments yet.",
  "cashInvestments.emptyAction": "Add a cash investment",
  "cashInvestments.name": "Name",
  "cashInvestments.type": "Investment type",
  "cashInvestments.currency": "Currency",
  "cashInvestments.depositAmount": "Cumulative contributions",
  "cashInvestments.withdrawalAmount": "Cumulative withdrawals",
  "cashInvestments.balance": "Balance",
  "cashInvestments.interestRate": "Interest rate (%)",
  "cashInvestments.missingFields": "Some fields are not filled in:",
  "cashInvestments.missingBalance": "The balance is not filled in",
  "cashInvestments.confirmIncomplete": "Do you want to continue anyway?",
  "cashInvestments.continueIncomplete": "Continue",
};
