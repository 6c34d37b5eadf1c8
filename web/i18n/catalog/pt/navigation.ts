// Texts of the interface in Portuguese: section navigation.

import type { MessageTable } from "../types";

export const navigationTexts: MessageTable = {
  "navigation.sections": "Navegação por secções",
  "navigation.collapse": "Recolher a navegação",
  "navigation.expand": "Expandir a navegação",
};
