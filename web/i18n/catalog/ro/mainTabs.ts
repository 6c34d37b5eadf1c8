// Texts of the interface in Romanian: main view tabs.

import type { MessageTable } from "../types";

export const mainTabsTexts: MessageTable = {
  "mainTabs.label": "Vizualizare principală",
  "mainTabs.situation": "Situație",
  "mainTabs.content": "Portofoliu",
  "mainTabs.analysis": "Analize",
  "mainTabs.passiveIncome": "Venit pasiv",
  "mainTabs.objectives": "Obiective",
};
