// Texts of the interface in Dutch: country picker.

import type { MessageTable } from "../types";

export const countryTexts: MessageTable = {
  "country.searchPlaceholder": "Landen zoeken",
  "country.noResults": "Geen land komt overeen met deze zoekopdracht.",
};
