// Texts of the interface in Czech: new-liability commands.

import type { MessageTable } from "../types";

export const liabilitiesTexts: MessageTable = {
  "liabilities.new": "Nový závazek",
  "liabilities.addNew": "Přidat nový závazek",
};
