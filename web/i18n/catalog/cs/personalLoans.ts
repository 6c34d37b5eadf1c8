// Texts of the interface in Czech: personal-loan family.

import type { MessageTable } from "../types";

export const personalLoansTexts: MessageTable = {
  "personalLoans.title": "Osobní úvěry",
  "personalLoans.add": "Přidat osobní úvěr",
  "personalLoans.edit": "Upravit osobní úvěr",
  "personalLoans.delete": "Odstranit osobní úvěr",
  "personalLoans.confirmDelete": "Odstranit tento osobní úvěr?",
  "personalLoans.empty": "Zatím žádné osobní úvěry.",
};
