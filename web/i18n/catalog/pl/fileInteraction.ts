// Texts of the interface in Polish: image selection hints.

import type { MessageTable } from "../types";

export const fileInteractionTexts: MessageTable = {
  "fileInteraction.imageSelectSquare": "Wybierz obraz na swoim urządzeniu. Maksymalny rozmiar: 500 × 500.",
  "fileInteraction.imageSelectFullHd": "Wybierz obraz na swoim urządzeniu. Zostanie automatycznie zmniejszony maksymalnie do Full HD.",
};
