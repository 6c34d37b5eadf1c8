// Texts of the interface in Portuguese: currency picker.

import type { MessageTable } from "../types";

export const currencyTexts: MessageTable = {
  "currency.searchPlaceholder": "Pesquisar moedas",
  "currency.noResults": "Nenhuma moeda corresponde a esta pesquisa.",
};
