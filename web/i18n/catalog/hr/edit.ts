// Texts of the interface in Croatian: undo.

import type { MessageTable } from "../types";

export const editTexts: MessageTable = {
  "edit.undo": "Poništi",
};
