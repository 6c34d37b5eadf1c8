// Texts of the interface in Czech: titles of the loan dialogs, by family.

import type { MessageTable } from "../types";

export const liabilityDialogTexts: MessageTable = {
  "liabilityDialog.add.personalLoans": "Přidat osobní úvěr",
  "liabilityDialog.edit.personalLoans": "Upravit osobní úvěr",
  "liabilityDialog.add.realEstateLoans": "Přidat hypoteční úvěr",
  "liabilityDialog.edit.realEstateLoans": "Upravit hypoteční úvěr",
};
