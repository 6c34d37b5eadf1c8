// Texts of the interface in Lithuanian: image selection hints.

import type { MessageTable } from "../types";

export const fileInteractionTexts: MessageTable = {
  "fileInteraction.imageSelectSquare": "Pasirinkite paveikslėlį savo įrenginyje. Didžiausias dydis: 500 × 500.",
  "fileInteraction.imageSelectFullHd": "Pasirinkite paveikslėlį savo įrenginyje. Jis bus automatiškai sumažintas iki daugiausia Full HD.",
};
