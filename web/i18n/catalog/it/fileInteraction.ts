// Texts of the interface in Italian: image selection hints.

import type { MessageTable } from "../types";

export const fileInteractionTexts: MessageTable = {
  "fileInteraction.imageSelectSquare": "Scegli un’immagine sul tuo dispositivo. Dimensione massima: 500 × 500.",
  "fileInteraction.imageSelectFullHd": "Scegli un’immagine sul tuo dispositivo. Verrà ridotta automaticamente al massimo al Full HD.",
};
