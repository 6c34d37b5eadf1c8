// Texts of the interface in Portuguese: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "O seu património, no seu dispositivo",
};
