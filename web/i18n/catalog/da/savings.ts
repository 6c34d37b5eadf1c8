// Texts of the interface in Danish: savings-account family.

import type { MessageTable } from "../types";

export const savingsTexts: MessageTable = {
  "savings.title": "Opsparingskonti",
  "savings.add": "Tilføj opsparingskonto",
  "savings.edit": "Rediger opsparingskonto",
  "savings.delete": "Slet opsparingskonto",
  "savings.confirmDelete": "Vil du slette denne opsparingskonto?",
  "savings.empty": "Ingen opsparingskonti endnu.",
  "savings.emptyAction": "Tilføj en opsparingskonto",
  "savings.name": "Navn",
  "savings.type": "Type opsparingskonto",
  "savings.currency": "Valuta",
  "savings.depositAmount": "Akkumulerede indskud",
  "savings.withdrawalAmount": "Akkumulerede hævninger",
  "savings.balance": "Saldo",
  "savings.interestRate": "Rentesats (%)",
  "savings.missingFields": "Nogle felter er ikke udfyldt:",
  "savings.missingBalance": "Saldoen er ikke udfyldt",
  "savings.confirmIncomplete": "Vil du fortsætte alligevel?",
  "savings.continueIncomplete": "Fortsæt",
};
