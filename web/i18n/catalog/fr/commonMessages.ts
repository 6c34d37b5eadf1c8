// Texts of the interface in French: texts shared by several subsystems.

import type { MessageTable } from "../types";

export const commonMessages: MessageTable = {
  "common.noResults": "Aucun résultat",
};
