// Texts of the interface in German: savings-account family.

import type { MessageTable } from "../types";

export const savingsTexts: MessageTable = {
  "savings.title": "Sparkonten",
  "savings.add": "Sparkonto hinzufügen",
  "savings.edit": "Sparkonto bearbeiten",
  "savings.delete": "Sparkonto löschen",
  "savings.confirmDelete": "Dieses Sparkonto löschen?",
  "savings.empty": "Noch keine Sparkonten.",
  "savings.emptyAction": "Ein Sparkonto hinzufügen",
  "savings.name": "Name",
  "savings.type": "Art des Sparkontos",
  "savings.currency": "Währung",
  "savings.depositAmount": "Kumulierte Einzahlungen",
  "savings.withdrawalAmount": "Kumulierte Entnahmen",
  "savings.balance": "Saldo",
  "savings.interestRate": "Zinssatz (%)",
  "savings.missingFields": "Einige Felder sind nicht ausgefüllt:",
  "savings.missingBalance": "Der Saldo ist nicht ausgefüllt",
  "savings.confirmIncomplete": "Möchten Sie trotzdem fortfahren?",
  "savings.continueIncomplete": "Fortfahren",
};
