// Texts of the interface in Italian: grouping and sorting commands.

import type { MessageTable } from "../types";

export const viewTexts: MessageTable = {
  "view.groupByFamily": "Raggruppa per categoria",
  "view.sort": "Ordina",
  "view.sortAlphaAsc": "A-Z",
  "view.sortAlphaDesc": "Z-A",
  "view.sortValueDesc": "Valore netto",
  "view.sortValueAsc": "Valore netto",
  "view.sortAlphaAscTooltip": "Ordina per nome, dalla A alla Z",
  "view.sortAlphaDescTooltip": "Ordina per nome, dalla Z alla A",
  "view.sortValueDescTooltip": "Ordina per valore netto, decrescente",
  "view.sortValueAscTooltip": "Ordina per valore netto, crescente",
  "view.sortPerformanceDesc": "Rendimento %",
  "view.sortPerformanceAsc": "Rendimento %",
  "view.sortPerformanceDescTooltip": "Ordina per rendimento percentuale, decrescente",
  "view.sortPerformanceAscTooltip": "Ordina per rendimento percentuale, crescente",
  "view.groupByDepositary": "Raggruppa per istituto",
};
