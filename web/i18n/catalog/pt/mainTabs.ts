// Texts of the interface in Portuguese: main view tabs.

import type { MessageTable } from "../types";

export const mainTabsTexts: MessageTable = {
  "mainTabs.label": "Vista principal",
  "mainTabs.situation": "Situação",
  "mainTabs.content": "Carteira",
  "mainTabs.analysis": "Análises",
  "mainTabs.passiveIncome": "Rendimento passivo",
  "mainTabs.objectives": "Objetivos",
};
