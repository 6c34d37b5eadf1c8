// Texts of the interface in Spanish: currency picker.

import type { MessageTable } from "../types";

export const currencyTexts: MessageTable = {
  "currency.searchPlaceholder": "Buscar divisas",
  "currency.noResults": "Ninguna divisa coincide con esta búsqueda.",
};
