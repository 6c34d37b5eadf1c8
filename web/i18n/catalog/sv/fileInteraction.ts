// Texts of the interface in Swedish: image selection hints.

import type { MessageTable } from "../types";

export const fileInteractionTexts: MessageTable = {
  "fileInteraction.imageSelectSquare": "Välj en bild på din enhet. Maximal storlek: 500 × 500.",
  "fileInteraction.imageSelectFullHd": "Välj en bild på din enhet. Den förminskas automatiskt till högst Full HD.",
};
