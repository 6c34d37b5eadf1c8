// Texts of the interface in Dutch: main view tabs.

import type { MessageTable } from "../types";

export const mainTabsTexts: MessageTable = {
  "mainTabs.label": "Hoofdweergave",
  "mainTabs.situation": "Situatie",
  "mainTabs.content": "Portefeuille",
  "mainTabs.analysis": "Analyses",
  "mainTabs.passiveIncome": "Passief inkomen",
  "mainTabs.objectives": "Doelen",
};
