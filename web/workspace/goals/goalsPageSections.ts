// The goals page's sections for the navigation (kept apart from the page,
// which is loaded on first use): only when the document has goals.

import { uiText } from "../../dialogs/texts";
import { projectionTexts } from "./projectionTexts";
import type { SectionContext, SectionRow } from "../wiring";

export function goalsPageSections({ document, locale }: SectionContext): readonly SectionRow[] {
  if ((document.investmentGoals ?? []).length === 0) return [];
  return [
    { id: "investment-goals-overview", label: uiText(locale, "investmentGoals.overviewSection") },
    { id: "investment-goals-projections", label: projectionTexts[locale].title },
    { id: "investment-goals", label: uiText(locale, "investmentGoals.unifiedSection") },
  ];
}
