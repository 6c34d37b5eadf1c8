// Texts of the interface in Danish: new-liability commands.

import type { MessageTable } from "../types";

export const liabilitiesTexts: MessageTable = {
  "liabilities.new": "Ny gæld",
  "liabilities.addNew": "Tilføj ny gæld",
};
