// Texts of the interface in Italian: titles of the loan dialogs, by family.

import type { MessageTable } from "../types";

export const liabilityDialogTexts: MessageTable = {
  "liabilityDialog.add.personalLoans": "Aggiungi prestito personale",
  "liabilityDialog.edit.personalLoans": "Modifica prestito personale",
  "liabilityDialog.add.realEstateLoans": "Aggiungi mutuo",
  "liabilityDialog.edit.realEstateLoans": "Modifica mutuo",
};
