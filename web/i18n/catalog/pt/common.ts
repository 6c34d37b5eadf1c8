// Texts of the interface in Portuguese: shared buttons and words.

import type { MessageTable } from "../types";

export const commonTexts: MessageTable = {
  "common.cannotDeleteTitle": "Não é possível eliminar",
  "common.cancel": "Cancelar",
  "common.confirmDelete": "Eliminar este elemento?",
  "common.confirmDeleteTitle": "Confirmar eliminação",
  "common.delete": "Eliminar",
  "common.close": "Fechar",
  "common.save": "Aplicar",
  "common.language": "Idioma",
  "common.noRecentFiles": "Nenhum ficheiro recente",
  "common.notAvailable": "N/D",
};
