// Texts of the interface in Polish: address assistance and map.

import type { MessageTable } from "../types";

export const addressTexts: MessageTable = {
  "address.idle": "Zacznij wpisywać adres, aby zobaczyć podpowiedzi.",
  "address.searching": "Wyszukiwanie podpowiedzi...",
  "address.ready": "Wybierz pasujący adres z podpowiedzi.",
  "address.empty": "Nie znaleziono podpowiedzi. Możesz zachować wpisany adres.",
  "address.unavailable": "Pomoc we wpisywaniu adresu niedostępna offline lub usługa nieosiągalna.",
  "address.mapTitle": "Mapa adresu nieruchomości",
};
