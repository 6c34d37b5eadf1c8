// Texts of the interface in Croatian: grouping and sorting commands.

import type { MessageTable } from "../types";

export const viewTexts: MessageTable = {
  "view.groupByFamily": "Grupiraj po kategoriji",
  "view.sort": "Poredaj",
  "view.sortAlphaAsc": "A-Ž",
  "view.sortAlphaDesc": "Ž-A",
  "view.sortValueDesc": "Neto vrijednost",
  "view.sortValueAsc": "Neto vrijednost",
  "view.sortAlphaAscTooltip": "Poredaj po nazivu, od A do Ž",
  "view.sortAlphaDescTooltip": "Poredaj po nazivu, od Ž do A",
  "view.sortValueDescTooltip": "Poredaj po neto vrijednosti, silazno",
  "view.sortValueAscTooltip": "Poredaj po neto vrijednosti, uzlazno",
  "view.sortPerformanceDesc": "Prinos %",
  "view.sortPerformanceAsc": "Prinos %",
  "view.sortPerformanceDescTooltip": "Poredaj po postotnom prinosu, silazno",
  "view.sortPerformanceAscTooltip": "Poredaj po postotnom prinosu, uzlazno",
  "view.groupByDepositary": "Grupiraj po instituciji",
};
