// Removing one element from the history.
//
// A deleted entity normally stays in the journal (marked deleted) so that past
// days still show it. Removing it from history drops its element and, for an
// asset or a loan that contributed to recorded totals, takes its contribution
// out of the portfolio's and the owners' recorded results on every day it
// contributed. A day whose recorded total cannot be shown to be the sum of its
// parts loses that total (the history shows the day as missing) rather than
// keeping a value that still includes the removed item.

import { allFamilies, familyCollections, isAssetFamily, isLiabilityFamily } from "./constants";
import { roundToCents } from "./money";
import type { Family, HistoryPoint, JournalElement, JournalFile, PropertyJournal, VoreviDocument } from "./types";
import {
  isAssetCategory,
  isLoanCategory,
  journalCategories,
  valuedCategories,
  type JournalCategory,
  type JournalFiles,
} from "./journalCategories";
import {
  fileElement,
  journalFileDates,
  propertiesAtUnchecked,
  resultsAtUnchecked,
  writeJournalResults,
  type JournalState,
} from "./journalElements";
import { buildHistorySeries } from "./historySeries";
import { isValidatedJournal, rememberValidatedJournal } from "./storedJournal";
import { deepFreeze, emptyMap, journalValuesEqual } from "./journalValues";

const aggregateFields = ["netValue", "annualNetPassiveIncome"] as const;
type AggregateField = (typeof aggregateFields)[number];

function fail(message: string): never {
  throw new Error(message);
}

/** Every change, result and deletion date of the document's journal, ascending, each once. */
export function journalDates(document: VoreviDocument): readonly string[] {
  const journal = document.propertyJournal;
  return journal === undefined ? [] : journalFileDates(journal.files);
}

function journalElement(document: VoreviDocument, category: JournalCategory, id: string): JournalElement | undefined {
  const file = document.propertyJournal?.files[category];
  return file === undefined ? undefined : fileElement(file, id);
}

/**
 * The journal dates on which an asset or loan element had a numeric
 * `netValue`, `unallocatedDebt` or `annualNetPassiveIncome`.
 */
export function elementResultDates(document: VoreviDocument, category: JournalCategory, id: string): readonly string[] {
  if (!isAssetCategory(category) && !isLoanCategory(category)) return [];
  const element = journalElement(document, category, id);
  if (element === undefined) return [];
  return journalDates(document).filter((date) => {
    const results = resultsAtUnchecked(element, date);
    return (
      results !== undefined &&
      (typeof results.netValue === "number" ||
        typeof results.unallocatedDebt === "number" ||
        typeof results.annualNetPassiveIncome === "number")
    );
  });
}

// ---------------------------------------------------------------------------
// Contributions

/** A contribution: a number, or undefined when the journal cannot determine it. */
type Contribution = number | undefined;

interface ValuedElement {
  readonly category: JournalCategory;
  readonly element: JournalElement;
}

class ContributionReader {
  constructor(private readonly files: JournalFiles) {}

  private primaryOwnerAt(date: string): string | undefined {
    const portfolio = fileElement(this.files.portfolio, "portfolio");
    const primary = portfolio === undefined ? undefined : propertiesAtUnchecked(portfolio, date)?.primaryOwnerId;
    return typeof primary === "string" ? primary : undefined;
  }

  private primaryOwnerShare(ownerId: string, date: string): Contribution {
    const primary = this.primaryOwnerAt(date);
    return primary === undefined ? undefined : primary === ownerId ? 1 : 0;
  }

  /** The share of an element that belongs to an owner on a date (1 for the portfolio). */
  shareAt(item: ValuedElement, ownerId: string | null, date: string): Contribution {
    if (ownerId === null) return 1;
    if (isLoanCategory(item.category)) return this.primaryOwnerShare(ownerId, date);
    const supportId = propertiesAtUnchecked(item.element, date)?.supportId;
    if (typeof supportId !== "string") return undefined;
    if (supportId === "") return this.primaryOwnerShare(ownerId, date);
    const support = fileElement(this.files.supports, supportId);
    const ownerships = support === undefined ? undefined : propertiesAtUnchecked(support, date)?.ownerships;
    if (!Array.isArray(ownerships)) return undefined;
    if (ownerships.length === 0) return this.primaryOwnerShare(ownerId, date);
    let share = 0;
    for (const entry of ownerships as readonly unknown[]) {
      const ownership = entry as Readonly<Record<string, unknown>> | null;
      if (typeof ownership !== "object" || ownership === null) return undefined;
      if (typeof ownership.ownerId !== "string" || typeof ownership.percentage !== "number") return undefined;
      if (ownership.ownerId === ownerId) share += ownership.percentage / 100;
    }
    return share;
  }

