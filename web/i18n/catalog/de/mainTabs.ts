// Texts of the interface in German: main view tabs.

import type { MessageTable } from "../types";

export const mainTabsTexts: MessageTable = {
  "mainTabs.label": "Hauptansicht",
  "mainTabs.situation": "Übersicht",
  "mainTabs.content": "Portfolio",
  "mainTabs.analysis": "Analysen",
  "mainTabs.passiveIncome": "Passives Einkommen",
  "mainTabs.objectives": "Ziele",
};
