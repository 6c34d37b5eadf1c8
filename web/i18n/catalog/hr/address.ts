// Texts of the interface in Croatian: address assistance and map.

import type { MessageTable } from "../types";

export const addressTexts: MessageTable = {
  "address.idle": "Počnite upisivati adresu za prikaz prijedloga.",
  "address.searching": "Traženje prijedloga...",
  "address.ready": "Odaberite odgovarajuću adresu među prijedlozima.",
  "address.empty": "Nije pronađen nijedan prijedlog. Možete zadržati unesenu adresu.",
  "address.unavailable": "Pomoć pri unosu adrese nije dostupna izvan mreže ili usluga nije dostupna.",
  "address.mapTitle": "Karta adrese nekretnine",
};
