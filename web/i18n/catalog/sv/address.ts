// Texts of the interface in Swedish: address assistance and map.

import type { MessageTable } from "../types";

export const addressTexts: MessageTable = {
  "address.idle": "Börja skriva en adress för att visa förslag.",
  "address.searching": "Söker förslag...",
  "address.ready": "Välj den matchande adressen bland förslagen.",
  "address.empty": "Inga förslag hittades. Du kan behålla adressen du angav.",
  "address.unavailable": "Adresshjälpen är inte tillgänglig offline eller så går tjänsten inte att nå.",
  "address.mapTitle": "Karta över fastighetens adress",
};
