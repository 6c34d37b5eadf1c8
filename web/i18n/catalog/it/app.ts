// Texts of the interface in Italian: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Il tuo patrimonio, sul tuo dispositivo",
};
