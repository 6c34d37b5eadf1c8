// Texts of the interface in Swedish: main view tabs.

import type { MessageTable } from "../types";

export const mainTabsTexts: MessageTable = {
  "mainTabs.label": "Huvudvy",
  "mainTabs.situation": "Översikt",
  "mainTabs.content": "Portfölj",
  "mainTabs.analysis": "Analyser",
  "mainTabs.passiveIncome": "Passiv inkomst",
  "mainTabs.objectives": "Mål",
};
