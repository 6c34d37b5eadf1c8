// Texts of the interface in Romanian: shared buttons and words.

import type { MessageTable } from "../types";

export const commonTexts: MessageTable = {
  "common.cannotDeleteTitle": "Ștergerea nu este posibilă",
  "common.cancel": "Anulați",
  "common.confirmDelete": "Ștergeți acest element?",
  "common.confirmDeleteTitle": "Confirmați ștergerea",
  "common.delete": "Ștergeți",
  "common.close": "Închideți",
  "common.save": "Aplicați",
  "common.language": "Limbă",
  "common.noRecentFiles": "Niciun fișier recent",
  "common.notAvailable": "N/D",
};
