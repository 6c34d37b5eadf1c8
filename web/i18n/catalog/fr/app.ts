// Texts of the interface in French: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Votre patrimoine, sur votre appareil",
};
