// Texts of the interface in Swedish: personal-loan family.

import type { MessageTable } from "../types";

export const personalLoansTexts: MessageTable = {
  "personalLoans.title": "Privatlån",
  "personalLoans.add": "Lägg till privatlån",
  "personalLoans.edit": "Redigera privatlån",
  "personalLoans.delete": "Ta bort privatlån",
  "personalLoans.confirmDelete": "Ta bort det här privatlånet?",
  "personalLoans.empty": "Inga privatlån ännu.",
};
