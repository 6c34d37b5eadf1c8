// `compareVoreviRows`: the one order of the portfolio's cards, rows and the
// situation figures under the document's sort order.

import { toBcp47Locale, type Locale } from "../../i18n/locales";
import type { VoreviSortOrder } from "../../document/types";

export interface ComparableRow {
  readonly label: string;
  readonly value: number;
  /** Undefined when the row has no performance. */
  readonly performanceRate?: number;
}

const collators = new Map<string, Intl.Collator>();

export function labelCollator(locale: Locale): Intl.Collator {
  let collator = collators.get(locale);
  if (collator === undefined) {
    collator = new Intl.Collator(toBcp47Locale(locale), { sensitivity: "base" });
    collators.set(locale, collator);
  }
  return collator;
}

export function compareVoreviRows(a: ComparableRow, b: ComparableRow, sortOrder: VoreviSortOrder | string, locale: Locale): number {
  const byLabel = labelCollator(locale).compare(a.label, b.label);
  switch (sortOrder) {
    case "alpha_desc":
      return -byLabel;
    case "value_desc":
      return b.value - a.value || byLabel;
    case "value_asc":
      return a.value - b.value || byLabel;
    case "performance_desc":
    case "performance_asc": {
      const aHas = a.performanceRate !== undefined && Number.isFinite(a.performanceRate);
      const bHas = b.performanceRate !== undefined && Number.isFinite(b.performanceRate);
      if (aHas !== bHas) return aHas ? -1 : 1;
      if (!aHas) return byLabel;
      const difference = (a.performanceRate as number) - (b.performanceRate as number);
      return (sortOrder === "performance_desc" ? -difference : difference) || byLabel;
    }
    default:
      return byLabel;
  }
}
