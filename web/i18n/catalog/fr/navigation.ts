// Texts of the interface in French: section navigation.

import type { MessageTable } from "../types";

export const navigationTexts: MessageTable = {
  "navigation.sections": "Navigation entre les sections",
  "navigation.collapse": "Réduire la navigation",
  "navigation.expand": "Développer la navigation",
};
