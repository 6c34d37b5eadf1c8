// Texts of the interface in Portuguese: undo.

import type { MessageTable } from "../types";

export const editTexts: MessageTable = {
  "edit.undo": "Anular",
};
