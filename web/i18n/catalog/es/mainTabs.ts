// Texts of the interface in Spanish: main view tabs.

import type { MessageTable } from "../types";

export const mainTabsTexts: MessageTable = {
  "mainTabs.label": "Vista principal",
  "mainTabs.situation": "Situación",
  "mainTabs.content": "Cartera",
  "mainTabs.analysis": "Análisis",
  "mainTabs.passiveIncome": "Ingresos pasivos",
  "mainTabs.objectives": "Objetivos",
};