  /** What an asset or loan element contributes to a field of the portfolio (owner null) or of an owner on a date. */
  contribution(item: ValuedElement, field: AggregateField, ownerId: string | null, date: string): Contribution {
    const loan = isLoanCategory(item.category);
    if (field === "annualNetPassiveIncome" && (loan || item.category === "preciousMetalAssets")) return 0;
    const results = resultsAtUnchecked(item.element, date);
    if (results === undefined) return 0;
    // A field the day's results do not hold (or hold as null) had no value that day.
    const value = results[loan && field === "netValue" ? "unallocatedDebt" : field];
    if (value === null || value === undefined || value === 0) return 0;
    const share = this.shareAt(item, ownerId, date);
    if (share === 0) return 0;
    if (typeof value !== "number" || share === undefined) return undefined;
    return loan ? -(value * share) : value * share;
  }
}

function valuedElements(files: JournalFiles): ValuedElement[] {
  const items: ValuedElement[] = [];
  for (const category of valuedCategories) {
    const file = files[category];
    for (const identity of Object.keys(file.elements)) items.push({ category, element: file.elements[identity] });
  }
  return items;
}

/** The results of one aggregate on one date with the removed element's contribution taken out. */
function adjustedAggregateResults(
  reader: ContributionReader,
  recorded: JournalState,
  ownerId: string | null,
  removed: ValuedElement,
  everything: readonly ValuedElement[],
  date: string,
): JournalState {
  const adjusted: Record<string, unknown> = { ...recorded };
  for (const field of aggregateFields) {
    const removedPart = reader.contribution(removed, field, ownerId, date);
    if (removedPart === 0) continue;
    delete adjusted[field];
    const total = recorded[field];
    if (removedPart === undefined || typeof total !== "number") continue;
    let sum = 0;
    let determined = true;
    for (const item of everything) {
      const part = reader.contribution(item, field, ownerId, date);
      if (part === undefined) {
        determined = false;
        break;
      }
      sum += part;
    }
    if (determined && (total === sum || total === roundToCents(sum))) adjusted[field] = roundToCents(total - removedPart);
  }
  return adjusted;
}

/**
 * The aggregate's results rewritten over the given dates, the removal dates
 * adjusted. The same element when no date's results differ.
 */
function rewriteAggregate(
  reader: ContributionReader,
  aggregate: JournalElement,
  ownerId: string | null,
  removed: ValuedElement,
  everything: readonly ValuedElement[],
  dates: readonly string[],
  removalDates: ReadonlySet<string>,
): JournalElement {
  let fresh: JournalElement | undefined;
  let differs = false;
  for (const date of dates) {
    const recorded = resultsAtUnchecked(aggregate, date);
    if (recorded === undefined) continue;
    let results = recorded;
    if (removalDates.has(date)) {
      results = adjustedAggregateResults(reader, recorded, ownerId, removed, everything, date);
      differs ||= !journalValuesEqual(results, recorded);
    }
    fresh = writeJournalResults(fresh, date, results);
  }
  if (!differs || fresh === undefined) return aggregate;
  return Object.freeze({ ...aggregate, results: fresh.results }) as JournalElement;
}

function withElements(file: JournalFile, update: (elements: Record<string, JournalElement>) => void): JournalFile {
  const elements = emptyMap<JournalElement>();
  Object.assign(elements, file.elements);
  update(elements);
  return Object.freeze({ ...file, elements: Object.freeze(elements) });
}

/**
 * The document with one journal element removed and, when the element had
 * recorded results, the portfolio's and the owners' results adjusted. Such a
 * removal changes recorded totals and needs `confirmed`; without it it fails
 * with "Historical aggregate removal requires explicit confirmation".
 */
export function removeJournalElement(
  document: VoreviDocument,
  category: JournalCategory,
  id: string,
  confirmed: boolean,
): VoreviDocument {
  const journal = document.propertyJournal;
  const element = journalElement(document, category, id);
  if (journal === undefined || element === undefined) return document;
  const removalDates = elementResultDates(document, category, id);
  if (removalDates.length > 0 && !confirmed) fail("Historical aggregate removal requires explicit confirmation");

  const before = journal.files as JournalFiles;
  const files: Record<JournalCategory, JournalFile> = { ...before };
  files[category] = withElements(before[category], (elements) => {
    delete elements[id];
  });

  if (removalDates.length > 0) {
    const reader = new ContributionReader(before);
    const removed: ValuedElement = { category, element };
    const everything = valuedElements(before);
    const dates = journalFileDates(before);
    const removalSet = new Set(removalDates);
    const portfolio = fileElement(files.portfolio, "portfolio");
    if (portfolio !== undefined) {
      const rewritten = rewriteAggregate(reader, portfolio, null, removed, everything, dates, removalSet);
      if (rewritten !== portfolio) files.portfolio = withElements(files.portfolio, (elements) => (elements.portfolio = rewritten));
    }
    const owners = files.owners;
    const rewrittenOwners = new Map<string, JournalElement>();
    for (const ownerId of Object.keys(owners.elements)) {
      const owner = owners.elements[ownerId];
      const rewritten = rewriteAggregate(reader, owner, ownerId, removed, everything, dates, removalSet);
      if (rewritten !== owner) rewrittenOwners.set(ownerId, rewritten);
    }
    if (rewrittenOwners.size > 0) {
      files.owners = withElements(owners, (elements) => {
        for (const [ownerId, rewritten] of rewrittenOwners) elements[ownerId] = rewritten;
      });
    }
  }

  const ordered = {} as Record<JournalCategory, JournalFile>;
  for (const name of journalCategories) ordered[name] = files[name];
  const next: PropertyJournal = deepFreeze({ ...journal, files: Object.freeze(ordered) });
  if (isValidatedJournal(journal)) rememberValidatedJournal(next);
  return { ...document, propertyJournal: next, history: buildHistorySeries(next, document.primaryCurrency) };
}

