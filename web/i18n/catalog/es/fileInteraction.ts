// Texts of the interface in Spanish: image selection hints.

import type { MessageTable } from "../types";

export const fileInteractionTexts: MessageTable = {
  "fileInteraction.imageSelectSquare": "Elija una imagen de su dispositivo. Tamaño máximo: 500 × 500.",
  "fileInteraction.imageSelectFullHd": "Elija una imagen de su dispositivo. Se reducirá automáticamente a Full HD como máximo.",
};
