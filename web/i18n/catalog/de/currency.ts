// Texts of the interface in German: currency picker.

import type { MessageTable } from "../types";

export const currencyTexts: MessageTable = {
  "currency.searchPlaceholder": "Währungen durchsuchen",
  "currency.noResults": "Keine Währung entspricht dieser Suche.",
};
