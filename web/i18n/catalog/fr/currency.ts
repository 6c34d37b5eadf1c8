// Texts of the interface in French: currency picker.

import type { MessageTable } from "../types";

export const currencyTexts: MessageTable = {
  "currency.searchPlaceholder": "Rechercher une devise",
  "currency.noResults": "Aucune devise ne correspond à cette recherche.",
};
