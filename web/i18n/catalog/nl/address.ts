// Texts of the interface in Dutch: address assistance and map.

import type { MessageTable } from "../types";

export const addressTexts: MessageTable = {
  "address.idle": "Begin een adres te typen om suggesties te zien.",
  "address.searching": "Suggesties zoeken...",
  "address.ready": "Kies het juiste adres uit de suggesties.",
  "address.empty": "Geen suggestie gevonden. U kunt het ingevoerde adres behouden.",
  "address.unavailable": "Adreshulp niet beschikbaar offline of dienst onbereikbaar.",
  "address.mapTitle": "Kaart van het adres van het pand",
};
