// Texts of the interface in Danish: titles of the loan dialogs, by family.

import type { MessageTable } from "../types";

export const liabilityDialogTexts: MessageTable = {
  "liabilityDialog.add.personalLoans": "Tilføj privatlån",
  "liabilityDialog.edit.personalLoans": "Rediger privatlån",
  "liabilityDialog.add.realEstateLoans": "Tilføj boliglån",
  "liabilityDialog.edit.realEstateLoans": "Rediger boliglån",
};
