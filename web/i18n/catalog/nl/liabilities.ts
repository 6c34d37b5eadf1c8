// Texts of the interface in Dutch: new-liability commands.

import type { MessageTable } from "../types";

export const liabilitiesTexts: MessageTable = {
  "liabilities.new": "Nieuwe schuld",
  "liabilities.addNew": "Nieuwe schuld toevoegen",
};
