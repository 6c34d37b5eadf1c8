// The two groupings of the portfolio page: by family (cards of the ten
// sections, each with its depositaries and supports) and by depositary
// (cards of the depositaries, each with its supports and their entries), with
// the search filter and the sort order of the document. Pure functions.

import type { Depositary, Support, VoreviDocument, VoreviSortOrder } from "../../document/types";
import type { Locale } from "../../i18n/locales";
import { toBcp47Locale } from "../../i18n/locales";
import { compareVoreviRows, labelCollator } from "./compareRows";
import { boundedText } from "../../shared/text";
import {
  aggregatePerformance,
  isLiabilityFamily,
  noSupportKey,
  normalizeSearchQuery,
  portfolioSections,
  undefinedDepositaryKey,
  type PortfolioItem,
  type PortfolioSection,
} from "./portfolioItems";

export interface LabelSource {
  /** The localised texts an item matches besides its name (type labels). */
  readonly typeLabels: (item: PortfolioItem) => readonly string[];
  readonly undefinedDepositary: string;
  readonly noSupport: string;
}

export interface SupportRow {
  readonly key: string;
  readonly support: Support | undefined;
  readonly name: string;
  readonly items: readonly PortfolioItem[];
  readonly total: number;
  readonly performance: number | undefined;
}

export interface DepositaryRow {
  readonly key: string;
  readonly depositary: Depositary | undefined;
  readonly name: string;
  readonly supports: readonly SupportRow[];
  readonly total: number;
  readonly performance: number | undefined;
  readonly itemCount: number;
}

export interface FamilyCard {
  readonly section: PortfolioSection;
  readonly title: string;
  /** 1-based position after sorting the shown cards. */
  readonly visualOrder: number;
  readonly items: readonly PortfolioItem[];
  readonly total: number;
  /** The family's rate over all its items (undefined for loans and without cost). */
  readonly performance: number | undefined;
  readonly depositaries: readonly DepositaryRow[];
}

export interface SearchResult {
  readonly active: boolean;
  readonly matches: (item: PortfolioItem) => boolean;
  readonly supportIds: ReadonlySet<string>;
  readonly depositaryIds: ReadonlySet<string>;
}

/** Each item's normalised name and type labels, by the item's position in its list. */
interface SearchTexts {
  readonly tag: string;
  readonly names: readonly string[];
  readonly labels: readonly (readonly string[])[];
}

const textCache = new WeakMap<readonly PortfolioItem[], SearchTexts>();
const noLabels: readonly string[] = [];

/**
 * The normalised texts each item is searched by besides its support's, made once per item list and
 * language. A label (an account type, a metal...) is shared by many items: each distinct label is
 * normalised once.
 */
function searchTexts(items: readonly PortfolioItem[], tag: string, labels: LabelSource): SearchTexts {
  const cached = textCache.get(items);
  if (cached !== undefined && cached.tag === tag) return cached;
  const normalisedLabels = new Map<string, string>();
  const names: string[] = [];
  const itemLabels: (readonly string[])[] = [];
  for (const item of items) {
    let own = noLabels;
    for (const text of labels.typeLabels(item)) {
      if (!text) continue;
      let normalised = normalisedLabels.get(text);
      if (normalised === undefined) {
        normalised = normalizeSearchQuery(text, tag);
        normalisedLabels.set(text, normalised);
      }
      own = own === noLabels ? [normalised] : [...own, normalised];
    }
    names.push(item.name ? normalizeSearchQuery(item.name, tag) : "");
    itemLabels.push(own);
  }
  const result = { tag, names, labels: itemLabels };
  textCache.set(items, result);
  return result;
}

