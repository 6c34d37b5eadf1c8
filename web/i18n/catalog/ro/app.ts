// Texts of the interface in Romanian: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Averea dumneavoastră, pe dispozitivul dumneavoastră",
};
