// Texts of the interface in French: titles of the loan dialogs, by family.

import type { MessageTable } from "../types";

export const liabilityDialogTexts: MessageTable = {
  "liabilityDialog.add.personalLoans": "Ajouter un prêt personnel",
  "liabilityDialog.edit.personalLoans": "Modifier le prêt personnel",
  "liabilityDialog.add.realEstateLoans": "Ajouter un crédit immobilier",
  "liabilityDialog.edit.realEstateLoans": "Modifier le crédit immobilier",
};
