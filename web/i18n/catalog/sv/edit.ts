// Texts of the interface in Swedish: undo.

import type { MessageTable } from "../types";

export const editTexts: MessageTable = {
  "edit.undo": "Ångra",
};
