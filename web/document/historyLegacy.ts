// Documents written before the property journal existed carry their history as
// a list of daily points (and each loan as a list of remaining principals).
// `convertLegacyHistory` turns those points into journal results, and
// `seedJournalFromDocument` makes a first journal of them, with every current
// entity's properties as valid since the beginning of that history.

import { assetFamilies, familyCollections, liabilityFamilies } from "./constants";
import type { Family, JournalElement, JournalFile, PropertyJournal, VoreviDocument } from "./types";
import {
  createEmptyJournalFiles,
  isLoanCategory,
  isResultField,
  journalCategories,
  type JournalCategory,
  type JournalFiles,
} from "./journalCategories";
import { fileElement, journalFileDates, sortedChangeDates, writeJournalResults } from "./journalElements";
import { checkedElementSources, selectTrackedProperties } from "./journalEntries";
import {
  compareCodeUnits,
  emptyMap,
  forbiddenJournalKeys,
  hasOwn,
  isPlainObject,
  requireJournalDate,
  toJournalDate,
} from "./journalValues";

export interface LegacyHistoryCoverage {
  readonly date: string;
  /** Sorted names of the fields the legacy point carried (besides `date`). */
  readonly fields: readonly string[];
}

export interface LegacyHistoryConversion {
  /** The sixteen journal files, holding results only. */
  readonly files: JournalFiles;
  readonly coverage: readonly LegacyHistoryCoverage[];
}

function fail(message: string): never {
  throw new Error(message);
}

function requireLegacyObject(value: unknown): Record<string, unknown> {
  if (!isPlainObject(value)) fail("Invalid legacy history object");
  return value;
}

function legacyList(value: unknown): readonly unknown[] {
  if (value === undefined) return [];
  if (!Array.isArray(value)) fail("Invalid legacy history array");
  return value;
}

function requireIdentity(value: unknown): string {
  if (typeof value !== "string" || value === "" || forbiddenJournalKeys.has(value)) fail("Invalid legacy history identity");
  return value;
}

function requireObservation(value: unknown): number {
  if (typeof value !== "number" || !Number.isFinite(value)) fail("Invalid legacy observation number");
  return value === 0 ? 0 : value;
}

const familySet: ReadonlySet<string> = new Set<string>([...assetFamilies, ...liabilityFamilies]);

/** Observations of one element: date -> result field -> value. */
type ElementObservations = Map<string, Map<string, number>>;

class Observations {
  /** category -> identity -> observations, in the order elements were first observed. */
  readonly byCategory = new Map<JournalCategory, Map<string, ElementObservations>>();
  /** Dates a loan's own history covers: "category identity" -> dates. */
  readonly loanCoverage = new Map<string, Set<string>>();

  element(category: JournalCategory, identity: string): ElementObservations {
    let elements = this.byCategory.get(category);
    if (elements === undefined) {
      elements = new Map();
      this.byCategory.set(category, elements);
    }
    let element = elements.get(identity);
    if (element === undefined) {
      element = new Map();
      elements.set(identity, element);
    }
    return element;
  }

  observe(category: JournalCategory, identity: string, date: string, field: string, value: unknown): void {
    if (!isResultField(category, field)) fail(`Unknown legacy history field: ${field}`);
    const number = requireObservation(value);
    const element = this.element(category, identity);
    let fields = element.get(date);
    if (fields === undefined) {
      fields = new Map();
      element.set(date, fields);
    }
    const earlier = fields.get(field);
    if (earlier !== undefined && earlier !== number) fail("Conflicting duplicate history results");
    fields.set(field, number);
  }
}

function familyCategory(value: unknown): JournalCategory {
  const family = requireIdentity(value);
  if (!familySet.has(family)) fail("Unknown legacy history family");
  return familyCollections[family as Family];
}

const pointFields: ReadonlySet<string> = new Set([
  "date",
  "totalValue",
  "passiveIncomeAnnualNet",
  "assets",
  "liabilities",
  "owners",
  "ownerValues",
  "ownerPassiveIncomeAnnualNet",
]);

