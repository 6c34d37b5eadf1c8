// Texts of the interface in Danish: main view tabs.

import type { MessageTable } from "../types";

export const mainTabsTexts: MessageTable = {
  "mainTabs.label": "Hovedvisning",
  "mainTabs.situation": "Overblik",
  "mainTabs.content": "Portefølje",
  "mainTabs.analysis": "Analyser",
  "mainTabs.passiveIncome": "Passiv indkomst",
  "mainTabs.objectives": "Mål",
};
