// Texts of the interface in Spanish: narrow-screen layout.

import type { MessageTable } from "../types";

export const mobileTexts: MessageTable = {
  "mobile.menu": "Menú",
  "mobile.back": "Atrás",
  "mobile.primaryActions": "Acciones principales",
  "mobile.fileActions": "Archivo",
  "mobile.portfolioActions": "Cartera",
  "mobile.passiveIncomeShort": "Ingresos",
  "mobile.more": "Más",
  "mobile.backDiscardChanges": "¿Descartar los cambios de este formulario?",
  "mobile.updatedFromProvider": "Actualizado desde {provider}",
};
