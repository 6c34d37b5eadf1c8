// Texts of the interface in Czech: cash-investment family.

import type { MessageTable } from "../types";

export const cashInvestmentsTexts: MessageTable = {
  "cashInvestments.title": "Peněžní investice",
  "cashInvestments.add": "Přidat peněžní investici",
  "cashInvestments.edit": "Upravit peněžní investici",
  "cashInvestments.delete": "Odstranit peněžní investici",
  "cashInvestments.confirmDelete": "Odstranit tuto peněžní investici?",
  "cashInvestments.empty": "Zatím žádné peněžní investice.",
  "cashInvestments.emptyAction": "Přidat peněžní investici",
  "cashInvestments.name": "Název",
  "cashInvestments.type": "Typ investice",
  "cashInvestments.currency": "Měna",
  "cashInvestments.depositAmount": "Kumulované vklady",
  "cashInvestments.withdrawalAmount": "Kumulované výběry",
  "cashInvestments.balance": "Zůstatek",
  "cashInvestments.interestRate": "Úroková sazba (%)",
  "cashInvestments.missingFields": "Některá pole nejsou vyplněna:",
  "cashInvestments.missingBalance": "Zůstatek není vyplněn",
  "cashInvestments.confirmIncomplete": "Chcete přesto pokračovat?",
  "cashInvestments.continueIncomplete": "Pokračovat",
};
