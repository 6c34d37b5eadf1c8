// Texts of the interface in Polish: main view tabs.

import type { MessageTable } from "../types";

export const mainTabsTexts: MessageTable = {
  "mainTabs.label": "Widok główny",
  "mainTabs.situation": "Sytuacja",
  "mainTabs.content": "Portfel",
  "mainTabs.analysis": "Analizy",
  "mainTabs.passiveIncome": "Dochód pasywny",
  "mainTabs.objectives": "Cele",
};
