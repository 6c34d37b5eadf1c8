// Texts of the interface in Polish: country picker.

import type { MessageTable } from "../types";

export const countryTexts: MessageTable = {
  "country.searchPlaceholder": "Szukaj krajów",
  "country.noResults": "Żaden kraj nie pasuje do tego wyszukiwania.",
};
