// Texts of the interface in Czech: country picker.

import type { MessageTable } from "../types";

export const countryTexts: MessageTable = {
  "country.searchPlaceholder": "Hledat země",
  "country.noResults": "Tomuto hledání neodpovídá žádná země.",
};