/** Which items, supports and depositaries a query matches (accents and case folded). */
export function searchPortfolio(
  document: VoreviDocument,
  items: readonly PortfolioItem[],
  query: string,
  locale: Locale,
  labels: LabelSource,
): SearchResult {
  const tag = toBcp47Locale(locale);
  const needle = normalizeSearchQuery(query, tag);
  if (needle === "") {
    return { active: false, matches: () => true, supportIds: new Set(document.supports.map((s) => s.id)), depositaryIds: new Set(document.depositaries.map((d) => d.id)) };
  }
  const contains = (text: string | undefined) => text !== undefined && text !== "" && normalizeSearchQuery(text, tag).includes(needle);
  const depositaries = new Map(document.depositaries.map((depositary) => [depositary.id, depositary]));
  // An item matches by its support's name or its depositary's: each support is tested once (by id, the
  // last support of an id counting, as for the item's support everywhere else).
  const supportMatches = new Map<Support, boolean>();
  const supportMatchesById = new Map<string, boolean>();
  for (const support of document.supports) {
    const match = contains(support.name) || contains(depositaries.get(support.depositaryId)?.name);
    supportMatches.set(support, match);
    supportMatchesById.set(support.id, match);
  }
  const { names, labels: itemLabels } = searchTexts(items, tag, labels);
  const matching = new Set<PortfolioItem>();
  for (let index = 0; index < items.length; index += 1) {
    const item = items[index] as PortfolioItem;
    let match = (names[index] as string).includes(needle) || supportMatchesById.get(item.record.supportId) === true;
    if (!match) {
      for (const text of itemLabels[index] as readonly string[]) {
        if (text.includes(needle)) {
          match = true;
          break;
        }
      }
    }
    if (match) matching.add(item);
  }
  const holdingSupports = new Set<string>();
  for (const item of matching) holdingSupports.add(item.record.supportId);
  const supportIds = new Set(
    document.supports
      .filter((support) => supportMatches.get(support) === true || holdingSupports.has(support.id))
      .map((support) => support.id),
  );
  const depositariesOfListedSupports = new Set<string>();
  for (const support of document.supports) if (supportIds.has(support.id)) depositariesOfListedSupports.add(support.depositaryId);
  const depositaryIds = new Set(
    document.depositaries.filter((depositary) => contains(depositary.name) || depositariesOfListedSupports.has(depositary.id)).map((depositary) => depositary.id),
  );
  return { active: true, matches: (item) => matching.has(item), supportIds, depositaryIds };
}

