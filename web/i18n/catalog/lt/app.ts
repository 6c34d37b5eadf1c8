// Texts of the interface in Lithuanian: application subtitle.

import type { MessageTable } from "../types";

export const appTexts: MessageTable = {
  "app.subtitle": "Jūsų turtas – jūsų įrenginyje",
};
