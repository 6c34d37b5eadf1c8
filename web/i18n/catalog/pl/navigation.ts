// Texts of the interface in Polish: section navigation.

import type { MessageTable } from "../types";

export const navigationTexts: MessageTable = {
  "navigation.sections": "Nawigacja po sekcjach",
  "navigation.collapse": "Zwiń nawigację",
  "navigation.expand": "Rozwiń nawigację",
};
