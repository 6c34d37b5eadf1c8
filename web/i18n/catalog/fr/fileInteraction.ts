// Texts of the interface in French: image selection hints.

import type { MessageTable } from "../types";

export const fileInteractionTexts: MessageTable = {
  "fileInteraction.imageSelectSquare": "Choisissez une image sur votre appareil. Taille maximale : 500 × 500.",
  "fileInteraction.imageSelectFullHd": "Choisissez une image sur votre appareil. Elle sera automatiquement réduite au format Full HD maximum.",
};
