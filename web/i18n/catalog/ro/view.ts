// Texts of the interface in Romanian: grouping and sorting commands.

import type { MessageTable } from "../types";

export const viewTexts: MessageTable = {
  "view.groupByFamily": "Grupați după categorie",
  "view.sort": "Sortați",
  "view.sortAlphaAsc": "A-Z",
  "view.sortAlphaDesc": "Z-A",
  "view.sortValueDesc": "Valoare netă",
  "view.sortValueAsc": "Valoare netă",
  "view.sortAlphaAscTooltip": "Sortați după nume, de la A la Z",
  "view.sortAlphaDescTooltip": "Sortați după nume, de la Z la A",
  "view.sortValueDescTooltip": "Sortați după valoarea netă, descrescător",
  "view.sortValueAscTooltip": "Sortați după valoarea netă, crescător",
  "view.sortPerformanceDesc": "Performanță %",
  "view.sortPerformanceAsc": "Performanță %",
  "view.sortPerformanceDescTooltip": "Sortați după performanța procentuală, descrescător",
  "view.sortPerformanceAscTooltip": "Sortați după performanța procentuală, crescător",
  "view.groupByDepositary": "Grupați după instituție",
};
