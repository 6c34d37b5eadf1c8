// Texts of the interface in English: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Your wealth, on your device",
};
