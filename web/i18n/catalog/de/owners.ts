// Texts of the interface in German: owners and their dialog.

import type { MessageTable } from "../types";

export const ownersTexts: MessageTable = {
  "owners.ownerPrefix": "Eigentümer:",
  "owners.confirmDelete": "Diesen Eigentümer löschen?",
  "owners.dialogTitle": "Eigentümer",
  "owners.general": "Allgemeine Angaben",
  "owners.generalSummary": "Identität, Art und Bild",
  "owners.location": "Standort",
  "owners.locationSummary": "Adresse und Land",
  "owners.details": "Details",
  "owners.detailsSummary": "Notizen",
  "owners.name": "Name",
  "owners.description": "Beschreibung",
  "owners.type": "Art",
  "owners.individual": "Privatperson",
  "owners.company": "Unternehmen",
  "owners.image": "Repräsentatives Bild",
  "owners.chooseImage": "Bild auswählen",
  "owners.address": "Adresse",
  "owners.country": "Land",
  "owners.notes": "Notizen",
  "owners.add": "Eigentümer hinzufügen",
  "owners.edit": "Eigentümer bearbeiten",
  "owners.delete": "Eigentümer löschen",
  "owners.primary": "Haupteigentümer",
  "owners.makePrimary": "Als Haupteigentümer festlegen",
  "owners.empty": "Noch keine Eigentümer.",
  "owners.cannotDeletePrimary": "Wählen Sie einen anderen Haupteigentümer, bevor Sie diesen Eigentümer löschen.",
};
