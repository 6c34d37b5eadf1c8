// Texts of the interface in Spanish: removing an element from the history.

import type { MessageTable } from "../types";

export const historyTexts: MessageTable = {
  "history.deleteAsset": "Eliminar también el activo del historial",
  "history.deleteLiability": "Eliminar también el pasivo del historial",
};
