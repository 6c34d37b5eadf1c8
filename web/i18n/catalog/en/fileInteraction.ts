// Texts of the interface in English: image selection hints.

import type { MessageTable } from "../types";

export const fileInteractionTexts: MessageTable = {
  "fileInteraction.imageSelectSquare": "Choose an image on your device. Maximum size: 500 × 500.",
  "fileInteraction.imageSelectFullHd": "Choose an image on your device. It will be reduced automatically to Full HD maximum.",
};
