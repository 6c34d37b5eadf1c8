// Texts of the interface in Czech: image selection hints.

import type { MessageTable } from "../types";

export const fileInteractionTexts: MessageTable = {
  "fileInteraction.imageSelectSquare": "Vyberte obrázek ve svém zařízení. Maximální velikost: 500 × 500.",
  "fileInteraction.imageSelectFullHd": "Vyberte obrázek ve svém zařízení. Automaticky se zmenší nejvýše na Full HD.",
};
