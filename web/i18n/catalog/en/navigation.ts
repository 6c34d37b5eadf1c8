// Texts of the interface in English: section navigation.

import type { MessageTable } from "../types";

export const navigationTexts: MessageTable = {
  "navigation.sections": "Section navigation",
  "navigation.collapse": "Collapse navigation",
  "navigation.expand": "Expand navigation",
};
