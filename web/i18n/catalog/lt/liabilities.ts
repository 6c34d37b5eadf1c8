// Texts of the interface in Lithuanian: new-liability commands.

import type { MessageTable } from "../types";

export const liabilitiesTexts: MessageTable = {
  "liabilities.new": "Naujas įsipareigojimas",
  "liabilities.addNew": "Pridėti naują įsipareigojimą",
};
