// Texts of the interface in Spanish: address assistance and map.

import type { MessageTable } from "../types";

export const addressTexts: MessageTable = {
  "address.idle": "Empiece a escribir una dirección para ver sugerencias.",
  "address.searching": "Buscando sugerencias...",
  "address.ready": "Elija la dirección correspondiente entre las sugerencias.",
  "address.empty": "No se ha encontrado ninguna sugerencia. Puede conservar la dirección introducida.",
  "address.unavailable": "Asistencia de direcciones no disponible sin conexión o servicio inaccesible.",
  "address.mapTitle": "Mapa de la dirección del inmueble",
};
