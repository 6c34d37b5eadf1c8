// Texts of the interface in Romanian: country picker.

import type { MessageTable } from "../types";

export const countryTexts: MessageTable = {
  "country.searchPlaceholder": "Căutați țări",
  "country.noResults": "Nicio țară nu corespunde acestei căutări.",
};
