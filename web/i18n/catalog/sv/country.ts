// Texts of the interface in Swedish: country picker.

import type { MessageTable } from "../types";

export const countryTexts: MessageTable = {
  "country.searchPlaceholder": "Sök länder",
  "country.noResults": "Inget land matchar sökningen.",
};
