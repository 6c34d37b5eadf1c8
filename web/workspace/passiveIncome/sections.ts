// The sections of the passive-income page for the navigation (kept apart
// from the page, which is loaded on first use).

import { uiText } from "../../dialogs/texts";
import type { Locale } from "../../i18n/locales";
import type { SectionRow } from "../wiring";

export function passiveIncomePageSections(locale: Locale): SectionRow[] {
  return [
    { id: "passive-income-situation", label: uiText(locale, "passiveIncome.situationSection") },
    { id: "passive-income-distribution", label: uiText(locale, "passiveIncome.distributionSection") },
    { id: "passive-income-evolution", label: uiText(locale, "passiveIncome.evolutionSection") },
  ];
}
