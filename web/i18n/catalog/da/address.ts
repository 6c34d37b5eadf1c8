// Texts of the interface in Danish: address assistance and map.

import type { MessageTable } from "../types";

export const addressTexts: MessageTable = {
  "address.idle": "Begynd at skrive en adresse for at se forslag.",
  "address.searching": "Søger efter forslag...",
  "address.ready": "Vælg den matchende adresse blandt forslagene.",
  "address.empty": "Ingen forslag fundet. Du kan beholde den adresse, du har indtastet.",
  "address.unavailable": "Adressehjælp er ikke tilgængelig offline, eller tjenesten kan ikke nås.",
  "address.mapTitle": "Kort over ejendommens adresse",
};
