// Texts of the interface in Polish: new-liability commands.

import type { MessageTable } from "../types";

export const liabilitiesTexts: MessageTable = {
  "liabilities.new": "Nowe zobowiązanie",
  "liabilities.addNew": "Dodaj nowe zobowiązanie",
};
