// Texts of the interface in Portuguese: country picker.

import type { MessageTable } from "../types";

export const countryTexts: MessageTable = {
  "country.searchPlaceholder": "Pesquisar países",
  "country.noResults": "Nenhum país corresponde a esta pesquisa.",
};
