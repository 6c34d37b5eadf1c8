// Texts of the interface in Czech: main view tabs.

import type { MessageTable } from "../types";

export const mainTabsTexts: MessageTable = {
  "mainTabs.label": "Hlavní zobrazení",
  "mainTabs.situation": "Přehled",
  "mainTabs.content": "Portfolio",
  "mainTabs.analysis": "Analýzy",
  "mainTabs.passiveIncome": "Pasivní příjem",
  "mainTabs.objectives": "Cíle",
};