// ---------------------------------------------------------------------------
// Assets and loans, with or without a journal

function legacyValue(entry: { readonly value?: unknown }): number {
  return typeof entry.value === "number" && Number.isFinite(entry.value) ? entry.value : 0;
}

function removeFromLegacyHistory(document: VoreviDocument, list: "assets" | "liabilities", family: Family, id: string): VoreviDocument {
  const history = document.history.map((point): HistoryPoint => {
    const assets = (point.assets ?? []).filter((entry) => list !== "assets" || entry.family !== family || entry.id !== id);
    const liabilities = (point.liabilities ?? []).filter(
      (entry) => list !== "liabilities" || entry.family !== family || entry.id !== id,
    );
    const assetTotal = assets.reduce((sum, entry) => sum + legacyValue(entry), 0);
    const liabilityTotal = liabilities.reduce((sum, entry) => sum + legacyValue(entry), 0);
    return {
      ...point,
      ...(list === "assets" ? { assets } : { liabilities }),
      totalValue: roundToCents(assetTotal - liabilityTotal),
    };
  });
  return { ...document, history };
}

/** Removes an asset from the history: its journal element (confirmed), or its entries of a legacy history. */
export function removeAssetFromHistory(document: VoreviDocument, family: Family, id: string): VoreviDocument {
  if (!isAssetFamily(family)) fail(`Unknown asset family: ${String(family)}`);
  if (document.propertyJournal === undefined) return removeFromLegacyHistory(document, "assets", family, id);
  return removeJournalElement(document, familyCollections[family], id, true);
}

/** Removes a loan from the history: its journal element (confirmed), or its entries of a legacy history. */
export function removeLiabilityFromHistory(document: VoreviDocument, family: Family, id: string): VoreviDocument {
  if (!isLiabilityFamily(family)) fail(`Unknown liability family: ${String(family)}`);
  if (document.propertyJournal === undefined) return removeFromLegacyHistory(document, "liabilities", family, id);
  return removeJournalElement(document, familyCollections[family], id, true);
}

// ---------------------------------------------------------------------------
// Owners named in the warning before a removal

function ownerLabel(document: VoreviDocument, ownerId: string): string {
  const owner = document.owners.find((candidate) => candidate.id === ownerId);
  return owner !== undefined && typeof owner.name === "string" && owner.name !== "" ? `${owner.name} (${ownerId})` : ownerId;
}

/** Labels of the owners whose recorded values include the element. */
export function ownersAffectedByElementRemoval(document: VoreviDocument, category: JournalCategory, id: string): string[] {
  const journal = document.propertyJournal;
  const element = journalElement(document, category, id);
  const dates = elementResultDates(document, category, id);
  if (journal === undefined || element === undefined || dates.length === 0) return [];
  const files = journal.files as JournalFiles;
  const reader = new ContributionReader(files);
  const removed: ValuedElement = { category, element };
  const labels: string[] = [];
  for (const ownerId of Object.keys(files.owners.elements)) {
    const owner = files.owners.elements[ownerId];
    const affected = dates.some((date) => {
      const results = resultsAtUnchecked(owner, date);
      if (results === undefined) return false;
      return aggregateFields.some(
        (field) => typeof results[field] === "number" && reader.contribution(removed, field, ownerId, date) !== 0,
      );
    });
    if (affected) labels.push(ownerLabel(document, ownerId));
  }
  return labels;
}

/** The owner labels for every asset and loan held on the given supports, each label once. */
export function ownersAffectedBySupportRemoval(document: VoreviDocument, supportIds: readonly string[]): string[] {
  const supports = new Set(supportIds);
  const labels = new Set<string>();
  for (const family of allFamilies) {
    const category = familyCollections[family];
    for (const record of document[category] as readonly { readonly id: string; readonly supportId?: string }[]) {
      if (record.supportId === undefined || !supports.has(record.supportId)) continue;
      for (const label of ownersAffectedByElementRemoval(document, category, record.id)) labels.add(label);
    }
  }
  return [...labels];
}
