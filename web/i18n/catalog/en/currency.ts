// Texts of the interface in English: currency picker.

import type { MessageTable } from "../types";

export const currencyTexts: MessageTable = {
  "currency.searchPlaceholder": "Search currencies",
  "currency.noResults": "No currency matches this search.",
};
