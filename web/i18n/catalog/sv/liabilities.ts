// Texts of the interface in Swedish: new-liability commands.

import type { MessageTable } from "../types";

export const liabilitiesTexts: MessageTable = {
  "liabilities.new": "Ny skuld",
  "liabilities.addNew": "Lägg till en ny skuld",
};
