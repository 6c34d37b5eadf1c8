// Texts of the interface in Romanian: image selection hints.

import type { MessageTable } from "../types";

export const fileInteractionTexts: MessageTable = {
  "fileInteraction.imageSelectSquare": "Alegeți o imagine de pe dispozitiv. Dimensiune maximă: 500 × 500.",
  "fileInteraction.imageSelectFullHd": "Alegeți o imagine de pe dispozitiv. Va fi redusă automat la cel mult Full HD.",
};
