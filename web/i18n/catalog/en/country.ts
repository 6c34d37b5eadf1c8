// Texts of the interface in English: country picker.

import type { MessageTable } from "../types";

export const countryTexts: MessageTable = {
  "country.searchPlaceholder": "Search countries",
  "country.noResults": "No country matches this search.",
};
