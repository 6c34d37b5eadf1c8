// Texts of the interface in German: titles of the loan dialogs, by family.

import type { MessageTable } from "../types";

export const liabilityDialogTexts: MessageTable = {
  "liabilityDialog.add.personalLoans": "Privatkredit hinzufügen",
  "liabilityDialog.edit.personalLoans": "Privatkredit bearbeiten",
  "liabilityDialog.add.realEstateLoans": "Immobilienkredit hinzufügen",
  "liabilityDialog.edit.realEstateLoans": "Immobilienkredit bearbeiten",
};
