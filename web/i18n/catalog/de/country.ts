// Texts of the interface in German: country picker.

import type { MessageTable } from "../types";

export const countryTexts: MessageTable = {
  "country.searchPlaceholder": "Länder durchsuchen",
  "country.noResults": "Kein Land entspricht dieser Suche.",
};
