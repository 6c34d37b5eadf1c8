// Texts of the interface in Polish: titles of the loan dialogs, by family.

import type { MessageTable } from "../types";

export const liabilityDialogTexts: MessageTable = {
  "liabilityDialog.add.personalLoans": "Dodaj pożyczkę osobistą",
  "liabilityDialog.edit.personalLoans": "Edytuj pożyczkę osobistą",
  "liabilityDialog.add.realEstateLoans": "Dodaj kredyt hipoteczny",
  "liabilityDialog.edit.realEstateLoans": "Edytuj kredyt hipoteczny",
};
