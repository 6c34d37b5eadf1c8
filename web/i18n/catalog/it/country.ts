// Texts of the interface in Italian: country picker.

import type { MessageTable } from "../types";

export const countryTexts: MessageTable = {
  "country.searchPlaceholder": "Cerca paesi",
  "country.noResults": "Nessun paese corrisponde a questa ricerca.",
};
