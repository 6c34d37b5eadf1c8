// Texts of the interface in Danish: removing an element from the history.

import type { MessageTable } from "../types";

export const historyTexts: MessageTable = {
  "history.deleteAsset": "Slet også aktivet fra historikken",
  "history.deleteLiability": "Slet også gælden fra historikken",
};
