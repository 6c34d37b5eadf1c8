// Texts of the interface in Portuguese: titles of the loan dialogs, by family.

import type { MessageTable } from "../types";

export const liabilityDialogTexts: MessageTable = {
  "liabilityDialog.add.personalLoans": "Adicionar empréstimo pessoal",
  "liabilityDialog.edit.personalLoans": "Editar empréstimo pessoal",
  "liabilityDialog.add.realEstateLoans": "Adicionar crédito à habitação",
  "liabilityDialog.edit.realEstateLoans": "Editar crédito à habitação",
};
