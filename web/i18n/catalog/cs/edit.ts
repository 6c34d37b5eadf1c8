// Texts of the interface in Czech: undo.

import type { MessageTable } from "../types";

export const editTexts: MessageTable = {
  "edit.undo": "Zpět",
};
