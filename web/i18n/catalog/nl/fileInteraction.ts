// Texts of the interface in Dutch: image selection hints.

import type { MessageTable } from "../types";

export const fileInteractionTexts: MessageTable = {
  "fileInteraction.imageSelectSquare": "Kies een afbeelding op uw apparaat. Maximale grootte: 500 × 500.",
  "fileInteraction.imageSelectFullHd": "Kies een afbeelding op uw apparaat. Deze wordt automatisch verkleind tot maximaal Full HD.",
};
