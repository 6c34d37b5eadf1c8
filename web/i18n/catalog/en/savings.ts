// Texts of the interface in English: savings-account family.

import type { MessageTable } from "../types";

export const savingsTexts: MessageTable = {
  "savings.title": "Savings accounts",
  "savings.add": "Add savings account",
  "savings.edit": "Edit savings account",
  "savings.delete": "Delete savings account",
  "savings.confirmDelete": "Delete this savings account?",
  "savings.empty": "No savings accounts yet.",
  "savings.emptyAction": "Add a savings account",
  "savings.name": "Name",
  "savings.type": "Savings account type",
  "savings.currency": "Currency",
  "savings.depositAmount": "Cumulative contributions",
  "savings.withdrawalAmount": "Cumulative withdrawals",
  "savings.balance": "Balance",
  "savings.interestRate": "Interest rate (%)",
  "savings.missingFields": "Some fields are not filled in:",
  "savings.missingBalance": "The balance is not filled in",
  "savings.confirmIncomplete": "Do you want to continue anyway?",
  "savings.continueIncomplete": "Continue",
};
