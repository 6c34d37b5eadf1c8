// The sections of the analysis page for the navigation (kept apart from the
// page, which is loaded on first use).

import { uiText } from "../../dialogs/texts";
import type { Locale } from "../../i18n/locales";
import type { SectionRow } from "../wiring";

export function analysisPageSections(locale: Locale): SectionRow[] {
  const text = (key: string) => uiText(locale, key);
  return [
    { id: "analysis-statistics", label: text("analysis.statisticsTitle") },
    { id: "analysis-availability", label: text("analysis.availabilityTitle") },
    { id: "analysis-concentration", label: text("analysis.concentrationTitle") },
    { id: "analysis-debt", label: text("analysis.debtTitle") },
    { id: "analysis-country", label: text("analysis.referenceCountry") },
    { id: "analysis-international", label: text("analysis.internationalTitle") },
    { id: "analysis-world", label: text("analysis.worldTitle") },
  ];
}
