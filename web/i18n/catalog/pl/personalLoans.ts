// Texts of the interface in Polish: personal-loan family.

import type { MessageTable } from "../types";

export const personalLoansTexts: MessageTable = {
  "personalLoans.title": "Pożyczki osobiste",
  "personalLoans.add": "Dodaj pożyczkę osobistą",
  "personalLoans.edit": "Edytuj pożyczkę osobistą",
  "personalLoans.delete": "Usuń pożyczkę osobistą",
  "personalLoans.confirmDelete": "Usunąć tę pożyczkę osobistą?",
  "personalLoans.empty": "Brak jeszcze pożyczek osobistych.",
};
