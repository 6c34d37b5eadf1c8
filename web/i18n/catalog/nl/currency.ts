// Texts of the interface in Dutch: currency picker.

import type { MessageTable } from "../types";

export const currencyTexts: MessageTable = {
  "currency.searchPlaceholder": "Valuta’s zoeken",
  "currency.noResults": "Geen valuta komt overeen met deze zoekopdracht.",
};
