// Texts of the interface in Lithuanian: address assistance and map.

import type { MessageTable } from "../types";

export const addressTexts: MessageTable = {
  "address.idle": "Pradėkite vesti adresą, kad būtų rodomi pasiūlymai.",
  "address.searching": "Ieškoma pasiūlymų...",
  "address.ready": "Iš pasiūlymų pasirinkite tinkamą adresą.",
  "address.empty": "Pasiūlymų nerasta. Galite palikti įvestą adresą.",
  "address.unavailable": "Adreso pagalba neprieinama neprisijungus arba paslauga nepasiekiama.",
  "address.mapTitle": "Turto adreso žemėlapis",
};
