// Texts of the interface in German: personal-loan family.

import type { MessageTable } from "../types";

export const personalLoansTexts: MessageTable = {
  "personalLoans.title": "Privatkredite",
  "personalLoans.add": "Privatkredit hinzufügen",
  "personalLoans.edit": "Privatkredit bearbeiten",
  "personalLoans.delete": "Privatkredit löschen",
  "personalLoans.confirmDelete": "Diesen Privatkredit löschen?",
  "personalLoans.empty": "Noch keine Privatkredite.",
};
