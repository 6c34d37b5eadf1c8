// Texts of the interface in Italian: personal-loan family.

import type { MessageTable } from "../types";

export const personalLoansTexts: MessageTable = {
  "personalLoans.title": "Prestiti personali",
  "personalLoans.add": "Aggiungi prestito personale",
  "personalLoans.edit": "Modifica prestito personale",
  "personalLoans.delete": "Elimina prestito personale",
  "personalLoans.confirmDelete": "Eliminare questo prestito personale?",
  "personalLoans.empty": "Ancora nessun prestito personale.",
};
