// Texts of the interface in Dutch: titles of the loan dialogs, by family.

import type { MessageTable } from "../types";

export const liabilityDialogTexts: MessageTable = {
  "liabilityDialog.add.personalLoans": "Persoonlijke lening toevoegen",
  "liabilityDialog.edit.personalLoans": "Persoonlijke lening bewerken",
  "liabilityDialog.add.realEstateLoans": "Hypotheek toevoegen",
  "liabilityDialog.edit.realEstateLoans": "Hypotheek bewerken",
};
