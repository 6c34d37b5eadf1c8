// Texts of the interface in Croatian: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Vaša imovina, na Vašem uređaju",
};
