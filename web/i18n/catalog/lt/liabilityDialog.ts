// Texts of the interface in Lithuanian: titles of the loan dialogs, by family.

import type { MessageTable } from "../types";

export const liabilityDialogTexts: MessageTable = {
  "liabilityDialog.add.personalLoans": "Pridėti asmeninę paskolą",
  "liabilityDialog.edit.personalLoans": "Redaguoti asmeninę paskolą",
  "liabilityDialog.add.realEstateLoans": "Pridėti būsto paskolą",
  "liabilityDialog.edit.realEstateLoans": "Redaguoti būsto paskolą",
};
