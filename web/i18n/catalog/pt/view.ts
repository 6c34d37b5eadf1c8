// Texts of the interface in Portuguese: grouping and sorting commands.

import type { MessageTable } from "../types";

export const viewTexts: MessageTable = {
  "view.groupByFamily": "Agrupar por categoria",
  "view.sort": "Ordenar",
  "view.sortAlphaAsc": "A-Z",
  "view.sortAlphaDesc": "Z-A",
  "view.sortValueDesc": "Valor líquido",
  "view.sortValueAsc": "Valor líquido",
  "view.sortAlphaAscTooltip": "Ordenar por nome, de A a Z",
  "view.sortAlphaDescTooltip": "Ordenar por nome, de Z a A",
  "view.sortValueDescTooltip": "Ordenar por valor líquido, decrescente",
  "view.sortValueAscTooltip": "Ordenar por valor líquido, crescente",
  "view.sortPerformanceDesc": "Desempenho %",
  "view.sortPerformanceAsc": "Desempenho %",
  "view.sortPerformanceDescTooltip": "Ordenar por desempenho percentual, decrescente",
  "view.sortPerformanceAscTooltip": "Ordenar por desempenho percentual, crescente",
  "view.groupByDepositary": "Agrupar por instituição",
};
