// Texts of the interface in Romanian: new-liability commands.

import type { MessageTable } from "../types";

export const liabilitiesTexts: MessageTable = {
  "liabilities.new": "Datorie nouă",
  "liabilities.addNew": "Adăugați o datorie nouă",
};
