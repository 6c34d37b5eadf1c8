// Texts of the interface in Swedish: titles of the loan dialogs, by family.

import type { MessageTable } from "../types";

export const liabilityDialogTexts: MessageTable = {
  "liabilityDialog.add.personalLoans": "Lägg till privatlån",
  "liabilityDialog.edit.personalLoans": "Redigera privatlån",
  "liabilityDialog.add.realEstateLoans": "Lägg till bolån",
  "liabilityDialog.edit.realEstateLoans": "Redigera bolån",
};
