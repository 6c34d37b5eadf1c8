// Texts of the interface in Swedish: grouping and sorting commands.

import type { MessageTable } from "../types";

export const viewTexts: MessageTable = {
  "view.groupByFamily": "Gruppera efter kategori",
  "view.sort": "Sortera",
  "view.sortAlphaAsc": "A-Ö",
  "view.sortAlphaDesc": "Ö-A",
  "view.sortValueDesc": "Nettovärde",
  "view.sortValueAsc": "Nettovärde",
  "view.sortAlphaAscTooltip": "Sortera efter namn, A till Ö",
  "view.sortAlphaDescTooltip": "Sortera efter namn, Ö till A",
  "view.sortValueDescTooltip": "Sortera efter nettovärde, fallande",
  "view.sortValueAscTooltip": "Sortera efter nettovärde, stigande",
  "view.sortPerformanceDesc": "Avkastning %",
  "view.sortPerformanceAsc": "Avkastning %",
  "view.sortPerformanceDescTooltip": "Sortera efter avkastning i procent, fallande",
  "view.sortPerformanceAscTooltip": "Sortera efter avkastning i procent, stigande",
  "view.groupByDepositary": "Gruppera efter institut",
};
