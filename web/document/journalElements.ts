// Reading and writing one journal element.
//
// An element holds `initial` (the properties valid before its first dated
// change), `changes` (date -> the properties that differ from the state just
// before, plus `$unset` for the names that disappeared), optionally `results`
// (the same diff form over an empty initial state) and `deleted`.
//
// Elements are immutable: a write returns a new element, or the same element
// when nothing changed. Because they never change, readers cache by object
// identity: the sorted dates of a change map, a forward cursor per change map
// (reading at increasing dates applies each change once), and the state after
// the last change (the "tip"), which every forward-only write diffs against.

import type { JournalElement, JournalFile } from "./types";
import {
  canonicalJournalObject,
  compareCodeUnits,
  emptyMap,
  hasOwn,
  isValidJournalKey,
  journalValuesEqual,
  requireJournalDate,
} from "./journalValues";

export type JournalState = Readonly<Record<string, unknown>>;
export type ChangeMap = Readonly<Record<string, JournalState>>;

const unsetKey = "$unset";

export const emptyJournalState: JournalState = Object.freeze({});
// Maps keyed by journal dates are ordinary objects: a validated date can never
// name a member of Object.prototype, and engines copy such objects quickly.
const emptyChangeMap: ChangeMap = Object.freeze({});

function fail(message: string): never {
  throw new Error(message);
}

// ---------------------------------------------------------------------------
// Sorted dates of a change map

const sortedDatesCache = new WeakMap<object, readonly string[]>();

/** The dates of a change map in ascending order (cached per map object). */
export function sortedChangeDates(changes: ChangeMap | undefined): readonly string[] {
  if (changes === undefined) return [];
  let dates = sortedDatesCache.get(changes);
  if (dates === undefined) {
    const keys = Object.keys(changes);
    let ascending = true;
    for (let index = 1; index < keys.length && ascending; index += 1) ascending = keys[index - 1] < keys[index];
    dates = Object.freeze(ascending ? keys : keys.sort(compareCodeUnits));
    sortedDatesCache.set(changes, dates);
  }
  return dates;
}

/** Records the ascending dates of a change map that its builder already sorted. */
export function rememberSortedDates(changes: ChangeMap, dates: readonly string[]): void {
  sortedDatesCache.set(changes, Object.isFrozen(dates) ? dates : Object.freeze([...dates]));
}

const replacingMaps = new WeakSet<object>();

/**
 * Records a change map read from the empty state whose every change is
 * frozen and sets every property of the state before it, removing none (a
 * day's results usually do): the state after each change is that change.
 */
export function rememberReplacingChanges(changes: ChangeMap): void {
  replacingMaps.add(changes);
}

/** True for a change map recorded by `rememberReplacingChanges`. */
export function changesReplaceStates(changes: ChangeMap): boolean {
  return replacingMaps.has(changes);
}

function lastDate(changes: ChangeMap | undefined): string | undefined {
  const dates = sortedChangeDates(changes);
  return dates.length > 0 ? dates[dates.length - 1] : undefined;
}

// ---------------------------------------------------------------------------
// Applying changes

/** True when a frozen change sets every property of the state and removes none. */
function replacesState(state: JournalState, change: JournalState): boolean {
  if (!Object.isFrozen(change) || hasOwn(change, unsetKey)) return false;
  for (const key in state) if (!hasOwn(change, key)) return false;
  return true;
}

/**
 * The state after one change: its properties assigned, then its `$unset`
 * names removed. A frozen change that sets every property of the state (a
 * day's results usually do) is that state itself, and is returned as it is.
 */
export function applyJournalChange(state: JournalState, change: JournalState): JournalState {
  if (replacesState(state, change)) return change;
  const next: Record<string, unknown> = { ...state };
  for (const key of Object.keys(change)) {
    if (key !== unsetKey) next[key] = change[key];
  }
  const removed = change[unsetKey];
  if (Array.isArray(removed)) for (const name of removed) delete next[name as string];
  return Object.freeze(next);
}

