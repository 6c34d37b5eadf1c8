// Texts of the interface in Italian: savings-account family.

import type { MessageTable } from "../types";

export const savingsTexts: MessageTable = {
  "savings.title": "Conti di risparmio",
  "savings.add": "Aggiungi conto di risparmio",
  "savings.edit": "Modifica conto di risparmio",
  "savings.delete": "Elimina conto di risparmio",
  "savings.confirmDelete": "Eliminare questo conto di risparmio?",
  "savings.empty": "Ancora nessun conto di risparmio.",
  "savings.emptyAction": "Aggiungi un conto di risparmio",
  "savings.name": "Nome",
  "savings.type": "Tipo di conto di risparmio",
  "savings.currency": "Valuta",
  "savings.depositAmount": "Versamenti cumulati",
  "savings.withdrawalAmount": "Prelievi cumulati",
  "savings.balance": "Saldo",
  "savings.interestRate": "Tasso di interesse (%)",
  "savings.missingFields": "Alcuni campi non sono compilati:",
  "savings.missingBalance": "Il saldo non è compilato",
  "savings.confirmIncomplete": "Vuoi continuare comunque?",
  "savings.continueIncomplete": "Continua",
};
