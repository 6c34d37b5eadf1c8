// The portfolio page's sections for the navigation and section tracking,
// apart from the page itself: the navigation lists them at every render,
// while the page's own module loads when the page is first shown.

import { uiText } from "../../dialogs/texts";
import type { VoreviDocument } from "../../document/types";
import type { Locale } from "../../i18n/locales";
import { familyKeyStems } from "./familyArtwork";
import { depositaryCards, familyCards, searchPortfolio, type LabelSource } from "./portfolioGroups";
import { portfolioItems } from "./portfolioItems";
import { itemTypeLabels } from "./labels";

/** The sections of the portfolio page in visual order, for the navigation. */
export function portfolioPageSections(document: VoreviDocument, locale: Locale, query = ""): { id: string; label: string }[] {
  const labels: LabelSource = { typeLabels: (item) => itemTypeLabels(item, locale), undefinedDepositary: uiText(locale, "institutions.undefined"), noSupport: uiText(locale, "accounts.none") };
  const items = portfolioItems(document);
  const search = searchPortfolio(document, items, query, locale, labels);
  if (document.voreviView.groupBy === "depositary") {
    // The section list ignores performance: name, then value.
    const byValue = { ...document, voreviView: { ...document.voreviView, sortOrder: document.voreviView.sortOrder.startsWith("performance") ? "alpha_asc" : document.voreviView.sortOrder } } as VoreviDocument;
    return depositaryCards(byValue, items, search, locale, labels).map((card) => ({ id: `depositary-${card.key}`, label: card.name }));
  }
  return familyCards(document, items, search, locale, (section) => uiText(locale, `${familyKeyStems[section.family]}.title`), labels).map((card) => ({
    id: card.section.id,
    label: card.title,
  }));
}
