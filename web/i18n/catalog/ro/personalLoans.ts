// Texts of the interface in Romanian: personal-loan family.

import type { MessageTable } from "../types";

export const personalLoansTexts: MessageTable = {
  "personalLoans.title": "Credite personale",
  "personalLoans.add": "Adăugați un credit personal",
  "personalLoans.edit": "Editați creditul personal",
  "personalLoans.delete": "Ștergeți creditul personal",
  "personalLoans.confirmDelete": "Ștergeți acest credit personal?",
  "personalLoans.empty": "Încă nu există credite personale.",
};
