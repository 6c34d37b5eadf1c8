// Texts of the interface in Czech: section navigation.

import type { MessageTable } from "../types";

export const navigationTexts: MessageTable = {
  "navigation.sections": "Navigace v oddílech",
  "navigation.collapse": "Sbalit navigaci",
  "navigation.expand": "Rozbalit navigaci",
};
