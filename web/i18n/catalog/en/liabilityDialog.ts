// Texts of the interface in English: titles of the loan dialogs, by family.

import type { MessageTable } from "../types";

export const liabilityDialogTexts: MessageTable = {
  "liabilityDialog.add.personalLoans": "Add personal loan",
  "liabilityDialog.edit.personalLoans": "Edit personal loan",
  "liabilityDialog.add.realEstateLoans": "Add real estate loan",
  "liabilityDialog.edit.realEstateLoans": "Edit real estate loan",
};
