// Texts of the interface in Portuguese: personal-loan family.

import type { MessageTable } from "../types";

export const personalLoansTexts: MessageTable = {
  "personalLoans.title": "Empréstimos pessoais",
  "personalLoans.add": "Adicionar empréstimo pessoal",
  "personalLoans.edit": "Editar empréstimo pessoal",
  "personalLoans.delete": "Eliminar empréstimo pessoal",
  "personalLoans.confirmDelete": "Eliminar este empréstimo pessoal?",
  "personalLoans.empty": "Ainda não há empréstimos pessoais.",
};