interface Tip {
  readonly initial: JournalState;
  /** State after every change. */
  readonly state: JournalState;
  /** State before the last change (the initial state without changes). */
  readonly beforeLast: JournalState;
}

const tipCache = new WeakMap<object, Tip>();

function computeTip(initial: JournalState, changes: ChangeMap): Tip {
  const dates = sortedChangeDates(changes);
  if (dates.length === 0) return { initial, state: initial, beforeLast: initial };
  // Replay into one scratch object: no intermediate state is kept.
  const scratch: Record<string, unknown> = { ...initial };
  for (let index = 0; index < dates.length - 1; index += 1) {
    const change = changes[dates[index]];
    for (const key of Object.keys(change)) if (key !== unsetKey) scratch[key] = change[key];
    const removed = change[unsetKey];
    if (Array.isArray(removed)) for (const name of removed) delete scratch[name as string];
  }
  const beforeLast = Object.freeze(scratch);
  return { initial, state: applyJournalChange(beforeLast, changes[dates[dates.length - 1]]), beforeLast };
}

/**
 * Records the states of a change map that its builder computed while reading
 * it: the state after every change, and the state before the last one.
 */
export function rememberJournalTip(changes: ChangeMap, initial: JournalState, state: JournalState, beforeLast: JournalState): void {
  tipCache.set(changes, { initial, state, beforeLast });
}

function tipOf(initial: JournalState, changes: ChangeMap): Tip {
  const cached = tipCache.get(changes);
  if (cached !== undefined && cached.initial === initial) return cached;
  const tip = computeTip(initial, changes);
  tipCache.set(changes, tip);
  return tip;
}

// ---------------------------------------------------------------------------
// Forward readers

/**
 * Reads the state of one change map at increasing dates, applying each change
 * once. Reading at an earlier date than the previous read starts again from
 * the initial state.
 */
export class ForwardReader {
  private readonly dates: readonly string[];
  private index = 0;
  private current: JournalState;
  private lastRead = "";

  constructor(
    readonly initial: JournalState,
    private readonly changes: ChangeMap,
  ) {
    this.dates = sortedChangeDates(changes);
    this.current = initial;
  }

  /** The state at a date (the changes dated on or before it applied). */
  at(date: string): JournalState {
    if (date < this.lastRead) this.restart();
    this.lastRead = date;
    const dates = this.dates;
    if (this.index < dates.length && dates[this.index] <= date) {
      if (this.index === 0 && dates[dates.length - 1] <= date) {
        // Everything applies: the cached tip avoids replaying the whole map.
        const tip = tipOf(this.initial, this.changes);
        this.index = dates.length;
        this.current = tip.state;
      } else {
        while (this.index < dates.length && dates[this.index] <= date) {
          this.current = applyJournalChange(this.current, this.changes[dates[this.index]]);
          this.index += 1;
        }
      }
    }
    return this.current;
  }

  private restart(): void {
    this.index = 0;
    this.current = this.initial;
  }
}

const readerCache = new WeakMap<object, ForwardReader>();

/** The forward reader of a change map, shared by every reader of that map. */
export function journalReader(initial: JournalState, changes: ChangeMap): ForwardReader {
  let reader = readerCache.get(changes);
  if (reader === undefined || reader.initial !== initial) {
    reader = new ForwardReader(initial, changes);
    readerCache.set(changes, reader);
  }
  return reader;
}

function resultsOf(element: JournalElement): ChangeMap {
  return (element.results as ChangeMap | undefined) ?? emptyChangeMap;
}

function changesOf(element: JournalElement): ChangeMap {
  return element.changes as ChangeMap;
}

function isDeletedAt(element: JournalElement, date: string): boolean {
  return element.deleted !== undefined && element.deleted <= date;
}

