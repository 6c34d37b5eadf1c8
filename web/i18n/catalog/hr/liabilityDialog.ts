// Texts of the interface in Croatian: titles of the loan dialogs, by family.

import type { MessageTable } from "../types";

export const liabilityDialogTexts: MessageTable = {
  "liabilityDialog.add.personalLoans": "Dodaj osobni kredit",
  "liabilityDialog.edit.personalLoans": "Uredi osobni kredit",
  "liabilityDialog.add.realEstateLoans": "Dodaj stambeni kredit",
  "liabilityDialog.edit.realEstateLoans": "Uredi stambeni kredit",
};
