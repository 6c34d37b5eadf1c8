// Texts of the interface in Danish: cash-investment family.

import type { MessageTable } from "../types";

export const cashInvestmentsTexts: MessageTable = {
  "cashInvestments.title": "Kontantinvesteringer",
  "cashInvestments.add": "Tilføj kontantinvestering",
  "cashInvestments.edit": "Rediger kontantinvestering",
  "cashInvestments.delete": "Slet kontantinvestering",
  "cashInvestments.confirmDelete": "Vil du slette denne kontantinvestering?",
  "cashInvestments.empty": "Ingen kontantinvesteringer endnu.",
  "cashInvestments.emptyAction": "Tilføj en kontantinvestering",
  "cashInvestments.name": "Navn",
  "cashInvestments.type": "Investeringstype",
  "cashInvestments.currency": "Valuta",
  "cashInvestments.depositAmount": "Akkumulerede indskud",
  "cashInvestments.withdrawalAmount": "Akkumulerede hævninger",
  "cashInvestments.balance": "Saldo",
  "cashInvestments.interestRate": "Rentesats (%)",
  "cashInvestments.missingFields": "Nogle felter er ikke udfyldt:",
  "cashInvestments.missingBalance": "Saldoen er ikke udfyldt",
  "cashInvestments.confirmIncomplete": "Vil du fortsætte alligevel?",
  "cashInvestments.continueIncomplete": "Fortsæt",
};
