// Texts of the interface in German: cash-investment family.

import type { MessageTable } from "../types";

export const cashInvestmentsTexts: MessageTable = {
  "cashInvestments.title": "Geldanlagen",
  "cashInvestments.add": "Geldanlage hinzufügen",
  "cashInvestments.edit": "Geldanlage bearbeiten",
  "cashInvestments.delete": "Geldanlage löschen",
  "cashInvestments.confirmDelete": "Diese Geldanlage löschen?",
  "cashInvestments.empty": "Noch keine Geldanlagen.",
  "cashInvestments.emptyAction": "Eine Geldanlage hinzufügen",
  "cashInvestments.name": "Name",
  "cashInvestments.type": "Art der Anlage",
  "cashInvestments.currency": "Währung",
  "cashInvestments.depositAmount": "Kumulierte Einzahlungen",
  "cashInvestments.withdrawalAmount": "Kumulierte Entnahmen",
  "cashInvestments.balance": "Saldo",
  "cashInvestments.interestRate": "Zinssatz (%)",
  "cashInvestments.missingFields": "Einige Felder sind nicht ausgefüllt:",
  "cashInvestments.missingBalance": "Der Saldo ist nicht ausgefüllt",
  "cashInvestments.confirmIncomplete": "Möchten Sie trotzdem fortfahren?",
  "cashInvestments.continueIncomplete": "Fortfahren",
};
