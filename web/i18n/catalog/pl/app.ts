// Texts of the interface in Polish: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Twój majątek na Twoim urządzeniu",
};
