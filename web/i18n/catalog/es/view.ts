// Texts of the interface in Spanish: grouping and sorting commands.

import type { MessageTable } from "../types";

export const viewTexts: MessageTable = {
  "view.groupByFamily": "Agrupar por categoría",
  "view.sort": "Ordenar",
  "view.sortAlphaAsc": "A-Z",
  "view.sortAlphaDesc": "Z-A",
  "view.sortValueDesc": "Valor neto",
  "view.sortValueAsc": "Valor neto",
  "view.sortAlphaAscTooltip": "Ordenar por nombre, de la A a la Z",
  "view.sortAlphaDescTooltip": "Ordenar por nombre, de la Z a la A",
  "view.sortValueDescTooltip": "Ordenar por valor neto, descendente",
  "view.sortValueAscTooltip": "Ordenar por valor neto, ascendente",
  "view.sortPerformanceDesc": "Rentabilidad %",
  "view.sortPerformanceAsc": "Rentabilidad %",
  "view.sortPerformanceDescTooltip": "Ordenar por rentabilidad porcentual, descendente",
  "view.sortPerformanceAscTooltip": "Ordenar por rentabilidad porcentual, ascendente",
  "view.groupByDepositary": "Agrupar por entidad",
};
