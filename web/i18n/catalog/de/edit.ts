// Texts of the interface in German: undo.

import type { MessageTable } from "../types";

export const editTexts: MessageTable = {
  "edit.undo": "Rückgängig",
};
