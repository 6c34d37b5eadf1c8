// Texts of the interface in Italian: currency picker.

import type { MessageTable } from "../types";

export const currencyTexts: MessageTable = {
  "currency.searchPlaceholder": "Cerca valute",
  "currency.noResults": "Nessuna valuta corrisponde a questa ricerca.",
};
