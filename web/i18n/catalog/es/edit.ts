// Texts of the interface in Spanish: undo.

import type { MessageTable } from "../types";

export const editTexts: MessageTable = {
  "edit.undo": "Deshacer",
};
