// Texts of the interface in Lithuanian: currency picker.

import type { MessageTable } from "../types";

export const currencyTexts: MessageTable = {
  "currency.searchPlaceholder": "Ieškoti valiutų",
  "currency.noResults": "Šios paieškos neatitinka jokia valiuta.",
};
