// Texts of the interface in Dutch: section navigation.

import type { MessageTable } from "../types";

export const navigationTexts: MessageTable = {
  "navigation.sections": "Sectienavigatie",
  "navigation.collapse": "Navigatie samenvouwen",
  "navigation.expand": "Navigatie uitvouwen",
};
