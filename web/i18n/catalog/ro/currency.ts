// Texts of the interface in Romanian: currency picker.

import type { MessageTable } from "../types";

export const currencyTexts: MessageTable = {
  "currency.searchPlaceholder": "Căutați monede",
  "currency.noResults": "Nicio monedă nu corespunde acestei căutări.",
};
