// Texts of the interface in Dutch: owners and their dialog.

import type { MessageTable } from "../types";

export const ownersTexts: MessageTable = {
  "owners.ownerPrefix": "Eigenaar:",
  "owners.confirmDelete": "Deze eigenaar verwijderen?",
  "owners.dialogTitle": "Eigenaar",
  "owners.general": "Algemene gegevens",
  "owners.generalSummary": "Identiteit, soort en afbeelding",
  "owners.location": "Locatie",
  "owners.locationSummary": "Adres en land",
  "owners.details": "Details",
  "owners.detailsSummary": "Notities",
  "owners.name": "Naam",
  "owners.description": "Beschrijving",
  "owners.type": "Soort",
  "owners.individual": "Natuurlijk persoon",
  "owners.company": "Vennootschap",
  "owners.image": "Representatieve afbeelding",
  "owners.chooseImage": "Afbeelding kiezen",
  "owners.address": "Adres",
  "owners.country": "Land",
  "owners.notes": "Notities",
  "owners.add": "Eigenaar toevoegen",
  "owners.edit": "Eigenaar bewerken",
  "owners.delete": "Eigenaar verwijderen",
  "owners.primary": "Hoofdeigenaar",
  "owners.makePrimary": "Instellen als hoofdeigenaar",
  "owners.empty": "Nog geen eigenaren.",
  "owners.cannotDeletePrimary": "Kies een andere hoofdeigenaar voordat u deze eigenaar verwijdert.",
};
