// Texts of the interface in Croatian: image selection hints.

import type { MessageTable } from "../types";

export const fileInteractionTexts: MessageTable = {
  "fileInteraction.imageSelectSquare": "Odaberite sliku na svojem uređaju. Najveća veličina: 500 × 500.",
  "fileInteraction.imageSelectFullHd": "Odaberite sliku na svojem uređaju. Automatski će se smanjiti na najviše Full HD.",
};
