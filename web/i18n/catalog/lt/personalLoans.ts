// Texts of the interface in Lithuanian: personal-loan family.

import type { MessageTable } from "../types";

export const personalLoansTexts: MessageTable = {
  "personalLoans.title": "Asmeninės paskolos",
  "personalLoans.add": "Pridėti asmeninę paskolą",
  "personalLoans.edit": "Redaguoti asmeninę paskolą",
  "personalLoans.delete": "Ištrinti asmeninę paskolą",
  "personalLoans.confirmDelete": "Ištrinti šią asmeninę paskolą?",
  "personalLoans.empty": "Asmeninių paskolų dar nėra.",
};
