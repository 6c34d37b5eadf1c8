// Texts of the interface in Danish: currency picker.

import type { MessageTable } from "../types";

export const currencyTexts: MessageTable = {
  "currency.searchPlaceholder": "Søg efter valutaer",
  "currency.noResults": "Ingen valuta matcher søgningen.",
};