/** Properties of an element at a date, without checking the date (callers validated it). */
export function propertiesAtUnchecked(element: JournalElement, date: string): JournalState | undefined {
  if (isDeletedAt(element, date)) return undefined;
  const changes = changesOf(element);
  if (sortedChangeDates(changes).length === 0) return element.initial as JournalState;
  return journalReader(element.initial as JournalState, changes).at(date);
}

/** Results of an element at a date, without checking the date. None before its first result or once deleted. */
export function resultsAtUnchecked(element: JournalElement, date: string): JournalState | undefined {
  if (isDeletedAt(element, date)) return undefined;
  const results = resultsOf(element);
  const dates = sortedChangeDates(results);
  if (dates.length === 0 || dates[0] > date) return undefined;
  return journalReader(emptyJournalState, results).at(date);
}

/** The tracked properties of an element as of a date; none when it was deleted on or before that date. */
export function journalPropertiesAt(element: JournalElement, date: string): JournalState | undefined {
  requireJournalDate(date);
  return propertiesAtUnchecked(element, date);
}

/**
 * The results of an element as of a date: those of its latest result date on
 * or before it. None before its first result, and from its deletion on.
 */
export function journalResultsAt(element: JournalElement, date: string): JournalState | undefined {
  requireJournalDate(date);
  return resultsAtUnchecked(element, date);
}

// ---------------------------------------------------------------------------
// Writing

function checkWrittenKeys(properties: Readonly<Record<string, unknown>>): void {
  for (const key of Object.keys(properties)) {
    if (key === unsetKey) fail("Reserved journal property");
    if (!isValidJournalKey(key)) fail("Invalid journal key");
  }
}

function sameState(a: JournalState, b: JournalState): boolean {
  let count = 0;
  for (const key of Object.keys(b)) {
    if (!hasOwn(a, key) || !journalValuesEqual(a[key], b[key])) return false;
    count += 1;
  }
  return count === Object.keys(a).length;
}

/**
 * Writes the state `next` for date d into one change map (properties or
 * results). Returns the new map, or nothing when the change of d is the same
 * as before. `isNew` is true for a map that had no state at all: its first
 * write is always recorded, even when empty.
 */
function writeChangeMap(
  initial: JournalState,
  changes: ChangeMap,
  isNew: boolean,
  date: string,
  next: JournalState,
): ChangeMap | undefined {
  const dates = sortedChangeDates(changes);
  const last = dates.length > 0 ? dates[dates.length - 1] : undefined;
  let prior: JournalState | undefined;
  if (!isNew) {
    const tip = tipOf(initial, changes);
    // Writing the state the element already has on d changes nothing (the
    // usual case: most entities are the same as at the previous write).
    if (sameState(tip.state, next)) return undefined;
    prior = last === date ? tip.beforeLast : tip.state;
  }
  const diff: Record<string, unknown> = {};
  let differs = false;
  for (const key of Object.keys(next)) {
    if (prior === undefined || !hasOwn(prior, key) || !journalValuesEqual(prior[key], next[key])) {
      diff[key] = next[key];
      differs = true;
    }
  }
  if (prior !== undefined) {
    const removed = Object.keys(prior)
      .filter((key) => !hasOwn(next, key))
      .sort(compareCodeUnits);
    if (removed.length > 0) {
      diff[unsetKey] = Object.freeze(removed);
      differs = true;
    }
  }
  const change = isNew || differs ? canonicalJournalObject(diff) : undefined;
  const previous = last === date ? changes[date] : undefined;
  if (change === undefined && previous === undefined) return undefined;
  if (change !== undefined && previous !== undefined && journalValuesEqual(change, previous)) return undefined;

  // Every other date is before d (the callers refused earlier writes), so d
  // is either the last date, replaced or removed, or a new last date.
  const written = copyChangeMap(changes, dates);
  let writtenDates: readonly string[];
  if (change === undefined) {
    delete written[date];
    writtenDates = dates.slice(0, -1);
  } else {
    written[date] = change;
    writtenDates = last === date ? dates : [...dates, date];
  }
  Object.freeze(written);
  sortedDatesCache.set(written, Object.freeze(writtenDates));
  if (change !== undefined) {
    tipCache.set(written, { initial, state: applyJournalChange(prior ?? emptyJournalState, change), beforeLast: prior ?? initial });
  }
  return written;
}

