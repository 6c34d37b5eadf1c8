// Texts of the interface in English: personal-loan family.

import type { MessageTable } from "../types";

export const personalLoansTexts: MessageTable = {
  "personalLoans.title": "Personal loans",
  "personalLoans.add": "Add personal loan",
  "personalLoans.edit": "Edit personal loan",
  "personalLoans.delete": "Delete personal loan",
  "personalLoans.confirmDelete": "Delete this personal loan?",
  "personalLoans.empty": "No personal loans yet.",
};
