// Texts of the interface in Spanish: personal-loan family.

import type { MessageTable } from "../types";

export const personalLoansTexts: MessageTable = {
  "personalLoans.title": "Préstamos personales",
  "personalLoans.add": "Añadir préstamo personal",
  "personalLoans.edit": "Editar préstamo personal",
  "personalLoans.delete": "Eliminar préstamo personal",
  "personalLoans.confirmDelete": "¿Eliminar este préstamo personal?",
  "personalLoans.empty": "Todavía no hay préstamos personales.",
};
