// Texts of the interface in French: removing an element from the history.

import type { MessageTable } from "../types";

export const historyTexts: MessageTable = {
  "history.deleteAsset": "Supprimer aussi l’actif de l’historique",
  "history.deleteLiability": "Supprimer aussi le passif de l’historique",
};
