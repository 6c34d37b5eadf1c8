// Texts of the interface in Portuguese: new-liability commands.

import type { MessageTable } from "../types";

export const liabilitiesTexts: MessageTable = {
  "liabilities.new": "Novo passivo",
  "liabilities.addNew": "Adicionar um novo passivo",
};
