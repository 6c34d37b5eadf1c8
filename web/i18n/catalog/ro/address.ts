// Texts of the interface in Romanian: address assistance and map.

import type { MessageTable } from "../types";

export const addressTexts: MessageTable = {
  "address.idle": "Începeți să tastați o adresă pentru a vedea sugestii.",
  "address.searching": "Se caută sugestii...",
  "address.ready": "Alegeți adresa potrivită din sugestii.",
  "address.empty": "Nu s-a găsit nicio sugestie. Puteți păstra adresa introdusă.",
  "address.unavailable": "Asistența pentru adrese nu este disponibilă offline sau serviciul nu poate fi accesat.",
  "address.mapTitle": "Harta adresei proprietății",
};
