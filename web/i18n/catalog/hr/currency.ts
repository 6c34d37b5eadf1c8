// Texts of the interface in Croatian: currency picker.

import type { MessageTable } from "../types";

export const currencyTexts: MessageTable = {
  "currency.searchPlaceholder": "Pretraži valute",
  "currency.noResults": "Nijedna valuta ne odgovara ovom pretraživanju.",
};
