// Texts of the interface in German: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Ihr Vermögen, auf Ihrem Gerät",
};
