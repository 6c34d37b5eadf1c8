// The daily history: one point per calendar day from the journal's first date,
// read from the results the journal recorded, converted into the currency the
// caller asks for with the exchange rates journalled for that same day.
//
// Series are cached per journal object (at most two each). When a write
// replaces a journal, the series of the journal before the write is reused up
// to the day the write changed, so a daily write computes one new point.

import { convertAmount } from "./money";
import type {
  AssetFamily,
  ExchangeRate,
  HistoryPoint,
  JournalElement,
  LiabilityFamily,
  PropertyJournal,
  SnapshotAssetEntry,
  SnapshotLiabilityEntry,
  SnapshotOwnerEntry,
} from "./types";
import { assetFamilyOfCategory, categoryFamily, historyAssetCategories, loanCategories, type JournalCategory } from "./journalCategories";
import {
  emptyJournalState,
  journalDateRange,
  journalReader,
  sortedChangeDates,
  type ForwardReader,
  type JournalState,
} from "./journalElements";
import { emptyMap, journalDateOfDay, journalDayNumber, requireJournalDate, toJournalDate } from "./journalValues";

/** The longest series one call may compute, in days after the first date. */
export const maximumHistoryDays = 36_600;

function fail(message: string): never {
  throw new Error(message);
}

// ---------------------------------------------------------------------------
// Reading the journal day by day

const noResults: Readonly<Record<string, JournalState>> = Object.freeze({});

/** Reads one element's properties and results at increasing dates. */
class ElementCursor {
  private readonly properties: ForwardReader;
  private readonly results: ForwardReader;
  private readonly firstResult: string | undefined;
  readonly deleted: string | undefined;

  constructor(
    readonly identity: string,
    element: JournalElement,
  ) {
    this.properties = journalReader(element.initial as JournalState, element.changes as Readonly<Record<string, JournalState>>);
    const results = (element.results ?? noResults) as Readonly<Record<string, JournalState>>;
    this.results = journalReader(emptyJournalState, results);
    this.firstResult = sortedChangeDates(results)[0];
    this.deleted = element.deleted;
  }

  propertiesAt(date: string): JournalState | undefined {
    if (this.deleted !== undefined && this.deleted <= date) return undefined;
    return this.properties.at(date);
  }

  resultsAt(date: string): JournalState | undefined {
    if (this.deleted !== undefined && this.deleted <= date) return undefined;
    if (this.firstResult === undefined || this.firstResult > date) return undefined;
    return this.results.at(date);
  }
}

function cursorsOf(journal: PropertyJournal, category: JournalCategory): ElementCursor[] {
  const file = journal.files[category];
  if (file === undefined) return [];
  return Object.keys(file.elements).map((identity) => new ElementCursor(identity, file.elements[identity]));
}

function finiteOrNaN(value: unknown, factor: number): number {
  if (typeof value !== "number") return Number.NaN;
  const product = value * factor;
  return Number.isFinite(product) ? product : Number.NaN;
}

interface CachedEntry<T> {
  state: JournalState | undefined;
  factor: number;
  entry: T | undefined;
}

/** Builds points of one journal in one currency for increasing dates, reusing unchanged entries. */
class PointBuilder {
  private readonly portfolio: ElementCursor[];
  private readonly rates: ElementCursor[];
  private readonly assets: { family: AssetFamily; cursors: ElementCursor[] }[];
  private readonly loans: { family: LiabilityFamily; cursors: ElementCursor[] }[];
  private readonly owners: ElementCursor[];
  private readonly entryCache = new Map<ElementCursor, CachedEntry<unknown>>();

  private rateStates: (JournalState | undefined)[] = [];
  private rateSource: unknown = undefined;
  private rateFactor = Number.NaN;
  private previousAssets: readonly SnapshotAssetEntry[] = [];
  private previousLiabilities: readonly SnapshotLiabilityEntry[] = [];
  private previousOwners: readonly SnapshotOwnerEntry[] = [];

  constructor(
    journal: PropertyJournal,
    private readonly currency: string,
  ) {
    this.portfolio = cursorsOf(journal, "portfolio").filter((cursor) => cursor.identity === "portfolio");
    this.rates = cursorsOf(journal, "exchangeRates");
    this.assets = historyAssetCategories.map((category) => ({
      family: assetFamilyOfCategory(category),
      cursors: cursorsOf(journal, category),
    }));
    this.loans = loanCategories.map((category) => ({
      family: categoryFamily(category) as LiabilityFamily,
      cursors: cursorsOf(journal, category),
    }));
    this.owners = cursorsOf(journal, "owners");
  }

