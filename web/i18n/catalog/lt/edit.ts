// Texts of the interface in Lithuanian: undo.

import type { MessageTable } from "../types";

export const editTexts: MessageTable = {
  "edit.undo": "Anuliuoti",
};
