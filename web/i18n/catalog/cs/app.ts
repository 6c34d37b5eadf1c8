// Texts of the interface in Czech: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Váš majetek ve vašem zařízení",
};