  /** Conversion factor from the day's primary currency, NaN when unavailable. */
  private factorAt(date: string, source: unknown): number {
    if (typeof source !== "string") return Number.NaN;
    if (source === this.currency) return 1;
    const states = this.rates.map((cursor) => cursor.propertiesAt(date));
    const unchanged =
      source === this.rateSource && states.length === this.rateStates.length && states.every((state, index) => state === this.rateStates[index]);
    if (unchanged) return this.rateFactor;
    const rates = emptyMap<ExchangeRate>();
    states.forEach((state, index) => {
      if (state === undefined || typeof state.rate !== "number") return;
      const [from, to] = this.rates[index].identity.split("/");
      rates[`${from}_${to}`] = { from, to, rate: state.rate, updatedAt: "" };
    });
    const conversion = convertAmount(1, source, this.currency, rates);
    this.rateStates = states;
    this.rateSource = source;
    this.rateFactor = conversion.status === "available" && Number.isFinite(conversion.value) ? conversion.value : Number.NaN;
    return this.rateFactor;
  }

  /**
   * The entry of one element for a day: rebuilt only when its results or the
   * conversion factor changed since the previous day. `changed` reports
   * whether the entry differs from the previous day's.
   */
  private entryFor<T>(cursor: ElementCursor, state: JournalState | undefined, factor: number, build: () => T | undefined): { entry: T | undefined; changed: boolean } {
    const cached = this.entryCache.get(cursor) as CachedEntry<T> | undefined;
    if (cached !== undefined && cached.state === state && Object.is(cached.factor, factor)) return { entry: cached.entry, changed: false };
    const entry = state === undefined ? undefined : build();
    const previous = cached?.entry;
    if (cached === undefined) this.entryCache.set(cursor, { state, factor, entry });
    else {
      cached.state = state;
      cached.factor = factor;
      cached.entry = entry;
    }
    return { entry, changed: entry !== previous };
  }

  pointAt(date: string): HistoryPoint {
    const portfolioCursor = this.portfolio[0];
    const portfolioProperties = portfolioCursor?.propertiesAt(date);
    const factor = this.factorAt(date, portfolioProperties?.primaryCurrency);
    if (Number.isNaN(factor)) {
      this.previousAssets = [];
      this.previousLiabilities = [];
      this.previousOwners = [];
      this.entryCache.clear();
      return Object.freeze({
        date,
        availability: "missing_rates",
        totalValue: Number.NaN,
        passiveIncomeAnnualNet: Number.NaN,
        assets: Object.freeze([]),
        liabilities: Object.freeze([]),
        owners: Object.freeze([]),
      });
    }
    const portfolioResults = portfolioCursor?.resultsAt(date);
    const totalValue = finiteOrNaN(portfolioResults?.netValue, factor);
    const passiveIncomeAnnualNet = finiteOrNaN(portfolioResults?.annualNetPassiveIncome, factor);

    let assetsChanged = false;
    const assets: SnapshotAssetEntry[] = [];
    for (const group of this.assets) {
      for (const cursor of group.cursors) {
        const results = cursor.resultsAt(date);
        const { entry, changed } = this.entryFor(cursor, results, factor, () => {
          const value = results?.netValue;
          const income = results?.annualNetPassiveIncome;
          if (typeof value !== "number" && typeof income !== "number") return undefined;
          const incomeValue = finiteOrNaN(income, factor);
          const built: SnapshotAssetEntry = Number.isFinite(incomeValue)
            ? { id: cursor.identity, family: group.family, value: finiteOrNaN(value, factor), passiveIncomeAnnualNet: incomeValue }
            : { id: cursor.identity, family: group.family, value: finiteOrNaN(value, factor) };
          return Object.freeze(built);
        });
        assetsChanged ||= changed;
        if (entry !== undefined) assets.push(entry);
      }
    }

    let liabilitiesChanged = false;
    const liabilities: SnapshotLiabilityEntry[] = [];
    for (const group of this.loans) {
      for (const cursor of group.cursors) {
        const results = cursor.resultsAt(date);
        const { entry, changed } = this.entryFor(cursor, results, factor, () => {
          const debt = results?.unallocatedDebt;
          if (typeof debt !== "number") return undefined;
          return Object.freeze({ id: cursor.identity, family: group.family, value: finiteOrNaN(debt, factor) });
        });
        liabilitiesChanged ||= changed;
        if (entry !== undefined) liabilities.push(entry);
      }
    }

    let ownersChanged = false;
    const owners: SnapshotOwnerEntry[] = [];
    for (const cursor of this.owners) {
      const results = cursor.resultsAt(date);
      const { entry, changed } = this.entryFor(cursor, results, factor, () => {
        const value = results?.netValue;
        const income = results?.annualNetPassiveIncome;
        if (typeof value !== "number" && typeof income !== "number") return undefined;
        const incomeValue = finiteOrNaN(income, factor);
        const built: SnapshotOwnerEntry = Number.isFinite(incomeValue)
          ? { ownerId: cursor.identity, netValue: finiteOrNaN(value, factor), passiveIncomeAnnualNet: incomeValue }
          : { ownerId: cursor.identity, netValue: finiteOrNaN(value, factor) };
        return Object.freeze(built);
      });
      ownersChanged ||= changed;
      if (entry !== undefined) owners.push(entry);
    }

    // A day without any new result shares the lists of the day before.
    if (assetsChanged || assets.length !== this.previousAssets.length) this.previousAssets = Object.freeze(assets);
    if (liabilitiesChanged || liabilities.length !== this.previousLiabilities.length) {
      this.previousLiabilities = Object.freeze(liabilities);
    }
    if (ownersChanged || owners.length !== this.previousOwners.length) this.previousOwners = Object.freeze(owners);

    const known = Number.isFinite(totalValue) || Number.isFinite(passiveIncomeAnnualNet);
    return Object.freeze({
      date,
      availability: known ? "available" : "missing_properties",
      totalValue,
      passiveIncomeAnnualNet,
      assets: this.previousAssets,
      liabilities: this.previousLiabilities,
      owners: this.previousOwners,
    });
  }
}

