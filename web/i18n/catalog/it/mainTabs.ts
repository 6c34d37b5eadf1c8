// Texts of the interface in Italian: main view tabs.

import type { MessageTable } from "../types";

export const mainTabsTexts: MessageTable = {
  "mainTabs.label": "Vista principale",
  "mainTabs.situation": "Situazione",
  "mainTabs.content": "Portafoglio",
  "mainTabs.analysis": "Analisi",
  "mainTabs.passiveIncome": "Reddito passivo",
  "mainTabs.objectives": "Obiettivi",
};
