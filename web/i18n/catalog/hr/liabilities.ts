// Texts of the interface in Croatian: new-liability commands.

import type { MessageTable } from "../types";

export const liabilitiesTexts: MessageTable = {
  "liabilities.new": "Nova obveza",
  "liabilities.addNew": "Dodaj novu obvezu",
};
