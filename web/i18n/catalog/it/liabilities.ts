// Texts of the interface in Italian: new-liability commands.

import type { MessageTable } from "../types";

export const liabilitiesTexts: MessageTable = {
  "liabilities.new": "Nuova passività",
  "liabilities.addNew": "Aggiungi una nuova passività",
};
