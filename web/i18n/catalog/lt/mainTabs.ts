// Texts of the interface in Lithuanian: main view tabs.

import type { MessageTable } from "../types";

export const mainTabsTexts: MessageTable = {
  "mainTabs.label": "Pagrindinis rodinys",
  "mainTabs.situation": "Būklė",
  "mainTabs.content": "Portfelis",
  "mainTabs.analysis": "Analizės",
  "mainTabs.passiveIncome": "Pasyvios pajamos",
  "mainTabs.objectives": "Tikslai",
};
