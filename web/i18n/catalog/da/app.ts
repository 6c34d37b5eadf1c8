// Texts of the interface in Danish: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Din formue, på din enhed",
};
