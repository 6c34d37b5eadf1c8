// Texts of the interface in Dutch: personal-loan family.

import type { MessageTable } from "../types";

export const personalLoansTexts: MessageTable = {
  "personalLoans.title": "Persoonlijke leningen",
  "personalLoans.add": "Persoonlijke lening toevoegen",
  "personalLoans.edit": "Persoonlijke lening bewerken",
  "personalLoans.delete": "Persoonlijke lening verwijderen",
  "personalLoans.confirmDelete": "Deze persoonlijke lening verwijderen?",
  "personalLoans.empty": "Nog geen persoonlijke leningen.",
};
