// Texts of the interface in German: new-liability commands.

import type { MessageTable } from "../types";

export const liabilitiesTexts: MessageTable = {
  "liabilities.new": "Neue Verbindlichkeit",
  "liabilities.addNew": "Neue Verbindlichkeit hinzufügen",
};
