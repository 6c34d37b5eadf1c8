// Texts of the interface in Spanish: section navigation.

import type { MessageTable } from "../types";

export const navigationTexts: MessageTable = {
  "navigation.sections": "Navegación por secciones",
  "navigation.collapse": "Contraer la navegación",
  "navigation.expand": "Expandir la navegación",
};
