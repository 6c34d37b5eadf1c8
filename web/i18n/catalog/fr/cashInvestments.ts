// Texts of the interface in French: cash-investment family.

import type { MessageTable } from "../types";

export const cashInvestmentsTexts: MessageTable = {
  "cashInvestments.title": "Placements de trésorerie",
  "cashInvestments.add": "Ajouter un placement de trésorerie",
  "cashInvestments.edit": "Modifier le placement de trésorerie",
  "cashInvestments.delete": "Supprimer le placement de trésorerie",
  "cashInvestments.confirmDelete": "Supprimer ce placement de trésorerie ?",
  "cashInvestments.empty": "Aucun placement de trésorerie pour le moment.",
  "cashInvestments.emptyAction": "Ajouter un placement de trésorerie",
  "cashInvestments.name": "Nom",
  "cashInvestments.type": "Type de placement",
  "cashInvestments.currency": "Devise",
  "cashInvestments.depositAmount": "Versements cumulés",
  "cashInvestments.withdrawalAmount": "Retraits cumulés",
  "cashInvestments.balance": "Solde",
  "cashInvestments.interestRate": "Taux d’intérêt (%)",
  "cashInvestments.missingFields": "Certains champs ne sont pas renseignés :",
  "cashInvestments.missingBalance": "Le solde n’est pas renseigné",
  "cashInvestments.confirmIncomplete": "Voulez-vous continuer quand même ?",
  "cashInvestments.continueIncomplete": "Continuer",
};
