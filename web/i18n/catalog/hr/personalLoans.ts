// Texts of the interface in Croatian: personal-loan family.

import type { MessageTable } from "../types";

export const personalLoansTexts: MessageTable = {
  "personalLoans.title": "Osobni krediti",
  "personalLoans.add": "Dodaj osobni kredit",
  "personalLoans.edit": "Uredi osobni kredit",
  "personalLoans.delete": "Izbriši osobni kredit",
  "personalLoans.confirmDelete": "Izbrisati ovaj osobni kredit?",
  "personalLoans.empty": "Još nema osobnih kredita.",
};
