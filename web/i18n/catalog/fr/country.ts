// Texts of the interface in French: country picker.

import type { MessageTable } from "../types";

export const countryTexts: MessageTable = {
  "country.searchPlaceholder": "Rechercher un pays",
  "country.noResults": "Aucun pays ne correspond à cette recherche.",
};
