// Texts of the interface in Italian: address assistance and map.

import type { MessageTable } from "../types";

export const addressTexts: MessageTable = {
  "address.idle": "Inizia a digitare un indirizzo per vedere i suggerimenti.",
  "address.searching": "Ricerca dei suggerimenti...",
  "address.ready": "Scegli l’indirizzo corrispondente tra i suggerimenti.",
  "address.empty": "Nessun suggerimento trovato. Puoi mantenere l’indirizzo inserito.",
  "address.unavailable": "Assistenza indirizzi non disponibile offline o servizio non raggiungibile.",
  "address.mapTitle": "Mappa dell’indirizzo dell’immobile",
};