/**
 * From this many dates on (a daily map reaches it within half a year), a map
 * read from a file is held by engines as a hash table, which a spread copies
 * by a slow generic path.
 */
const largeChangeMap = 128;

/**
 * A new, unfrozen map with the changes of `changes` (whose ascending dates are
 * `dates`), in the same order. A large map is copied date by date into an
 * object made without a prototype (engines build that one as a hash table
 * from the start, instead of growing a fixed layout date by date), which then
 * gets the ordinary prototype every change map has.
 */
function copyChangeMap(changes: ChangeMap, dates: readonly string[]): Record<string, JournalState> {
  if (dates.length < largeChangeMap) return { ...changes };
  const copy = emptyMap<JournalState>();
  for (let index = 0; index < dates.length; index += 1) copy[dates[index]] = changes[dates[index]];
  return Object.setPrototypeOf(copy, Object.prototype) as Record<string, JournalState>;
}

function assembleElement(
  base: JournalElement | undefined,
  fields: { changes?: ChangeMap; results?: ChangeMap; deleted?: string },
): JournalElement {
  const element: Record<string, unknown> = base === undefined ? { initial: emptyJournalState, changes: emptyChangeMap } : { ...base };
  if (fields.changes !== undefined) element.changes = fields.changes;
  if (fields.results !== undefined) element.results = fields.results;
  if (fields.deleted !== undefined) element.deleted = fields.deleted;
  return Object.freeze(element) as unknown as JournalElement;
}

/** A new element whose `initial` is the given canonical properties and which has no change. */
export function createJournalElement(initial: JournalState): JournalElement {
  return Object.freeze({ initial, changes: emptyChangeMap }) as unknown as JournalElement;
}

/**
 * The element with its change of date d: the properties that differ from the
 * state before d, and `$unset` for the names that disappeared. Writing the
 * same day again replaces that day's change; a change that restores the state
 * before d disappears. A new element (none) records every property on d.
 */
export function writeJournalProperties(
  element: JournalElement | undefined,
  date: string,
  properties: Readonly<Record<string, unknown>>,
): JournalElement {
  requireJournalDate(date);
  if (element !== undefined) {
    if (element.deleted !== undefined) fail("A deleted journal identity cannot be reused");
    const latest = [lastDate(changesOf(element)), lastDate(element.results as ChangeMap | undefined)];
    if (latest.some((day) => day !== undefined && day > date)) fail("Retroactive journal writes are not supported");
  }
  checkWrittenKeys(properties);
  const next = canonicalJournalObject(properties);
  const initial = (element?.initial as JournalState | undefined) ?? emptyJournalState;
  const changes = element === undefined ? emptyChangeMap : changesOf(element);
  const written = writeChangeMap(initial, changes, element === undefined, date, next);
  if (written === undefined && element !== undefined) return element;
  return assembleElement(element, { changes: written ?? changes });
}

/**
 * The element with its results change of date d, written like properties over
 * an empty initial state. The element is returned unchanged when its results
 * already say the same.
 */
export function writeJournalResults(
  element: JournalElement | undefined,
  date: string,
  results: Readonly<Record<string, unknown>>,
): JournalElement {
  requireJournalDate(date);
  if (element !== undefined) {
    const latestChange = lastDate(changesOf(element));
    if (latestChange !== undefined && latestChange > date) fail("Retroactive journal writes are not supported");
    if (element.deleted !== undefined) fail("A deleted journal identity cannot be reused");
    const latestResult = lastDate(element.results as ChangeMap | undefined);
    if (latestResult !== undefined && latestResult > date) fail("Retroactive journal writes are not supported");
  }
  checkWrittenKeys(results);
  const next = canonicalJournalObject(results);
  const existing = element?.results as ChangeMap | undefined;
  const written = writeChangeMap(emptyJournalState, existing ?? emptyChangeMap, existing === undefined, date, next);
  if (written === undefined && element !== undefined && existing !== undefined) return element;
  return assembleElement(element, { results: written ?? existing ?? emptyChangeMap });
}

