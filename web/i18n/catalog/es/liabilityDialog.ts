// Texts of the interface in Spanish: titles of the loan dialogs, by family.

import type { MessageTable } from "../types";

export const liabilityDialogTexts: MessageTable = {
  "liabilityDialog.add.personalLoans": "Añadir préstamo personal",
  "liabilityDialog.edit.personalLoans": "Editar préstamo personal",
  "liabilityDialog.add.realEstateLoans": "Añadir préstamo hipotecario",
  "liabilityDialog.edit.realEstateLoans": "Editar préstamo hipotecario",
};
