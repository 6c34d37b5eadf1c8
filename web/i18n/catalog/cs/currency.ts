// Texts of the interface in Czech: currency picker.

import type { MessageTable } from "../types";

export const currencyTexts: MessageTable = {
  "currency.searchPlaceholder": "Hledat měny",
  "currency.noResults": "Tomuto hledání neodpovídá žádná měna.",
};
