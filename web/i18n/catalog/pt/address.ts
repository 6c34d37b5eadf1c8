// Texts of the interface in Portuguese: address assistance and map.

import type { MessageTable } from "../types";

export const addressTexts: MessageTable = {
  "address.idle": "Comece a escrever uma morada para ver sugestões.",
  "address.searching": "A procurar sugestões...",
  "address.ready": "Escolha a morada correspondente entre as sugestões.",
  "address.empty": "Nenhuma sugestão encontrada. Pode manter a morada introduzida.",
  "address.unavailable": "Assistência de moradas indisponível offline ou serviço inacessível.",
  "address.mapTitle": "Mapa da morada do imóvel",
};
