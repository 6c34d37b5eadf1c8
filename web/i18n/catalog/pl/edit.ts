// Texts of the interface in Polish: undo.

import type { MessageTable } from "../types";

export const editTexts: MessageTable = {
  "edit.undo": "Cofnij",
};
