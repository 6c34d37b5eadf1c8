// Texts of the interface in German: grouping and sorting commands.

import type { MessageTable } from "../types";

export const viewTexts: MessageTable = {
  "view.groupByFamily": "Nach Kategorie gruppieren",
  "view.sort": "Sortieren",
  "view.sortAlphaAsc": "A–Z",
  "view.sortAlphaDesc": "Z–A",
  "view.sortValueDesc": "Nettowert",
  "view.sortValueAsc": "Nettowert",
  "view.sortAlphaAscTooltip": "Nach Name sortieren, A bis Z",
  "view.sortAlphaDescTooltip": "Nach Name sortieren, Z bis A",
  "view.sortValueDescTooltip": "Nach Nettowert sortieren, absteigend",
  "view.sortValueAscTooltip": "Nach Nettowert sortieren, aufsteigend",
  "view.sortPerformanceDesc": "Performance %",
  "view.sortPerformanceAsc": "Performance %",
  "view.sortPerformanceDescTooltip": "Nach prozentualer Performance sortieren, absteigend",
  "view.sortPerformanceAscTooltip": "Nach prozentualer Performance sortieren, aufsteigend",
  "view.groupByDepositary": "Nach Institut gruppieren",
};
