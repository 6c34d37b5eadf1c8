// Texts of the interface in English: texts shared by several subsystems.

import type { MessageTable } from "../types";

export const commonMessages: MessageTable = {
  "common.noResults": "No results",
};
