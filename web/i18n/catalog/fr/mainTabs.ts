// Texts of the interface in French: main view tabs.

import type { MessageTable } from "../types";

export const mainTabsTexts: MessageTable = {
  "mainTabs.label": "Vue principale",
  "mainTabs.situation": "Situation",
  "mainTabs.content": "Portefeuille",
  "mainTabs.analysis": "Analyses",
  "mainTabs.passiveIncome": "Revenus passifs",
  "mainTabs.objectives": "Objectifs",
};
