// Texts of the interface in Croatian: main view tabs.

import type { MessageTable } from "../types";

export const mainTabsTexts: MessageTable = {
  "mainTabs.label": "Glavni prikaz",
  "mainTabs.situation": "Stanje",
  "mainTabs.content": "Portfelj",
  "mainTabs.analysis": "Analize",
  "mainTabs.passiveIncome": "Pasivni prihod",
  "mainTabs.objectives": "Ciljevi",
};
