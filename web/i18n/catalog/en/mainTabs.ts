// Texts of the interface in English: main view tabs.

import type { MessageTable } from "../types";

export const mainTabsTexts: MessageTable = {
  "mainTabs.label": "Main view",
  "mainTabs.situation": "Situation",
  "mainTabs.content": "Portfolio",
  "mainTabs.analysis": "Analyses",
  "mainTabs.passiveIncome": "Passive income",
  "mainTabs.objectives": "Goals",
};
