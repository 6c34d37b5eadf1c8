// Texts of the interface in Danish: undo.

import type { MessageTable } from "../types";

export const editTexts: MessageTable = {
  "edit.undo": "Fortryd",
};