function observeEntries(
  observations: Observations,
  date: string,
  list: unknown,
  allowed: Readonly<Record<string, string | ((category: JournalCategory) => string)>>,
  locate: (entry: Record<string, unknown>) => { category: JournalCategory; identity: string },
): void {
  for (const item of legacyList(list)) {
    const entry = requireLegacyObject(item);
    const { category, identity } = locate(entry);
    for (const name of Object.keys(entry)) {
      const mapping = hasOwn(allowed, name) ? allowed[name] : undefined;
      if (mapping === undefined) fail(`Unknown legacy history field: ${name}`);
      if (mapping === "") continue;
      const field = typeof mapping === "function" ? mapping(category) : mapping;
      observations.observe(category, identity, date, field, entry[name]);
    }
  }
}

const valueField = (category: JournalCategory): string => (isLoanCategory(category) ? "unallocatedDebt" : "netValue");

/**
 * Converts the legacy history of a document into journal results (in the
 * given currency, default USD) and lists which fields each legacy date held.
 */
export function convertLegacyHistory(document: unknown, currency = "USD"): LegacyHistoryConversion {
  const source = requireLegacyObject(document);
  const observations = new Observations();
  const coverage = new Map<string, Set<string>>();

  for (const item of legacyList(source.history)) {
    const point = requireLegacyObject(item);
    if (typeof point.date !== "string") fail("Invalid legacy history date");
    const date = requireJournalDate(point.date);
    const covered = coverage.get(date) ?? new Set<string>();
    coverage.set(date, covered);
    for (const name of Object.keys(point)) {
      if (!pointFields.has(name)) fail(`Unknown legacy history field: ${name}`);
      if (name !== "date") covered.add(name);
    }
    if (hasOwn(point, "totalValue")) observations.observe("portfolio", "portfolio", date, "netValue", point.totalValue);
    if (hasOwn(point, "passiveIncomeAnnualNet")) {
      observations.observe("portfolio", "portfolio", date, "annualNetPassiveIncome", point.passiveIncomeAnnualNet);
    }
    const locateItem = (entry: Record<string, unknown>) => ({ category: familyCategory(entry.family), identity: requireIdentity(entry.id) });
    observeEntries(observations, date, point.assets, { id: "", family: "", value: valueField, passiveIncomeAnnualNet: "annualNetPassiveIncome" }, locateItem);
    observeEntries(observations, date, point.liabilities, { id: "", family: "", value: valueField }, locateItem);
    const locateOwner = (entry: Record<string, unknown>) => ({ category: "owners" as const, identity: requireIdentity(entry.ownerId) });
    observeEntries(observations, date, point.owners, { ownerId: "", netValue: "netValue", passiveIncomeAnnualNet: "annualNetPassiveIncome" }, locateOwner);
    if (hasOwn(point, "ownerValues")) {
      const values = requireLegacyObject(point.ownerValues);
      for (const ownerId of Object.keys(values)) {
        observations.observe("owners", requireIdentity(ownerId), date, "netValue", values[ownerId]);
      }
    }
    observeEntries(observations, date, point.ownerPassiveIncomeAnnualNet, { ownerId: "", passiveIncomeAnnualNet: "annualNetPassiveIncome" }, locateOwner);
  }

  for (const category of ["realEstateLoanLiabilities", "personalLoanLiabilities"] as const) {
    for (const item of legacyList(source[category])) {
      const loan = requireLegacyObject(item);
      if (!hasOwn(loan, "history") || loan.history === undefined) continue;
      const entries = legacyList(loan.history);
      if (entries.length === 0) continue;
      const identity = requireIdentity(loan.id);
      const coverageKey = `${category} ${identity}`;
      const covered = observations.loanCoverage.get(coverageKey) ?? new Set<string>();
      observations.loanCoverage.set(coverageKey, covered);
      for (const entryItem of entries) {
        const entry = requireLegacyObject(entryItem);
        if (typeof entry.date !== "string") fail("Invalid legacy history date");
        const date = requireJournalDate(entry.date);
        covered.add(date);
        observations.element(category, identity);
        for (const name of Object.keys(entry)) {
          if (name === "date" || name === "remainingPrincipal") continue;
          if (name !== "remainingPrincipalInPrimaryCurrency") fail(`Unknown legacy history field: ${name}`);
          observations.observe(category, identity, date, "remainingPrincipal", entry[name]);
        }
      }
    }
  }

  const pointDates = [...coverage.keys()].sort(compareCodeUnits);
  const pointDateSet = new Set(pointDates);
  const files: Record<JournalCategory, JournalFile> = { ...createEmptyJournalFiles() };
  let anyDate = pointDates.length > 0;

  for (const category of journalCategories) {
    const elements = observations.byCategory.get(category);
    if (elements === undefined) continue;
    const written = emptyMap<JournalElement>();
    for (const [identity, observed] of elements) {
      const loanDates = observations.loanCoverage.get(`${category} ${identity}`) ?? new Set<string>();
      const dates = [...new Set([...pointDates, ...observed.keys(), ...loanDates])].sort(compareCodeUnits);
      if (observed.size > 0 || loanDates.size > 0) anyDate = true;
      let element: JournalElement | undefined;
      let carried: Record<string, number> = {};
      for (const date of dates) {
        const results: Record<string, number> = { ...carried };
        if (loanDates.has(date)) delete results.remainingPrincipal;
        if (pointDateSet.has(date)) {
          for (const field of Object.keys(results)) if (field !== "remainingPrincipal") delete results[field];
        }
        for (const [field, value] of observed.get(date) ?? []) results[field] = value;
        if (Object.keys(results).length > 0 || element !== undefined) element = writeJournalResults(element, date, results);
        carried = results;
      }
      if (element !== undefined) written[identity] = element;
    }
    files[category] = Object.freeze({ schemaVersion: 1, elements: Object.freeze(written) }) as JournalFile;
  }

  if (anyDate) {
    const portfolio = fileElement(files.portfolio, "portfolio");
    const initial = Object.freeze({ primaryCurrency: currency });
    const element = Object.freeze(portfolio === undefined ? { initial, changes: Object.freeze({}) } : { ...portfolio, initial });
    const elements = emptyMap<JournalElement>();
    Object.assign(elements, files.portfolio.elements);
    elements.portfolio = element as unknown as JournalElement;
    files.portfolio = Object.freeze({ schemaVersion: 1, elements: Object.freeze(elements) }) as JournalFile;
  }

  return Object.freeze({
    files: Object.freeze(files),
    coverage: Object.freeze(
      pointDates.map((date) =>
        Object.freeze({ date, fields: Object.freeze([...(coverage.get(date) as Set<string>)].sort(compareCodeUnits)) }),
      ),
    ),
  });
}

