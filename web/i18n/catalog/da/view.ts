// Texts of the interface in Danish: grouping and sorting commands.

import type { MessageTable } from "../types";

export const viewTexts: MessageTable = {
  "view.groupByFamily": "Gruppér efter kategori",
  "view.sort": "Sortér",
  "view.sortAlphaAsc": "A-Å",
  "view.sortAlphaDesc": "Å-A",
  "view.sortValueDesc": "Nettoværdi",
  "view.sortValueAsc": "Nettoværdi",
  "view.sortAlphaAscTooltip": "Sortér efter navn, A til Å",
  "view.sortAlphaDescTooltip": "Sortér efter navn, Å til A",
  "view.sortValueDescTooltip": "Sortér efter nettoværdi, faldende",
  "view.sortValueAscTooltip": "Sortér efter nettoværdi, stigende",
  "view.sortPerformanceDesc": "Afkast %",
  "view.sortPerformanceAsc": "Afkast %",
  "view.sortPerformanceDescTooltip": "Sortér efter procentvis afkast, faldende",
  "view.sortPerformanceAscTooltip": "Sortér efter procentvis afkast, stigende",
  "view.groupByDepositary": "Gruppér efter institut",
};