function itemOrder(items: readonly PortfolioItem[], sortOrder: VoreviSortOrder, locale: Locale): PortfolioItem[] {
  const collator = labelCollator(locale);
  const byName = [...items].sort((a, b) => collator.compare(a.name, b.name) || (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
  if (sortOrder !== "performance_desc" && sortOrder !== "performance_asc") return byName;
  // Only the performance orders reorder items inside a support; name order among equals (a stable sort).
  const rate = (item: PortfolioItem) => (item.gain !== undefined && item.cost !== undefined && item.cost > 0 ? (item.gain / item.cost) * 100 : undefined);
  return byName.sort((a, b) => {
    const ra = rate(a);
    const rb = rate(b);
    if (ra === undefined || rb === undefined) return ra === rb ? 0 : ra === undefined ? 1 : -1;
    return sortOrder === "performance_desc" ? rb - ra : ra - rb;
  });
}

function sum(items: readonly PortfolioItem[]): number {
  return items.reduce((total, item) => total + item.value, 0);
}

export function familyCards(
  document: VoreviDocument,
  items: readonly PortfolioItem[],
  search: SearchResult,
  locale: Locale,
  titles: (section: PortfolioSection) => string,
  labels: LabelSource,
): FamilyCard[] {
  const sortOrder = document.voreviView.sortOrder;
  const supports = new Map(document.supports.map((support) => [support.id, support]));
  const depositaries = new Map(document.depositaries.map((depositary) => [depositary.id, depositary]));
  const depositaryRowsOf = (shown: readonly PortfolioItem[]): DepositaryRow[] => {
    const byDepositary = groupBy(shown, (item) => item.depositaryKey);
    const depositaryRows: DepositaryRow[] = [...byDepositary.entries()].map(([key, held]) => {
      const bySupport = groupBy(held, (item) => item.supportKey);
      const supportRows: SupportRow[] = [...bySupport.entries()].map(([supportKey, supportItems]) => {
        const support = supports.get(supportKey);
        return {
          key: supportKey,
          support,
          name: boundedText(support?.name || labels.noSupport),
          items: itemOrder(supportItems, sortOrder, locale),
          total: sum(supportItems),
          performance: aggregatePerformance(supportItems),
        };
      });
      supportRows.sort((a, b) => compareVoreviRows({ label: a.name, value: a.total, performanceRate: a.performance }, { label: b.name, value: b.total, performanceRate: b.performance }, sortOrder, locale));
      const depositary = depositaries.get(key);
      return {
        key,
        depositary,
        name: boundedText(depositary?.name || labels.undefinedDepositary),
        supports: supportRows,
        total: sum(held),
        performance: aggregatePerformance(held),
        itemCount: held.length,
      };
    });
    depositaryRows.sort((a, b) => compareVoreviRows({ label: a.name, value: a.total, performanceRate: a.performance }, { label: b.name, value: b.total, performanceRate: b.performance }, sortOrder, locale));
    return depositaryRows;
  };
  const cards: Omit<FamilyCard, "visualOrder" | "depositaries">[] = [];
  const bySection = groupBy(items, (item) => item.section.id);
  for (const section of portfolioSections) {
    const all = bySection.get(section.id) ?? [];
    const shown = all.filter(search.matches);
    if (shown.length === 0) continue;
    cards.push({
      section,
      title: titles(section),
      items: shown,
      total: sum(shown),
      performance: isLiabilityFamily(section.family) ? undefined : aggregatePerformance(all),
    });
  }
  const sorted = [...cards].sort((a, b) =>
    compareVoreviRows({ label: a.title, value: a.total, performanceRate: a.performance }, { label: b.title, value: b.total, performanceRate: b.performance }, sortOrder, locale),
  );
  // A card's depositary and support rows are grouped and sorted when first read (a closed card shows none).
  return sorted.map((card, index) => {
    let rows: readonly DepositaryRow[] | undefined;
    return {
      ...card,
      visualOrder: index + 1,
      get depositaries() {
        rows ??= depositaryRowsOf(card.items);
        return rows;
      },
    };
  });
}

export interface DepositaryCard {
  readonly key: string;
  readonly depositary: Depositary | undefined;
  readonly name: string;
  readonly supports: readonly SupportRow[];
  readonly value: number;
  readonly performance: number | undefined;
  readonly assetCount: number;
  readonly liabilityCount: number;
}

/** Items held (search ignored) minus the real-estate loans held that carry no asset; personal loans are not subtracted. */
function displayValue(held: readonly PortfolioItem[]): number {
  let total = 0;
  for (const item of held) {
    if (!isLiabilityFamily(item.section.family)) total += item.value;
    else if (item.section.family === "real_estate_loans" && ((item.record as { associatedAssets?: readonly unknown[] }).associatedAssets ?? []).length === 0) {
      total -= item.value;
    }
  }
  return total;
}

export function depositaryCards(
  document: VoreviDocument,
  items: readonly PortfolioItem[],
  search: SearchResult,
  locale: Locale,
  labels: LabelSource,
): DepositaryCard[] {
  const sortOrder = document.voreviView.sortOrder;
  const collator = labelCollator(locale);
  const depositaries = new Map(document.depositaries.map((depositary) => [depositary.id, depositary]));
  const listedSupports = document.supports.filter((support) => !search.active || search.supportIds.has(support.id));
  const keys = new Set<string>();
  if (!search.active) {
    for (const depositary of document.depositaries) keys.add(depositary.id);
    for (const support of document.supports) keys.add(support.depositaryId || undefinedDepositaryKey);
    for (const item of items) keys.add(item.depositaryKey);
  } else {
    for (const id of search.depositaryIds) keys.add(id);
    for (const support of listedSupports) keys.add(support.depositaryId || undefinedDepositaryKey);
    for (const item of items) if (search.matches(item)) keys.add(item.depositaryKey);
  }
  // Grouped once, in list order, so that each card and row reads its own share (linear in the records).
  const supportsById = new Map<string, Support>();
  for (const support of document.supports) if (!supportsById.has(support.id)) supportsById.set(support.id, support);
  const listedByDepositary = groupBy(listedSupports, (support) => support.depositaryId || undefinedDepositaryKey);
  const itemsByDepositary = groupBy(items, (item) => item.depositaryKey);
  const cards: DepositaryCard[] = [...keys].map((key) => {
    const depositary = depositaries.get(key);
    const supportsHere = listedByDepositary.get(key) ?? [];
    const supportKeys = new Set(supportsHere.map((support) => support.id));
    const heldHere = itemsByDepositary.get(key) ?? [];
    const matching = heldHere.filter((item) => search.matches(item));
    for (const item of matching) if (item.supportKey === noSupportKey || !supportKeys.has(item.supportKey)) supportKeys.add(item.supportKey);
    const matchingBySupport = groupBy(matching, (item) => item.supportKey);
    const heldBySupport = groupBy(heldHere, (item) => item.supportKey);
    const supportRows: SupportRow[] = [...supportKeys].map((supportKey) => {
      const support = supportsById.get(supportKey);
      const entries = [...(matchingBySupport.get(supportKey) ?? [])].sort(
        (a, b) =>
          compareVoreviRows({ label: a.name, value: 0, performanceRate: rateOf(a) }, { label: b.name, value: 0, performanceRate: rateOf(b) }, sortOrder, locale) ||
          a.section.order - b.section.order ||
          collator.compare(`${a.section.id}-${a.id}`, `${b.section.id}-${b.id}`),
      );
      const held = heldBySupport.get(supportKey) ?? [];
      return { key: supportKey, support, name: boundedText(support?.name || labels.noSupport), items: entries, total: displayValue(held), performance: aggregatePerformance(held) };
    });
    supportRows.sort((a, b) => compareVoreviRows({ label: a.name, value: a.total, performanceRate: a.performance }, { label: b.name, value: b.total, performanceRate: b.performance }, sortOrder, locale));
    const held = heldHere;
    return {
      key,
      depositary,
      name: boundedText(depositary?.name || labels.undefinedDepositary),
      supports: supportRows,
      value: displayValue(held),
      performance: aggregatePerformance(held),
      assetCount: matching.filter((item) => !isLiabilityFamily(item.section.family)).length,
      liabilityCount: matching.filter((item) => isLiabilityFamily(item.section.family)).length,
    };
  });
  return cards.sort((a, b) => compareVoreviRows({ label: a.name, value: a.value, performanceRate: a.performance }, { label: b.name, value: b.value, performanceRate: b.performance }, sortOrder, locale));
}

/** The entries of a list grouped by a key, each group in list order, the groups in order of first appearance. */
function groupBy<T>(entries: readonly T[], keyOf: (entry: T) => string): Map<string, T[]> {
  const groups = new Map<string, T[]>();
  for (const entry of entries) {
    const key = keyOf(entry);
    const group = groups.get(key);
    if (group === undefined) groups.set(key, [entry]);
    else group.push(entry);
  }
  return groups;
}

function rateOf(item: PortfolioItem): number | undefined {
  return item.gain !== undefined && item.cost !== undefined && item.cost > 0 ? (item.gain / item.cost) * 100 : undefined;
}

/** The colour of a depositary card: an 8-colour palette indexed by a 32-bit hash of the key. */
export function depositaryCardColor(key: string): string {
  const palette = ["#6c4f7d", "#806294", "#9878aa", "#5b486b", "#486f74", "#5d8589", "#8b4f58", "#a25f68"];
  let hash = 0;
  for (let index = 0; index < key.length; index += 1) hash = (Math.imul(hash, 31) + key.charCodeAt(index)) >>> 0;
  return palette[hash % 8];
}
