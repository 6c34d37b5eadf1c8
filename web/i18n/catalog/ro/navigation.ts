// Texts of the interface in Romanian: section navigation.

import type { MessageTable } from "../types";

export const navigationTexts: MessageTable = {
  "navigation.sections": "Navigare între secțiuni",
  "navigation.collapse": "Restrângeți navigarea",
  "navigation.expand": "Extindeți navigarea",
};
