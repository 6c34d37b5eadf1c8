// Texts of the interface in Croatian: section navigation.

import type { MessageTable } from "../types";

export const navigationTexts: MessageTable = {
  "navigation.sections": "Navigacija po odjeljcima",
  "navigation.collapse": "Sažmi navigaciju",
  "navigation.expand": "Proširi navigaciju",
};
