// Texts of the interface in English: new-liability commands.

import type { MessageTable } from "../types";

export const liabilitiesTexts: MessageTable = {
  "liabilities.new": "New liability",
  "liabilities.addNew": "Add a new liability",
};
