// Texts of the interface in Polish: currency picker.

import type { MessageTable } from "../types";

export const currencyTexts: MessageTable = {
  "currency.searchPlaceholder": "Szukaj walut",
  "currency.noResults": "Żadna waluta nie pasuje do tego wyszukiwania.",
};
