// Texts of the interface in Danish: image selection hints.

import type { MessageTable } from "../types";

export const fileInteractionTexts: MessageTable = {
  "fileInteraction.imageSelectSquare": "Vælg et billede på din enhed. Maksimal størrelse: 500 × 500.",
  "fileInteraction.imageSelectFullHd": "Vælg et billede på din enhed. Det formindskes automatisk til højst Full HD.",
};
