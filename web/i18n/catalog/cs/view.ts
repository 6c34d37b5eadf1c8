// Texts of the interface in Czech: grouping and sorting commands.

import type { MessageTable } from "../types";

export const viewTexts: MessageTable = {
  "view.groupByFamily": "Seskupit podle kategorie",
  "view.sort": "Seřadit",
  "view.sortAlphaAsc": "A-Ž",
  "view.sortAlphaDesc": "Ž-A",
  "view.sortValueDesc": "Čistá hodnota",
  "view.sortValueAsc": "Čistá hodnota",
  "view.sortAlphaAscTooltip": "Seřadit podle názvu, od A do Ž",
  "view.sortAlphaDescTooltip": "Seřadit podle názvu, od Ž do A",
  "view.sortValueDescTooltip": "Seřadit podle čisté hodnoty, sestupně",
  "view.sortValueAscTooltip": "Seřadit podle čisté hodnoty, vzestupně",
  "view.sortPerformanceDesc": "Výkonnost %",
  "view.sortPerformanceAsc": "Výkonnost %",
  "view.sortPerformanceDescTooltip": "Seřadit podle procentní výkonnosti, sestupně",
  "view.sortPerformanceAscTooltip": "Seřadit podle procentní výkonnosti, vzestupně",
  "view.groupByDepositary": "Seskupit podle instituce",
};
