// Texts of the interface in Dutch: undo.

import type { MessageTable } from "../types";

export const editTexts: MessageTable = {
  "edit.undo": "Ongedaan maken",
};
