// Texts of the interface in Danish: owners and their dialog.

import type { MessageTable } from "../types";

export const ownersTexts: MessageTable = {
  "owners.ownerPrefix": "Ejer:",
  "owners.confirmDelete": "Vil du slette denne ejer?",
  "owners.dialogTitle": "Ejer",
  "owners.general": "Generelle oplysninger",
  "owners.generalSummary": "Identitet, type og billede",
  "owners.location": "Placering",
  "owners.locationSummary": "Adresse og land",
  "owners.details": "Detaljer",
  "owners.detailsSummary": "Noter",
  "owners.name": "Navn",
  "owners.description": "Beskrivelse",
  "owners.type": "Type",
  "owners.individual": "Privatperson",
  "owners.company": "Selskab",
  "owners.image": "Repræsentativt billede",
  "owners.chooseImage": "Vælg et billede",
  "owners.address": "Adresse",
  "owners.country": "Land",
  "owners.notes": "Noter",
  "owners.add": "Tilføj ejer",
  "owners.edit": "Rediger ejer",
  "owners.delete": "Slet ejer",
  "owners.primary": "Hovedejer",
  "owners.makePrimary": "Angiv som hovedejer",
  "owners.empty": "Ingen ejere endnu.",
  "owners.cannotDeletePrimary": "Vælg en anden hovedejer, før du sletter denne ejer.",
};
