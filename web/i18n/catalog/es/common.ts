// Texts of the interface in Spanish: shared buttons and words.

import type { MessageTable } from "../types";

export const commonTexts: MessageTable = {
  "common.cannotDeleteTitle": "No se puede eliminar",
  "common.cancel": "Cancelar",
  "common.confirmDelete": "¿Eliminar este elemento?",
  "common.confirmDeleteTitle": "Confirmar eliminación",
  "common.delete": "Eliminar",
  "common.close": "Cerrar",
  "common.save": "Aplicar",
  "common.language": "Idioma",
  "common.noRecentFiles": "No hay archivos recientes",
  "common.notAvailable": "N/D",
};
