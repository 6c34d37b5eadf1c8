// Texts of the interface in Danish: country picker.

import type { MessageTable } from "../types";

export const countryTexts: MessageTable = {
  "country.searchPlaceholder": "Søg efter lande",
  "country.noResults": "Intet land matcher søgningen.",
};
