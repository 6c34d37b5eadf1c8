// Texts of the interface in Croatian: shared buttons and words.

import type { MessageTable } from "../types";

export const commonTexts: MessageTable = {
  "common.cannotDeleteTitle": "Brisanje nije moguće",
  "common.cancel": "Odustani",
  "common.confirmDelete": "Izbrisati ovu stavku?",
  "common.confirmDeleteTitle": "Potvrda brisanja",
  "common.delete": "Izbriši",
  "common.close": "Zatvori",
  "common.save": "Primijeni",
  "common.language": "Jezik",
  "common.noRecentFiles": "Nema nedavnih datoteka",
  "common.notAvailable": "N/D",
};
