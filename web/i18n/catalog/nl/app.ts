// Texts of the interface in Dutch: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Uw vermogen, op uw apparaat",
};
