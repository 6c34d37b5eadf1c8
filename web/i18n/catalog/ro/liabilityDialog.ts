// Texts of the interface in Romanian: titles of the loan dialogs, by family.

import type { MessageTable } from "../types";

export const liabilityDialogTexts: MessageTable = {
  "liabilityDialog.add.personalLoans": "Adăugați un credit personal",
  "liabilityDialog.edit.personalLoans": "Editați creditul personal",
  "liabilityDialog.add.realEstateLoans": "Adăugați un credit imobiliar",
  "liabilityDialog.edit.realEstateLoans": "Editați creditul imobiliar",
};
