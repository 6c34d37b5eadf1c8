// Texts of the interface in Spanish: country picker.

import type { MessageTable } from "../types";

export const countryTexts: MessageTable = {
  "country.searchPlaceholder": "Buscar países",
  "country.noResults": "Ningún país coincide con esta búsqueda.",
};
