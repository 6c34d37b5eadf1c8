// Texts of the interface in Romanian: undo.

import type { MessageTable } from "../types";

export const editTexts: MessageTable = {
  "edit.undo": "Anulați acțiunea",
};
