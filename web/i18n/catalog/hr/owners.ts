// Texts of the interface in Croatian: owners and their dialog.

import type { MessageTable } from "../types";

export const ownersTexts: MessageTable = {
  "owners.ownerPrefix": "Vlasnik:",
  "owners.confirmDelete": "Izbrisati ovog vlasnika?",
  "owners.dialogTitle": "Vlasnik",
  "owners.general": "Opći podaci",
  "owners.generalSummary": "Identitet, vrsta i slika",
  "owners.location": "Lokacija",
  "owners.locationSummary": "Adresa i zemlja",
  "owners.details": "Pojedinosti",
  "owners.detailsSummary": "Bilješke",
  "owners.name": "Ime",
  "owners.description": "Opis",
  "owners.type": "Vrsta",
  "owners.individual": "Fizička osoba",
  "owners.company": "Društvo",
  "owners.image": "Reprezentativna slika",
  "owners.chooseImage": "Odaberi sliku",
  "owners.address": "Adresa",
  "owners.country": "Zemlja",
  "owners.notes": "Bilješke",
  "owners.add": "Dodaj vlasnika",
  "owners.edit": "Uredi vlasnika",
  "owners.delete": "Izbriši vlasnika",
  "owners.primary": "Glavni vlasnik",
  "owners.makePrimary": "Postavi kao glavnog vlasnika",
  "owners.empty": "Još nema vlasnika.",
  "owners.cannotDeletePrimary": "Prije brisanja ovog vlasnika odaberite drugog glavnog vlasnika.",
};
