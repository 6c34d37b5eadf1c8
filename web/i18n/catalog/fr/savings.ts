// Texts of the interface in French: savings-account family.

import type { MessageTable } from "../types";

export const savingsTexts: MessageTable = {
  "savings.title": "Comptes d’épargne",
  "savings.add": "Ajouter un compte d’épargne",
  "savings.edit": "Modifier le compte d’épargne",
  "savings.delete": "Supprimer le compte d’épargne",
  "savings.confirmDelete": "Supprimer ce compte d’épargne ?",
  "savings.empty": "Aucun compte d’épargne pour le moment.",
  "savings.emptyAction": "Ajouter un compte d’épargne",
  "savings.name": "Nom",
  "savings.type": "Type de compte d’épargne",
  "savings.currency": "Devise",
  "savings.depositAmount": "Versements cumulés",
  "savings.withdrawalAmount": "Retraits cumulés",
  "savings.balance": "Solde",
  "savings.interestRate": "Taux d’intérêt (%)",
  "savings.missingFields": "Certains champs ne sont pas renseignés :",
  "savings.missingBalance": "Le solde n’est pas renseigné",
  "savings.confirmIncomplete": "Voulez-vous continuer quand même ?",
  "savings.continueIncomplete": "Continuer",
};
