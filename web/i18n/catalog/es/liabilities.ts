// Texts of the interface in Spanish: new-liability commands.

import type { MessageTable } from "../types";

export const liabilitiesTexts: MessageTable = {
  "liabilities.new": "Nuevo pasivo",
  "liabilities.addNew": "Añadir un nuevo pasivo",
};
