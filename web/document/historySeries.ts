// The daily history: one point per calendar day from the journal's first date,
// read from the results the journal recorded, converted into the currency the
// caller asks for with the exchange rates journalled for that same day.
//
// Series are cached per journal object (at most two each). When a write
// replaces a journal, the series of the journal before the write is reused up
// to the day the write changed, so a daily write computes one new point.

import { runSteps, runStepsPaced } from "./internal";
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
  applyJournalChange,
  changesReplaceStates,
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
  /** The dates of the element's results, ascending. */
  readonly resultDates: readonly string[];

  /** The element's results by date. */
  readonly resultMap: Readonly<Record<string, JournalState>>;

  constructor(
    readonly identity: string,
    element: JournalElement,
  ) {
    this.properties = journalReader(element.initial as JournalState, element.changes as Readonly<Record<string, JournalState>>);
    const results = (element.results ?? noResults) as Readonly<Record<string, JournalState>>;
    this.resultMap = results;
    this.results = journalReader(emptyJournalState, results);
    this.resultDates = sortedChangeDates(results);
    this.firstResult = this.resultDates[0];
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

/**
 * The day number of a valid journal date "YYYY-MM-DD" (the number
 * `journalDayNumber` gives), read from its digits.
 */
function dayNumberOfDate(date: string): number {
  const digit = (index: number) => date.charCodeAt(index) - 48;
  const month = digit(5) * 10 + digit(6);
  const day = digit(8) * 10 + digit(9);
  // Days from the civil date (proleptic Gregorian calendar), years counted from March.
  const year = digit(0) * 1000 + digit(1) * 100 + digit(2) * 10 + digit(3) - (month <= 2 ? 1 : 0);
  const era = Math.floor(year / 400);
  const yearOfEra = year - era * 400;
  const dayOfYear = Math.floor((153 * (month + (month > 2 ? -3 : 9)) + 2) / 5) + day - 1;
  const dayOfEra = yearOfEra * 365 + Math.floor(yearOfEra / 4) - Math.floor(yearOfEra / 100) + dayOfYear;
  return era * 146_097 + dayOfEra - 719_468;
}

function finiteOrNaN(value: unknown, factor: number): number {
  if (typeof value !== "number") return Number.NaN;
  const product = value * factor;
  return Number.isFinite(product) ? product : Number.NaN;
}

/** One element of a list of the point (assets, liabilities or owners) with its last entry. */
interface Slot<T> {
  readonly cursor: ElementCursor;
  readonly build: (results: JournalState) => T | undefined;
  /** The results the entry was built from; `unset` before the first build. */
  state: JournalState | undefined | typeof unset;
  factor: number;
  entry: T | undefined;
  /** The list of the point the entry belongs to. */
  list: Lists;
  /** Place of the slot in `PointBuilder.allSlots`. */
  index: number;
}

/**
 * A series planned ahead (see `PointBuilder.planSeries`), by day offset from
 * its first day: each day's conversion factor and totals, and the slots whose
 * entry changes that day with their new entries.
 */
interface SeriesPlan {
  readonly factors: Float64Array;
  readonly totals: Float64Array;
  readonly incomes: Float64Array;
  /** Days that read every element: the first, and each whose factor differs from the day before. */
  readonly rereads: Uint8Array;
  /**
   * The entry changes, each a slot with its new entry, chained by day: a
   * day's first change (-1 for none), then each change's next one of the
   * same day, in the order the slots were planned.
   */
  readonly firstChange: Int32Array;
  readonly nextChange: Int32Array;
  /** The place in `allSlots` of each change's slot. */
  readonly changedSlot: Int32Array;
  readonly changedEntries: readonly (object | undefined)[];
}

const unset = Symbol("unset");

type Lists = "assets" | "liabilities" | "owners";

/**
 * Builds points of one journal in one currency, one day on its own or a
 * series of days planned ahead. In a series, an entry is rebuilt only when its
 * results or the conversion factor changed: the first day, and every day whose
 * factor differs from the day before, reads every element; other days read
 * only the elements with a result or a deletion dated that day, and a list
 * that none of them changed is shared with the day before.
 */
class PointBuilder {
  private readonly portfolio: ElementCursor[];
  private readonly rates: ElementCursor[];
  private readonly slots: Record<Lists, Slot<object>[]>;
  /** Every slot: the assets', the liabilities', then the owners'. */
  private readonly allSlots: Slot<object>[] = [];

  private rateStates: (JournalState | undefined)[] = [];
  private rateSource: unknown = undefined;
  private rateFactor = Number.NaN;
  private readonly previous: Record<Lists, readonly object[]> = { assets: [], liabilities: [], owners: [] };
  /** Number of slots of each list that have an entry, while a planned series is read. */
  private readonly counts: Record<Lists, number> = { assets: 0, liabilities: 0, owners: 0 };

  constructor(
    journal: PropertyJournal,
    private readonly currency: string,
  ) {
    this.portfolio = cursorsOf(journal, "portfolio").filter((cursor) => cursor.identity === "portfolio");
    this.rates = cursorsOf(journal, "exchangeRates");
    const slot = <T extends object>(cursor: ElementCursor, build: (results: JournalState) => T | undefined): Slot<object> => ({
      cursor,
      build,
      state: unset,
      factor: Number.NaN,
      entry: undefined,
      list: "assets",
      index: 0,
    });
    const assets = historyAssetCategories.flatMap((category) => {
      const family = assetFamilyOfCategory(category);
      return cursorsOf(journal, category).map((cursor) =>
        slot(cursor, (results) => {
          const value = results.netValue;
          const income = results.annualNetPassiveIncome;
          if (typeof value !== "number" && typeof income !== "number") return undefined;
          const factor = this.currentFactor;
          const incomeValue = finiteOrNaN(income, factor);
          const built: SnapshotAssetEntry = Number.isFinite(incomeValue)
            ? { id: cursor.identity, family, value: finiteOrNaN(value, factor), passiveIncomeAnnualNet: incomeValue }
            : { id: cursor.identity, family, value: finiteOrNaN(value, factor) };
          return Object.freeze(built);
        }),
      );
    });
    const liabilities = loanCategories.flatMap((category) => {
      const family = categoryFamily(category) as LiabilityFamily;
      return cursorsOf(journal, category).map((cursor) =>
        slot(cursor, (results) => {
          const debt = results.unallocatedDebt;
          if (typeof debt !== "number") return undefined;
          const entry: SnapshotLiabilityEntry = { id: cursor.identity, family, value: finiteOrNaN(debt, this.currentFactor) };
          return Object.freeze(entry);
        }),
      );
    });
    const owners = cursorsOf(journal, "owners").map((cursor) =>
      slot(cursor, (results) => {
        const value = results.netValue;
        const income = results.annualNetPassiveIncome;
        if (typeof value !== "number" && typeof income !== "number") return undefined;
        const factor = this.currentFactor;
        const incomeValue = finiteOrNaN(income, factor);
        const built: SnapshotOwnerEntry = Number.isFinite(incomeValue)
          ? { ownerId: cursor.identity, netValue: finiteOrNaN(value, factor), passiveIncomeAnnualNet: incomeValue }
          : { ownerId: cursor.identity, netValue: finiteOrNaN(value, factor) };
        return Object.freeze(built);
      }),
    );
    this.slots = { assets, liabilities, owners };
    for (const list of ["assets", "liabilities", "owners"] as const) {
      for (const entry of this.slots[list]) {
        entry.list = list;
        entry.index = this.allSlots.length;
        this.allSlots.push(entry);
      }
    }
  }

  /** The factor of the point being built (read by the entry builders). */
  private currentFactor = Number.NaN;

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
   * Brings one slot's entry to a day: rebuilt only when its results or the
   * conversion factor changed since it was last built. True when the entry
   * differs from the one it had.
   */
  private refresh(slot: Slot<object>, state: JournalState | undefined, factor: number): boolean {
    if (slot.state === state && Object.is(slot.factor, factor)) return false;
    const previous = slot.entry;
    slot.entry = state === undefined ? undefined : slot.build(state);
    slot.state = state;
    slot.factor = factor;
    return slot.entry !== previous;
  }

  private rebuildList(list: Lists): void {
    // Counted first: a list made at its final length is not copied while it grows.
    const slots = this.slots[list];
    let count = 0;
    for (let index = 0; index < slots.length; index += 1) if (slots[index].entry !== undefined) count += 1;
    const entries = new Array<object>(count);
    for (let index = 0, at = 0; index < slots.length; index += 1) {
      const entry = slots[index].entry;
      if (entry !== undefined) entries[at++] = entry;
    }
    this.previous[list] = Object.freeze(entries);
  }

  /**
   * Plans the series of the days `firstDay` to `lastDay` (day numbers), in
   * two passes that each read data in the order it is stored: first the
   * portfolio and the rates day by day (each day's factor and totals), then
   * each element on its own, its results replayed once and its entries
   * built for the days they change, as `refresh` would on those days. The
   * days are then assembled by `plannedPoint`. Yields every few hundred days
   * of the first pass and after each element of the second.
   */
  *planSeries(firstDay: number, lastDay: number): Generator<void, SeriesPlan> {
    const span = lastDay - firstDay + 1;
    const factors = new Float64Array(span);
    const totals = new Float64Array(span);
    const incomes = new Float64Array(span);
    const rereads = new Uint8Array(span);
    const portfolioCursor = this.portfolio[0];
    let before = Number.NaN;
    for (let offset = 0; offset < span; offset += 1) {
      const date = journalDateOfDay(firstDay + offset);
      const factor = this.factorAt(date, portfolioCursor?.propertiesAt(date)?.primaryCurrency);
      factors[offset] = factor;
      if (!Number.isNaN(factor)) {
        const results = portfolioCursor?.resultsAt(date);
        totals[offset] = finiteOrNaN(results?.netValue, factor);
        incomes[offset] = finiteOrNaN(results?.annualNetPassiveIncome, factor);
        if (!Object.is(factor, before)) rereads[offset] = 1;
      }
      before = factor;
      if (offset % 256 === 255) yield;
    }
    // The days every element visits, ascending: those that reread every
    // element and those without rates. Found once here, not per element.
    let stopCount = 0;
    for (let offset = 0; offset < span; offset += 1) if (rereads[offset] === 1 || Number.isNaN(factors[offset])) stopCount += 1;
    const stops = new Int32Array(stopCount);
    for (let offset = 0, index = 0; offset < span; offset += 1) if (rereads[offset] === 1 || Number.isNaN(factors[offset])) stops[index++] = offset;

    // The factor of a slot's last build, in a cell of its own: a number kept
    // in a variable the visits below share would be boxed anew on each build.
    const builtFactor = new Float64Array(1);
    // The entry changes in one chain per day, kept in a few flat lists
    // rather than a list per day (see `SeriesPlan`).
    const firstChange = new Int32Array(span).fill(-1);
    const lastChange = new Int32Array(span);
    let nextChange = new Int32Array(1024);
    let changedSlot = new Int32Array(1024);
    const changedEntries: (object | undefined)[] = [];
    const first = journalDateOfDay(firstDay);
    const last = journalDateOfDay(lastDay);
    for (const list of ["assets", "liabilities", "owners"] as const) {
      for (const slot of this.slots[list]) {
        const cursor = slot.cursor;
        const deleted = cursor.deleted;
        const dates = cursor.resultDates;
        const map = cursor.resultMap;
        // Results whose every change replaces the state before are their own states.
        const replacing = changesReplaceStates(map);
        // The slot as `refresh` leaves it: its results and factor at the last build, its entry.
        let builtState: JournalState | undefined | typeof unset = unset;
        builtFactor[0] = Number.NaN;
        let entry: object | undefined;
        let current = cursor.resultsAt(first);
        let state: JournalState = emptyJournalState;
        // The next result date to replay, whether the deletion was met, and the
        // index in `stops` of the next day that rereads every element or has no rates.
        let next = 0;
        let replayed = false;
        let stop = 0;
        const visit = (offset: number) => {
          const factor = factors[offset];
          if (Number.isNaN(factor)) {
            builtState = unset;
            return;
          }
          if (builtState === current && Object.is(builtFactor[0], factor)) return;
          const previous = entry;
          this.currentFactor = factor;
          entry = current === undefined ? undefined : slot.build(current);
          builtState = current;
          builtFactor[0] = factor;
          if (entry === previous) return;
          const change = changedEntries.length;
          if (change === nextChange.length) {
            const grownNext = new Int32Array(change * 2);
            grownNext.set(nextChange);
            nextChange = grownNext;
            const grownSlot = new Int32Array(change * 2);
            grownSlot.set(changedSlot);
            changedSlot = grownSlot;
          }
          changedEntries.push(entry);
          changedSlot[change] = slot.index;
          nextChange[change] = -1;
          if (firstChange[offset] < 0) firstChange[offset] = change;
          else nextChange[lastChange[offset]] = change;
          lastChange[offset] = change;
        };
        // The days after the first on which this element's results change: its result dates and its deletion.
        let eventOffset = -1;
        const advance = () => {
          eventOffset = -1;
          while (next < dates.length) {
            const date = dates[next];
            if (deleted !== undefined && date >= deleted) break;
            state = replacing ? map[date] : applyJournalChange(state, map[date]);
            next += 1;
            if (date > last) {
              next = dates.length;
              break;
            }
            if (date > first) {
              eventOffset = dayNumberOfDate(date) - firstDay;
              return state;
            }
          }
          if (!replayed) {
            replayed = true;
            if (deleted !== undefined && deleted > first && deleted <= last) eventOffset = dayNumberOfDate(deleted) - firstDay;
          }
          return undefined;
        };
        let eventState = advance();
        for (;;) {
          const nextReread = stop < stopCount ? stops[stop] : span;
          if (eventOffset >= 0 && eventOffset <= nextReread) {
            current = eventState;
            visit(eventOffset);
            if (eventOffset === nextReread) stop += 1;
            eventState = advance();
          } else if (nextReread < span) {
            visit(nextReread);
            stop += 1;
          } else {
            break;
          }
        }
        yield;
      }
    }
    return { factors, totals, incomes, rereads, firstChange, nextChange, changedSlot, changedEntries };
  }

  /** The point of the planned day at `offset` (days read in order, each once). */
  plannedPoint(plan: SeriesPlan, offset: number, date: string): HistoryPoint {
    const factor = plan.factors[offset];
    if (Number.isNaN(factor)) {
      this.previous.assets = [];
      this.previous.liabilities = [];
      this.previous.owners = [];
      return missingRatesPoint(date);
    }
    let assetsChanged = false;
    let liabilitiesChanged = false;
    let ownersChanged = false;
    const counts = this.counts;
    for (let change = plan.firstChange[offset]; change >= 0; change = plan.nextChange[change]) {
      const slot = this.allSlots[plan.changedSlot[change]];
      const entry = plan.changedEntries[change];
      const list = slot.list;
      counts[list] += (entry === undefined ? 0 : 1) - (slot.entry === undefined ? 0 : 1);
      slot.entry = entry;
      if (list === "assets") assetsChanged = true;
      else if (list === "liabilities") liabilitiesChanged = true;
      else ownersChanged = true;
    }
    if (plan.rereads[offset] === 1) {
      // A day that reread every element: a list whose length changed (after days without rates) is rebuilt too.
      if (this.counts.assets !== this.previous.assets.length) assetsChanged = true;
      if (this.counts.liabilities !== this.previous.liabilities.length) liabilitiesChanged = true;
      if (this.counts.owners !== this.previous.owners.length) ownersChanged = true;
    }
    if (assetsChanged) this.rebuildList("assets");
    if (liabilitiesChanged) this.rebuildList("liabilities");
    if (ownersChanged) this.rebuildList("owners");
    return this.point(date, plan.totals[offset], plan.incomes[offset]);
  }

  private point(date: string, totalValue: number, passiveIncomeAnnualNet: number): HistoryPoint {
    const known = Number.isFinite(totalValue) || Number.isFinite(passiveIncomeAnnualNet);
    return Object.freeze({
      date,
      availability: known ? "available" : "missing_properties",
      totalValue,
      passiveIncomeAnnualNet,
      assets: this.previous.assets as readonly SnapshotAssetEntry[],
      liabilities: this.previous.liabilities as readonly SnapshotLiabilityEntry[],
      owners: this.previous.owners as readonly SnapshotOwnerEntry[],
    });
  }

  /** The point of one day on its own, every element read at that date. */
  pointAt(date: string): HistoryPoint {
    const portfolioCursor = this.portfolio[0];
    const factor = this.factorAt(date, portfolioCursor?.propertiesAt(date)?.primaryCurrency);
    this.currentFactor = factor;
    if (Number.isNaN(factor)) return missingRatesPoint(date);
    const portfolioResults = portfolioCursor?.resultsAt(date);
    for (const list of ["assets", "liabilities", "owners"] as const) {
      for (const slot of this.slots[list]) this.refresh(slot, slot.cursor.resultsAt(date), factor);
      this.rebuildList(list);
    }
    return this.point(date, finiteOrNaN(portfolioResults?.netValue, factor), finiteOrNaN(portfolioResults?.annualNetPassiveIncome, factor));
  }
}

function missingRatesPoint(date: string): HistoryPoint {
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

/** The series, yielding after each element planned and every 32 days computed. */
function* seriesSteps(journal: PropertyJournal, currency: string, endDate: string, hint?: HistorySeriesHint): Generator<void, readonly HistoryPoint[]> {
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
    if (startDay <= endDay) {
      const builder = new PointBuilder(journal, currency);
      const plan = yield* builder.planSeries(startDay, endDay);
      for (let day = startDay; day <= endDay; day += 1) {
        points.push(builder.plannedPoint(plan, day - startDay, journalDateOfDay(day)));
        if ((day - startDay) % 32 === 31) yield;
      }
    }
    series = Object.freeze(points);
  }
  storeSeries(journal, { key, currency, series });
  return series;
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
  return runSteps(seriesSteps(journal, currency, endDate, hint));
}

/**
 * `buildHistorySeries` in steps, `pause` awaited between them; the series is
 * kept in the same cache, so that a later `buildHistorySeries` of the same
 * journal, currency and end date returns it at once.
 */
export async function buildHistorySeriesInSteps(
  journal: PropertyJournal,
  currency: string,
  endDate: string,
  pause: () => Promise<void> | void,
  hint?: HistorySeriesHint,
): Promise<readonly HistoryPoint[]> {
  return runStepsPaced(seriesSteps(journal, currency, endDate, hint), pause);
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
