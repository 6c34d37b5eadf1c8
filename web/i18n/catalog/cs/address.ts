// Texts of the interface in Czech: address assistance and map.

import type { MessageTable } from "../types";

export const addressTexts: MessageTable = {
  "address.idle": "Začněte psát adresu a zobrazí se návrhy.",
  "address.searching": "Hledání návrhů...",
  "address.ready": "Vyberte odpovídající adresu z návrhů.",
  "address.empty": "Nebyl nalezen žádný návrh. Zadanou adresu můžete ponechat.",
  "address.unavailable": "Pomoc s adresou není offline k dispozici nebo je služba nedostupná.",
  "address.mapTitle": "Mapa adresy nemovitosti",
};
