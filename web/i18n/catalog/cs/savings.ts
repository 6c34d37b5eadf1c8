// Texts of the interface in Czech: savings-account family.

import type { MessageTable } from "../types";

export const savingsTexts: MessageTable = {
  "savings.title": "Spořicí účty",
  "savings.add": "Přidat spořicí účet",
  "savings.edit": "Upravit spořicí účet",
  "savings.delete": "Odstranit spořicí účet",
  "savings.confirmDelete": "Odstranit tento spořicí účet?",
  "savings.empty": "Zatím žádné spořicí účty.",
  "savings.emptyAction": "Přidat spořicí účet",
  "savings.name": "Název",
  "savings.type": "Typ spořicího účtu",
  "savings.currency": "Měna",
  "savings.depositAmount": "Kumulované vklady",
  "savings.withdrawalAmount": "Kumulované výběry",
  "savings.balance": "Zůstatek",
  "savings.interestRate": "Úroková sazba (%)",
  "savings.missingFields": "Některá pole nejsou vyplněna:",
  "savings.missingBalance": "Zůstatek není vyplněn",
  "savings.confirmIncomplete": "Chcete přesto pokračovat?",
  "savings.continueIncomplete": "Pokračovat",
};
