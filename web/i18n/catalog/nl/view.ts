// Texts of the interface in Dutch: grouping and sorting commands.

import type { MessageTable } from "../types";

export const viewTexts: MessageTable = {
  "view.groupByFamily": "Groeperen op categorie",
  "view.sort": "Sorteren",
  "view.sortAlphaAsc": "A-Z",
  "view.sortAlphaDesc": "Z-A",
  "view.sortValueDesc": "Nettowaarde",
  "view.sortValueAsc": "Nettowaarde",
  "view.sortAlphaAscTooltip": "Sorteren op naam, A tot Z",
  "view.sortAlphaDescTooltip": "Sorteren op naam, Z tot A",
  "view.sortValueDescTooltip": "Sorteren op nettowaarde, aflopend",
  "view.sortValueAscTooltip": "Sorteren op nettowaarde, oplopend",
  "view.sortPerformanceDesc": "Rendement %",
  "view.sortPerformanceAsc": "Rendement %",
  "view.sortPerformanceDescTooltip": "Sorteren op procentueel rendement, aflopend",
  "view.sortPerformanceAscTooltip": "Sorteren op procentueel rendement, oplopend",
  "view.groupByDepositary": "Groeperen op instelling",
};