/** The history point of one day, in the given currency, converted with that day's journalled rates. */
export function historyPointFromJournal(journal: PropertyJournal, date: string, currency: string): HistoryPoint {
  requireJournalDate(date);
  return new PointBuilder(journal, currency).pointAt(date);
}

// ---------------------------------------------------------------------------
// The series and its cache

export interface HistorySeriesHint {
  /** The journal this one was written from. */
  readonly journal: PropertyJournal;
  /** The first date whose points may differ from those of `journal`. */
  readonly changedFrom: string;
}

interface CachedSeries {
  readonly key: string;
  readonly currency: string;
  readonly series: readonly HistoryPoint[];
}

const maximumCachedSeries = 2;
const seriesCache = new WeakMap<object, CachedSeries[]>();

function cachedSeries(journal: PropertyJournal, key: string): readonly HistoryPoint[] | undefined {
  return seriesCache.get(journal)?.find((entry) => entry.key === key)?.series;
}

function latestSeriesIn(journal: PropertyJournal, currency: string): readonly HistoryPoint[] | undefined {
  const entries = seriesCache.get(journal);
  if (entries === undefined) return undefined;
  for (let index = entries.length - 1; index >= 0; index -= 1) if (entries[index].currency === currency) return entries[index].series;
  return undefined;
}

function storeSeries(journal: PropertyJournal, entry: CachedSeries): void {
  const entries = seriesCache.get(journal) ?? [];
  entries.push(entry);
  while (entries.length > maximumCachedSeries) entries.shift();
  seriesCache.set(journal, entries);
}

/**
 * One point per calendar day from the journal's first date to `endDate`
 * (default: today's local date), ascending. With a hint, the points of the
 * hint's journal dated before its changed-from date are reused.
 */
export function buildHistorySeries(
  journal: PropertyJournal,
  currency: string,
  endDate: string = toJournalDate(),
  hint?: HistorySeriesHint,
): readonly HistoryPoint[] {
  requireJournalDate(endDate);
  const key = `${currency}/${endDate}`;
  const hit = cachedSeries(journal, key);
  if (hit !== undefined) return hit;

  const first = journalDateRange(journal.files).first;
  let series: readonly HistoryPoint[];
  if (first === undefined || first > endDate) {
    series = Object.freeze([]);
  } else {
    const firstDay = journalDayNumber(first);
    const endDay = journalDayNumber(endDate);
    if (endDay - firstDay > maximumHistoryDays) fail("Historical projection exceeds one hundred years");
    const points: HistoryPoint[] = [];
    // Points already computed for this very journal hold for any end date (a
    // series extended to a new day, a series ending earlier); with a hint, the
    // previous journal's points hold before the changed date.
    const own = latestSeriesIn(journal, currency);
    const reusable =
      own !== undefined
        ? { previous: own, changedFrom: undefined }
        : hint !== undefined && journalDateRange(hint.journal.files).first === first
          ? { previous: latestSeriesIn(hint.journal, currency) ?? [], changedFrom: hint.changedFrom }
          : undefined;
    if (reusable !== undefined) {
      for (const point of reusable.previous) {
        if ((reusable.changedFrom !== undefined && point.date >= reusable.changedFrom) || point.date > endDate) break;
        points.push(point);
      }
    }
    const startDay = points.length > 0 ? journalDayNumber(points[points.length - 1].date) + 1 : firstDay;
    const builder = new PointBuilder(journal, currency);
    for (let day = startDay; day <= endDay; day += 1) points.push(builder.pointAt(journalDateOfDay(day)));
    series = Object.freeze(points);
  }
  storeSeries(journal, { key, currency, series });
  return series;
}

export interface HistoryDateSummary {
  readonly firstDate: string | null;
  readonly dayCount: number;
}

/** The earliest non-empty date of a list of points and the number of distinct non-empty dates. */
export function summarizeHistoryDates(points: readonly { readonly date?: unknown }[]): HistoryDateSummary {
  const dates = new Set<string>();
  let firstDate: string | null = null;
  for (const point of points) {
    const date = point.date;
    if (typeof date !== "string" || date === "") continue;
    dates.add(date);
    if (firstDate === null || date < firstDate) firstDate = date;
  }
  return { firstDate, dayCount: dates.size };
}
