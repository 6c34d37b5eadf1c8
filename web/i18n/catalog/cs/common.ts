// Texts of the interface in Czech: shared buttons and words.

import type { MessageTable } from "../types";

export const commonTexts: MessageTable = {
  "common.cannotDeleteTitle": "Nelze odstranit",
  "common.cancel": "Zrušit",
  "common.confirmDelete": "Odstranit tuto položku?",
  "common.confirmDeleteTitle": "Potvrdit odstranění",
  "common.delete": "Odstranit",
  "common.close": "Zavřít",
  "common.save": "Použít",
  "common.language": "Jazyk",
  "common.noRecentFiles": "Žádné nedávné soubory",
  "common.notAvailable": "N/A",
};
