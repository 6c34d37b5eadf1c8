// Texts of the interface in French: personal-loan family.

import type { MessageTable } from "../types";

export const personalLoansTexts: MessageTable = {
  "personalLoans.title": "Prêts personnels",
  "personalLoans.add": "Ajouter un prêt personnel",
  "personalLoans.edit": "Modifier le prêt personnel",
  "personalLoans.delete": "Supprimer le prêt personnel",
  "personalLoans.confirmDelete": "Supprimer ce prêt personnel ?",
  "personalLoans.empty": "Aucun prêt personnel pour le moment.",
};
