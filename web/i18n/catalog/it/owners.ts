// Texts of the interface in Italian: owners and their dialog.

import type { MessageTable } from "../types";

export const ownersTexts: MessageTable = {
  "owners.ownerPrefix": "Titolare:",
  "owners.confirmDelete": "Eliminare questo titolare?",
  "owners.dialogTitle": "Titolare",
  "owners.general": "Informazioni generali",
  "owners.generalSummary": "Identità, tipo e immagine",
  "owners.location": "Ubicazione",
  "owners.locationSummary": "Indirizzo e paese",
  "owners.details": "Dettagli",
  "owners.detailsSummary": "Note",
  "owners.name": "Nome",
  "owners.description": "Descrizione",
  "owners.type": "Tipo",
  "owners.individual": "Persona fisica",
  "owners.company": "Società",
  "owners.image": "Immagine rappresentativa",
  "owners.chooseImage": "Scegli un’immagine",
  "owners.address": "Indirizzo",
  "owners.country": "Paese",
  "owners.notes": "Note",
  "owners.add": "Aggiungi titolare",
  "owners.edit": "Modifica titolare",
  "owners.delete": "Elimina titolare",
  "owners.primary": "Titolare principale",
  "owners.makePrimary": "Imposta come titolare principale",
  "owners.empty": "Ancora nessun titolare.",
  "owners.cannotDeletePrimary": "Scegli un altro titolare principale prima di eliminare questo titolare.",
};
