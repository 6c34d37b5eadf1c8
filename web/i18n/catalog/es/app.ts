// Texts of the interface in Spanish: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Su patrimonio, en su dispositivo",
};
