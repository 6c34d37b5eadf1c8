// Texts of the interface in Romanian: owners and their dialog.

import type { MessageTable } from "../types";

export const ownersTexts: MessageTable = {
  "owners.ownerPrefix": "Proprietar:",
  "owners.confirmDelete": "Ștergeți acest proprietar?",
  "owners.dialogTitle": "Proprietar",
  "owners.general": "Informații generale",
  "owners.generalSummary": "Identitate, tip și imagine",
  "owners.location": "Locație",
  "owners.locationSummary": "Adresă și țară",
  "owners.details": "Detalii",
  "owners.detailsSummary": "Note",
  "owners.name": "Nume",
  "owners.description": "Descriere",
  "owners.type": "Tip",
  "owners.individual": "Persoană fizică",
  "owners.company": "Societate",
  "owners.image": "Imagine reprezentativă",
  "owners.chooseImage": "Alegeți o imagine",
  "owners.address": "Adresă",
  "owners.country": "Țară",
  "owners.notes": "Note",
  "owners.add": "Adăugați proprietar",
  "owners.edit": "Editați proprietarul",
  "owners.delete": "Ștergeți proprietarul",
  "owners.primary": "Proprietar principal",
  "owners.makePrimary": "Setați ca proprietar principal",
  "owners.empty": "Încă nu există proprietari.",
  "owners.cannotDeletePrimary": "Alegeți alt proprietar principal înainte de a șterge acest proprietar.",
};