/**
 * A first journal for a document that had none: the conversion's results,
 * plus every current entity's tracked properties as its `initial` (they count
 * as valid since the beginning of the legacy history). A converted date after
 * the local date of `moment` fails with "Historical date is in the future".
 */
export function seedJournalFromDocument(
  document: VoreviDocument,
  conversion: LegacyHistoryConversion,
  moment: Date = new Date(),
): PropertyJournal {
  const today = toJournalDate(moment);
  const future = (date: string): boolean => date > today;
  if (conversion.coverage.some((entry) => future(entry.date))) fail("Historical date is in the future");
  if (journalFileDates(conversion.files).some(future)) fail("Historical date is in the future");

  const files = {} as Record<JournalCategory, JournalFile>;
  for (const category of journalCategories) {
    const converted = conversion.files[category];
    const elements = emptyMap<JournalElement>();
    if (converted !== undefined) Object.assign(elements, converted.elements);
    for (const source of checkedElementSources(document, category)) {
      const existing = hasOwn(elements, source.identity) ? elements[source.identity] : undefined;
      const tracked = selectTrackedProperties(category, source.record);
      const initial = Object.freeze({ ...tracked, ...(existing?.initial ?? {}) });
      elements[source.identity] = Object.freeze({
        ...(existing ?? { changes: Object.freeze({}) }),
        initial,
      }) as unknown as JournalElement;
    }
    for (const identity of Object.keys(elements)) {
      const element = elements[identity];
      const dates = sortedChangeDates(element.changes as Readonly<Record<string, Readonly<Record<string, unknown>>>>);
      const changes: Record<string, unknown> = {};
      for (const date of dates) changes[date] = element.changes[date];
      elements[identity] = Object.freeze({ ...element, changes: Object.freeze(changes) }) as unknown as JournalElement;
    }
    files[category] = Object.freeze({ schemaVersion: 1, elements: Object.freeze(elements) }) as JournalFile;
  }
  return Object.freeze({ files: Object.freeze(files) });
}
