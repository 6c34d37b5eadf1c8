// Texts of the interface in Polish: grouping and sorting commands.

import type { MessageTable } from "../types";

export const viewTexts: MessageTable = {
  "view.groupByFamily": "Grupuj według kategorii",
  "view.sort": "Sortuj",
  "view.sortAlphaAsc": "A-Ż",
  "view.sortAlphaDesc": "Ż-A",
  "view.sortValueDesc": "Wartość netto",
  "view.sortValueAsc": "Wartość netto",
  "view.sortAlphaAscTooltip": "Sortuj według nazwy, od A do Ż",
  "view.sortAlphaDescTooltip": "Sortuj według nazwy, od Ż do A",
  "view.sortValueDescTooltip": "Sortuj według wartości netto, malejąco",
  "view.sortValueAscTooltip": "Sortuj według wartości netto, rosnąco",
  "view.sortPerformanceDesc": "Wynik %",
  "view.sortPerformanceAsc": "Wynik %",
  "view.sortPerformanceDescTooltip": "Sortuj według wyniku procentowego, malejąco",
  "view.sortPerformanceAscTooltip": "Sortuj według wyniku procentowego, rosnąco",
  "view.groupByDepositary": "Grupuj według instytucji",
};
