// Texts of the interface in Polish: owners and their dialog.

import type { MessageTable } from "../types";

export const ownersTexts: MessageTable = {
  "owners.ownerPrefix": "Właściciel:",
  "owners.confirmDelete": "Usunąć tego właściciela?",
  "owners.dialogTitle": "Właściciel",
  "owners.general": "Informacje ogólne",
  "owners.generalSummary": "Tożsamość, rodzaj i obraz",
  "owners.location": "Lokalizacja",
  "owners.locationSummary": "Adres i kraj",
  "owners.details": "Szczegóły",
  "owners.detailsSummary": "Notatki",
  "owners.name": "Nazwa",
  "owners.description": "Opis",
  "owners.type": "Rodzaj",
  "owners.individual": "Osoba fizyczna",
  "owners.company": "Spółka",
  "owners.image": "Obraz reprezentatywny",
  "owners.chooseImage": "Wybierz obraz",
  "owners.address": "Adres",
  "owners.country": "Kraj",
  "owners.notes": "Notatki",
  "owners.add": "Dodaj właściciela",
  "owners.edit": "Edytuj właściciela",
  "owners.delete": "Usuń właściciela",
  "owners.primary": "Główny właściciel",
  "owners.makePrimary": "Ustaw jako głównego właściciela",
  "owners.empty": "Brak jeszcze właścicieli.",
  "owners.cannotDeletePrimary": "Przed usunięciem tego właściciela wybierz innego głównego właściciela.",
};
