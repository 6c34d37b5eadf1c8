// Texts of the interface in Swedish: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Din förmögenhet, på din enhet",
};
