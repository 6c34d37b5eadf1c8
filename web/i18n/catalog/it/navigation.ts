// Texts of the interface in Italian: section navigation.

import type { MessageTable } from "../types";

export const navigationTexts: MessageTable = {
  "navigation.sections": "Navigazione tra le sezioni",
  "navigation.collapse": "Comprimi la navigazione",
  "navigation.expand": "Espandi la navigazione",
};
