// Texts of the interface in German: section navigation.

import type { MessageTable } from "../types";

export const navigationTexts: MessageTable = {
  "navigation.sections": "Abschnittsnavigation",
  "navigation.collapse": "Navigation einklappen",
  "navigation.expand": "Navigation ausklappen",
};
