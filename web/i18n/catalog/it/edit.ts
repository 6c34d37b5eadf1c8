// Texts of the interface in Italian: undo.

import type { MessageTable } from "../types";

export const editTexts: MessageTable = {
  "edit.undo": "Annulla",
};
