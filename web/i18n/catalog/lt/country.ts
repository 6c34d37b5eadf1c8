// Texts of the interface in Lithuanian: country picker.

import type { MessageTable } from "../types";

export const countryTexts: MessageTable = {
  "country.searchPlaceholder": "Ieškoti šalių",
  "country.noResults": "Šios paieškos neatitinka jokia šalis.",
};
