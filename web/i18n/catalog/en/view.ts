// Texts of the interface in English: grouping and sorting commands.

import type { MessageTable } from "../types";

export const viewTexts: MessageTable = {
  "view.groupByFamily": "Group by family",
  "view.sort": "Sort",
  "view.sortAlphaAsc": "A-Z",
  "view.sortAlphaDesc": "Z-A",
  "view.sortValueDesc": "Net value",
  "view.sortValueAsc": "Net value",
  "view.sortAlphaAscTooltip": "Sort by name, A to Z",
  "view.sortAlphaDescTooltip": "Sort by name, Z to A",
  "view.sortValueDescTooltip": "Sort by net value, descending",
  "view.sortValueAscTooltip": "Sort by net value, ascending",
  "view.sortPerformanceDesc": "Performance %",
  "view.sortPerformanceAsc": "Performance %",
  "view.sortPerformanceDescTooltip": "Sort by percentage performance, descending",
  "view.sortPerformanceAscTooltip": "Sort by percentage performance, ascending",
  "view.groupByDepositary": "Group by structure",
};