/** The element marked as having left the document on date d. */
export function markJournalElementDeleted(element: JournalElement, date: string): JournalElement {
  requireJournalDate(date);
  if (element.deleted !== undefined) fail("Journal element already deleted");
  const latest = [lastDate(changesOf(element)), lastDate(element.results as ChangeMap | undefined)];
  if (latest.some((day) => day !== undefined && day > date)) fail("Retroactive deletion is not supported");
  return assembleElement(element, { deleted: date });
}

// ---------------------------------------------------------------------------
// Dates of a journal

export interface JournalDateRange {
  /** Earliest change or result date. */
  readonly first?: string;
  /** Latest change, result or deletion date. */
  readonly last?: string;
}

interface ElementDates {
  readonly first?: string;
  readonly last?: string;
}

const elementDatesCache = new WeakMap<object, ElementDates>();

function elementDates(element: JournalElement): ElementDates {
  let cached = elementDatesCache.get(element);
  if (cached === undefined) {
    const changes = sortedChangeDates(changesOf(element));
    const results = sortedChangeDates(element.results as ChangeMap | undefined);
    let first: string | undefined;
    let last: string | undefined;
    for (const dates of [changes, results]) {
      if (dates.length === 0) continue;
      if (first === undefined || dates[0] < first) first = dates[0];
      if (last === undefined || dates[dates.length - 1] > last) last = dates[dates.length - 1];
    }
    if (element.deleted !== undefined && (last === undefined || element.deleted > last)) last = element.deleted;
    cached = { first, last };
    elementDatesCache.set(element, cached);
  }
  return cached;
}

const rangeCache = new WeakMap<object, JournalDateRange>();

/** The first and last dates of a set of journal files (cached per files object). */
export function journalDateRange(files: Readonly<Record<string, JournalFile>>): JournalDateRange {
  let range = rangeCache.get(files);
  if (range === undefined) {
    let first: string | undefined;
    let last: string | undefined;
    for (const file of Object.values(files)) {
      for (const element of Object.values(file.elements)) {
        const dates = elementDates(element);
        if (dates.first !== undefined && (first === undefined || dates.first < first)) first = dates.first;
        if (dates.last !== undefined && (last === undefined || dates.last > last)) last = dates.last;
      }
    }
    range = Object.freeze({ ...(first !== undefined ? { first } : {}), ...(last !== undefined ? { last } : {}) });
    rangeCache.set(files, range);
  }
  return range;
}

const allDatesCache = new WeakMap<object, readonly string[]>();

/** Every change, result and deletion date of a set of journal files, ascending, each once. */
export function journalFileDates(files: Readonly<Record<string, JournalFile>>): readonly string[] {
  let dates = allDatesCache.get(files);
  if (dates === undefined) {
    const seen = new Set<string>();
    for (const file of Object.values(files)) {
      for (const element of Object.values(file.elements)) {
        for (const day of sortedChangeDates(changesOf(element))) seen.add(day);
        for (const day of sortedChangeDates(element.results as ChangeMap | undefined)) seen.add(day);
        if (element.deleted !== undefined) seen.add(element.deleted);
      }
    }
    dates = Object.freeze([...seen].sort(compareCodeUnits));
    allDatesCache.set(files, dates);
  }
  return dates;
}

/** Own element of a file by identity (inherited names never answer). */
export function fileElement(file: JournalFile, identity: string): JournalElement | undefined {
  return hasOwn(file.elements, identity) ? file.elements[identity] : undefined;
}
