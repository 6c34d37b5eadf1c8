// Texts of the interface in French: grouping and sorting commands.

import type { MessageTable } from "../types";

export const viewTexts: MessageTable = {
  "view.groupByFamily": "Regrouper par famille",
  "view.sort": "Trier",
  "view.sortAlphaAsc": "A-Z",
  "view.sortAlphaDesc": "Z-A",
  "view.sortValueDesc": "Valeur nette",
  "view.sortValueAsc": "Valeur nette",
  "view.sortAlphaAscTooltip": "Trier par nom, de A à Z",
  "view.sortAlphaDescTooltip": "Trier par nom, de Z à A",
  "view.sortValueDescTooltip": "Trier par valeur nette, décroissante",
  "view.sortValueAscTooltip": "Trier par valeur nette, croissante",
  "view.sortPerformanceDesc": "Performance %",
  "view.sortPerformanceAsc": "Performance %",
  "view.sortPerformanceDescTooltip": "Trier par performance en pourcentage, décroissante",
  "view.sortPerformanceAscTooltip": "Trier par performance en pourcentage, croissante",
  "view.groupByDepositary": "Regrouper par établissement",
};
