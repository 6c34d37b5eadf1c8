// Texts of the interface in Spanish: owners and their dialog.

import type { MessageTable } from "../types";

export const ownersTexts: MessageTable = {
  "owners.ownerPrefix": "Titular:",
  "owners.confirmDelete": "¿Eliminar este titular?",
  "owners.dialogTitle": "Titular",
  "owners.general": "Información general",
  "owners.generalSummary": "Identidad, tipo e imagen",
  "owners.location": "Ubicación",
  "owners.locationSummary": "Dirección y país",
  "owners.details": "Detalles",
  "owners.detailsSummary": "Notas",
  "owners.name": "Nombre",
  "owners.description": "Descripción",
  "owners.type": "Tipo",
  "owners.individual": "Persona física",
  "owners.company": "Sociedad",
  "owners.image": "Imagen representativa",
  "owners.chooseImage": "Elegir una imagen",
  "owners.address": "Dirección",
  "owners.country": "País",
  "owners.notes": "Notas",
  "owners.add": "Añadir titular",
  "owners.edit": "Editar titular",
  "owners.delete": "Eliminar titular",
  "owners.primary": "Titular principal",
  "owners.makePrimary": "Establecer como titular principal",
  "owners.empty": "Todavía no hay titulares.",
  "owners.cannotDeletePrimary": "Elija otro titular principal antes de eliminar este titular.",
};
