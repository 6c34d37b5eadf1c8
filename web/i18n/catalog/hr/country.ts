// Texts of the interface in Croatian: country picker.

import type { MessageTable } from "../types";

export const countryTexts: MessageTable = {
  "country.searchPlaceholder": "Pretraži zemlje",
  "country.noResults": "Nijedna zemlja ne odgovara ovom pretraživanju.",
};
