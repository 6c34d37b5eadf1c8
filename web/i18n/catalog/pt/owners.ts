// Texts of the interface in Portuguese: owners and their dialog.

import type { MessageTable } from "../types";

export const ownersTexts: MessageTable = {
  "owners.ownerPrefix": "Titular:",
  "owners.confirmDelete": "Eliminar este titular?",
  "owners.dialogTitle": "Titular",
  "owners.general": "Informações gerais",
  "owners.generalSummary": "Identidade, tipo e imagem",
  "owners.location": "Localização",
  "owners.locationSummary": "Morada e país",
  "owners.details": "Detalhes",
  "owners.detailsSummary": "Notas",
  "owners.name": "Nome",
  "owners.description": "Descrição",
  "owners.type": "Tipo",
  "owners.individual": "Pessoa singular",
  "owners.company": "Sociedade",
  "owners.image": "Imagem representativa",
  "owners.chooseImage": "Escolher uma imagem",
  "owners.address": "Morada",
  "owners.country": "País",
  "owners.notes": "Notas",
  "owners.add": "Adicionar titular",
  "owners.edit": "Editar titular",
  "owners.delete": "Eliminar titular",
  "owners.primary": "Titular principal",
  "owners.makePrimary": "Definir como titular principal",
  "owners.empty": "Ainda não há titulares.",
  "owners.cannotDeletePrimary": "Escolha outro titular principal antes de eliminar este titular.",
};
