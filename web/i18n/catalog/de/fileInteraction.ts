// Texts of the interface in German: image selection hints.

import type { MessageTable } from "../types";

export const fileInteractionTexts: MessageTable = {
  "fileInteraction.imageSelectSquare": "Wählen Sie ein Bild auf Ihrem Gerät. Maximale Größe: 500 × 500.",
  "fileInteraction.imageSelectFullHd": "Wählen Sie ein Bild auf Ihrem Gerät. Es wird automatisch auf höchstens Full HD verkleinert.",
};
