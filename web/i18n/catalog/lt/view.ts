// Texts of the interface in Lithuanian: grouping and sorting commands.

import type { MessageTable } from "../types";

export const viewTexts: MessageTable = {
  "view.groupByFamily": "Grupuoti pagal kategoriją",
  "view.sort": "Rikiuoti",
  "view.sortAlphaAsc": "A-Ž",
  "view.sortAlphaDesc": "Ž-A",
  "view.sortValueDesc": "Grynoji vertė",
  "view.sortValueAsc": "Grynoji vertė",
  "view.sortAlphaAscTooltip": "Rikiuoti pagal pavadinimą, nuo A iki Ž",
  "view.sortAlphaDescTooltip": "Rikiuoti pagal pavadinimą, nuo Ž iki A",
  "view.sortValueDescTooltip": "Rikiuoti pagal grynąją vertę mažėjimo tvarka",
  "view.sortValueAscTooltip": "Rikiuoti pagal grynąją vertę didėjimo tvarka",
  "view.sortPerformanceDesc": "Grąža %",
  "view.sortPerformanceAsc": "Grąža %",
  "view.sortPerformanceDescTooltip": "Rikiuoti pagal procentinę grąžą mažėjimo tvarka",
  "view.sortPerformanceAscTooltip": "Rikiuoti pagal procentinę grąžą didėjimo tvarka",
  "view.groupByDepositary": "Grupuoti pagal instituciją",
};
