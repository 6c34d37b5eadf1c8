// Texts of the interface in Danish: personal-loan family.

import type { MessageTable } from "../types";

export const personalLoansTexts: MessageTable = {
  "personalLoans.title": "Privatlån",
  "personalLoans.add": "Tilføj privatlån",
  "personalLoans.edit": "Rediger privatlån",
  "personalLoans.delete": "Slet privatlån",
  "personalLoans.confirmDelete": "Vil du slette dette privatlån?",
  "personalLoans.empty": "Ingen privatlån endnu.",
};
