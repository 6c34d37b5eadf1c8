// Texts of the interface in Swedish: currency picker.

import type { MessageTable } from "../types";

export const currencyTexts: MessageTable = {
  "currency.searchPlaceholder": "Sök valutor",
  "currency.noResults": "Ingen valuta matchar sökningen.",
};
