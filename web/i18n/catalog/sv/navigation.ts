// Texts of the interface in Swedish: section navigation.

import type { MessageTable } from "../types";

export const navigationTexts: MessageTable = {
  "navigation.sections": "Avsnittsnavigering",
  "navigation.collapse": "Fäll ihop navigeringen",
  "navigation.expand": "Fäll ut navigeringen",
};
