// Texts of the interface in French: new-liability commands.

import type { MessageTable } from "../types";

export const liabilitiesTexts: MessageTable = {
  "liabilities.new": "Nouveau passif",
  "liabilities.addNew": "Ajouter un nouveau passif",
};
