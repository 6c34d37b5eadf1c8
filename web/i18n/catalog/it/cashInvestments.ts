// Texts of the interface in Italian: cash-investment family.

import type { MessageTable } from "../types";

export const cashInvestmentsTexts: MessageTable = {
  "cashInvestments.title": "Investimenti di liquidità",
  "cashInvestments.add": "Aggiungi investimento di liquidità",
  "cashInvestments.edit": "Modifica investimento di liquidità",
  "cashInvestments.delete": "Elimina investimento di liquidità",
  "cashInvestments.confirmDelete": "Eliminare questo investimento di liquidità?",
  "cashInvestments.empty": "Ancora nessun investimento di liquidità.",
  "cashInvestments.emptyAction": "Aggiungi un investimento di liquidità",
  "cashInvestments.name": "Nome",
  "cashInvestments.type": "Tipo di investimento",
  "cashInvestments.currency": "Valuta",
  "cashInvestments.depositAmount": "Versamenti cumulati",
  "cashInvestments.withdrawalAmount": "Prelievi cumulati",
  "cashInvestments.balance": "Saldo",
  "cashInvestments.interestRate": "Tasso di interesse (%)",
  "cashInvestments.missingFields": "Alcuni campi non sono compilati:",
  "cashInvestments.missingBalance": "Il saldo non è compilato",
  "cashInvestments.confirmIncomplete": "Vuoi continuare comunque?",
  "cashInvestments.continueIncomplete": "Continua",
};
