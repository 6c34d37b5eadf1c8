// Validation of property journals that come from outside the running document
// (journal files read from a container, a journal handed over in a document).
//
// `parsePropertyJournal` checks the exact shape and the property rules of the
// sixteen categories and returns a new, canonical, deeply frozen journal, or
// fails with the first violation it meets. A journal it returned (or one the
// journal writers derived from such a journal) is remembered and accepted again
// at once.

import type { JournalElement, JournalFile, PropertyJournal } from "./types";
import {
  hasResultFields,
  isJournalCategory,
  isResultField,
  isTrackedField,
  journalCategories,
  journalResultFields,
  trackedJournalFields,
  type JournalCategory,
} from "./journalCategories";
import { emptyJournalState, rememberJournalTip, rememberReplacingChanges, rememberSortedDates, sortedChangeDates } from "./journalElements";
import { runSteps, runStepsPaced } from "./internal";
import { checkJournalProperty, journalIdentityProblem } from "./journalRules";
import {
  canonicalJournalObject,
  canonicalJournalValue,
  emptyMap,
  hasOwn,
  isJournalDate,
  compareCodeUnits,
  isPlainObject,
} from "./journalValues";

const validatedJournals = new WeakSet<object>();

/** True for a journal that passed validation, or was written from one that did. */
export function isValidatedJournal(journal: unknown): journal is PropertyJournal {
  return typeof journal === "object" && journal !== null && validatedJournals.has(journal);
}

/**
 * Remembers a deeply frozen journal as valid. Only the journal writers call
 * this, for journals they derived from a validated journal (or from nothing)
 * while checking everything they added against the same rules.
 */
export function rememberValidatedJournal(journal: PropertyJournal): void {
  validatedJournals.add(journal);
}

function fail(message: string): never {
  throw new Error(message);
}

function requireObject(value: unknown): Record<string, unknown> {
  if (!isPlainObject(value)) fail("Expected a journal object");
  return value;
}

function requireOnlyKeys(value: Record<string, unknown>, allowed: ReadonlySet<string>): void {
  for (const key of Object.keys(value)) if (!allowed.has(key)) fail("Unknown journal field");
}

const journalKeys: ReadonlySet<string> = new Set(["files"]);
const fileKeys: ReadonlySet<string> = new Set(["schemaVersion", "elements"]);
const elementKeys: ReadonlySet<string> = new Set(["initial", "deleted", "changes", "results"]);
const unsetKey = "$unset";

/**
 * What a change map of one kind may hold: the names it may set, and whether
 * its values are recorded results (null or a finite number) or tracked
 * properties (checked by their property's rule).
 */
interface ChangeRules {
  readonly allowed: ReadonlySet<string>;
  readonly results: boolean;
}

const changeRules: ReadonlyMap<JournalCategory, { readonly changes: ChangeRules; readonly results: ChangeRules }> = new Map(
  journalCategories.map((category) => [
    category,
    {
      changes: { allowed: new Set(trackedJournalFields[category].tracked), results: false },
      results: { allowed: new Set(journalResultFields[category]), results: true },
    },
  ]),
);

function parseInitial(category: JournalCategory, value: unknown): Readonly<Record<string, unknown>> {
  const initial = requireObject(value);
  for (const name of Object.keys(initial)) {
    if (!isTrackedField(category, name) || isResultField(category, name)) fail("Invalid initial journal property");
    checkJournalProperty(name, initial[name]);
  }
  return canonicalJournalObject(initial);
}

function isCanonicalPrimitive(value: unknown): boolean {
  if (typeof value === "number") return value !== 0 || 1 / value > 0;
  return typeof value === "string" || typeof value === "boolean" || value === null;
}

/**
 * One validated change. `known` are the names of the change before when they
 * were allowed, in order and without a removal: a change with the very same
 * names (the usual case: a day's results) needs no name checks again. After
 * the call, `changeNames` holds the names to pass on to the next change,
 * `changeRepeatsNames` whether the change had the names of `known`, and
 * `changeRemoved` the names the change removes.
 */
function parseChange(value: unknown, rules: ChangeRules, adopt: boolean, known: readonly string[]): Readonly<Record<string, unknown>> {
  if (!isPlainObject(value)) fail("Expected a journal object");
  const change = value;
  // An adopted change whose names are in order and whose values are plain
  // values is already canonical: it is frozen as it is instead of copied.
  let canonical = adopt;
  let ordered = true;
  let unsets = false;
  // While every name is the name of `known` at its place, it was already
  // found allowed and in order after the one before.
  let matching = true;
  let count = 0;
  let previous = "";
  const allowed = rules.allowed;
  const results = rules.results;
  // Own names in the order Object.keys lists them, without a list made per change.
  const checkOwn = inheritsEnumerableNames;
  for (const name in change) {
    if (checkOwn && !hasOwn(change, name)) continue;
    if (!matching || name !== known[count]) {
      matching = false;
      if (count > 0 && previous > name) {
        canonical = false;
        ordered = false;
      }
      if (name === unsetKey) {
        canonical = false;
        unsets = true;
        previous = name;
        count += 1;
        continue;
      }
      if (!allowed.has(name)) fail("Unselected journal property");
    }
    previous = name;
    count += 1;
    const property = change[name];
    if (results) {
      if (property !== null && (typeof property !== "number" || !Number.isFinite(property))) fail("Invalid recorded result");
    } else {
      checkJournalProperty(name, property);
    }
    if (canonical && !isCanonicalPrimitive(property)) canonical = false;
  }
  const sameNames = matching && count > 0 && count === known.length;
  changeRemoved = undefined;
  if (unsets) {
    const list = change[unsetKey];
    if (!Array.isArray(list)) fail("Invalid journal property removal");
    const names = new Set<string>();
    for (const name of list) {
      if (typeof name !== "string" || !allowed.has(name) || names.has(name) || hasOwn(change, name)) {
        fail("Invalid journal property removal");
      }
      names.add(name);
    }
    changeRemoved = list;
  }
  changeNames = sameNames ? known : unsets || !ordered || count === 0 ? noNames : Object.keys(change);
  changeRepeatsNames = sameNames;
  return canonical ? Object.freeze(change) : (canonicalJournalValue(change) as Readonly<Record<string, unknown>>);
}

/** Applies a validated change to a state being worked out (its removals from `removed`). */
function applyToState(state: Record<string, unknown>, change: Readonly<Record<string, unknown>>, removed: readonly unknown[] | undefined): void {
  // Own names without a list made per change (see `inheritsEnumerableNames`).
  const checkOwn = inheritsEnumerableNames;
  for (const name in change) if (name !== unsetKey && (!checkOwn || hasOwn(change, name))) state[name] = change[name];
  if (removed !== undefined) for (const name of removed) delete state[name as string];
}

const noNames: readonly string[] = Object.freeze([]);
/**
 * Whether a for-in over a plain object may list names it does not own: only
 * when something added an enumerable member to Object.prototype. Checked at
 * the start of each validation.
 */
let inheritsEnumerableNames = true;

function prototypeHasEnumerableNames(): boolean {
  for (const _name in Object.prototype) return true;
  return false;
}
let changeNames: readonly string[] = noNames;
let changeRemoved: readonly unknown[] | undefined;
let changeRepeatsNames = false;

/** The number written by two decimal digits from `start`, or -1 when one of them is not a digit. */
function twoDigits(text: string, start: number): number {
  const high = text.charCodeAt(start) - 48;
  const low = text.charCodeAt(start + 1) - 48;
  return high < 0 || high > 9 || low < 0 || low > 9 ? -1 : high * 10 + low;
}

/**
 * The number a journal date "YYYY-MM-DD" is read as (YYYYMMDD, whose order
 * is the dates' order), or -1 for a text that is not a journal date (the
 * rule of `isJournalDate`, read in the same pass).
 */
function journalDateKey(date: string): number {
  if (date.length !== 10 || date.charCodeAt(4) !== 45 || date.charCodeAt(7) !== 45) return -1;
  const century = twoDigits(date, 0);
  const decade = twoDigits(date, 2);
  const month = twoDigits(date, 5);
  const day = twoDigits(date, 8);
  if (century < 0 || decade < 0 || month < 1 || month > 12 || day < 1) return -1;
  const year = century * 100 + decade;
  const leap = year % 4 === 0 && (year % 100 !== 0 || year % 400 === 0);
  const length = month === 2 ? (leap ? 29 : 28) : month === 4 || month === 6 || month === 9 || month === 11 ? 30 : 31;
  return day <= length ? year * 10_000 + month * 100 + day : -1;
}

/** The dates of a change map in order; fails on the first invalid date in that order. */
function changeDates(map: Record<string, unknown>): { dates: string[]; inOrder: boolean } {
  const dates = Object.keys(map);
  let ascending = true;
  let valid = true;
  let previous = -1;
  for (let index = 0; index < dates.length; index += 1) {
    const key = journalDateKey(dates[index]);
    if (key < 0) valid = false;
    else if (key <= previous) ascending = false;
    previous = key;
  }
  if (!valid) {
    // Order and the first invalid date in it are taken from the texts.
    dates.sort(compareCodeUnits);
    for (const date of dates) if (!isJournalDate(date)) fail(`Invalid journal date: ${date}`);
    return { dates, inOrder: false };
  }
  if (!ascending) dates.sort(compareCodeUnits);
  return { dates, inOrder: ascending };
}

/**
 * A validated change map in date order. The state after its changes (and the
 * one before the last change) is worked out in the same pass and remembered:
 * the first write after opening a document diffs against it.
 */
function parseChangeMap(
  value: unknown,
  initial: Readonly<Record<string, unknown>>,
  rules: ChangeRules,
  adopt: boolean,
): Readonly<Record<string, Readonly<Record<string, unknown>>>> {
  const map = requireObject(value);
  const { dates, inOrder } = changeDates(map);
  const state: Record<string, unknown> = { ...initial };
  let beforeLast: Readonly<Record<string, unknown>> = initial;
  // An adopted map already in date order whose changes were all adopted as
  // they are is the canonical map itself: it is frozen in place. Otherwise
  // the changes are collected (from the first one that was not adopted).
  let changes: Readonly<Record<string, unknown>>[] | undefined = adopt && inOrder ? undefined : new Array(dates.length);
  // The state is worked out lazily: a change whose names are those of the
  // change before replaces all it set, so only the last of such a run is
  // applied.
  let pending: Readonly<Record<string, unknown>> | undefined;
  let pendingRemoved: readonly unknown[] | undefined;
  let known: readonly string[] = noNames;
  // From the empty state, a first change without removals and then changes
  // each with the names of the one before replace the whole state each time.
  let replacing = initial === emptyJournalState;
  const last = dates.length - 1;
  for (let index = 0; index <= last; index += 1) {
    const stored = map[dates[index]];
    const parsed = parseChange(stored, rules, adopt, known);
    if (index === 0 ? changeRemoved !== undefined : !changeRepeatsNames) replacing = false;
    if (pending !== undefined && (!changeRepeatsNames || index === last)) applyToState(state, pending, pendingRemoved);
    if (index === last) {
      beforeLast = Object.freeze({ ...state });
      applyToState(state, parsed, changeRemoved);
    }
    pending = parsed;
    pendingRemoved = changeRemoved;
    known = changeNames;
    if (changes !== undefined) {
      changes[index] = parsed;
    } else if (parsed !== stored) {
      changes = new Array(dates.length);
      for (let earlier = 0; earlier < index; earlier += 1) changes[earlier] = map[dates[earlier]] as Readonly<Record<string, unknown>>;
      changes[index] = parsed;
    }
  }
  // Keyed by validated dates only, which never name a member of Object.prototype.
  // Otherwise built in one step, which lets engines keep such a map compact
  // and quick to copy (every later write copies the maps it changes).
  const collected = changes;
  const parsed: Readonly<Record<string, Readonly<Record<string, unknown>>>> =
    collected === undefined
      ? (Object.freeze(map) as Readonly<Record<string, Readonly<Record<string, unknown>>>>)
      : Object.freeze(Object.fromEntries(dates.map((date, index) => [date, collected[index]])));
  rememberSortedDates(parsed, Object.freeze(dates));
  if (replacing) rememberReplacingChanges(parsed);
  rememberJournalTip(parsed, initial, dates.length === 0 ? initial : Object.freeze(state), beforeLast);
  return parsed;
}

function parseElement(category: JournalCategory, value: unknown, adopt: boolean): JournalElement {
  const element = requireObject(value);
  requireOnlyKeys(element, elementKeys);
  const initial = parseInitial(category, element.initial);
  const rules = changeRules.get(category) as { readonly changes: ChangeRules; readonly results: ChangeRules };
  const changes = parseChangeMap(element.changes, initial, rules.changes, adopt);
  const parsed: Record<string, unknown> = { initial, changes };
  let results: Readonly<Record<string, unknown>> | undefined;
  if (hasOwn(element, "results")) {
    if (!hasResultFields(category)) fail("Results unsupported for this category");
    results = parseChangeMap(element.results, emptyJournalState, rules.results, adopt);
    parsed.results = results;
  }
  if (hasOwn(element, "deleted")) {
    const deleted = element.deleted;
    if (typeof deleted !== "string" || !isJournalDate(deleted)) fail("Invalid journal deletion date");
    for (const map of [changes, results]) {
      // The dates of a validated map are known in order: its last date is the latest.
      const dates = map === undefined ? noNames : sortedChangeDates(map as Readonly<Record<string, Readonly<Record<string, unknown>>>>);
      if (dates.length > 0 && dates[dates.length - 1] > deleted) fail("Changes after journal deletion");
    }
    parsed.deleted = deleted;
  }
  return Object.freeze(parsed) as unknown as JournalElement;
}

/** Validates one file, yielding after each element. */
function* parseFileSteps(category: JournalCategory, value: unknown, adopt: boolean): Generator<void, JournalFile> {
  const file = requireObject(value);
  requireOnlyKeys(file, fileKeys);
  if (file.schemaVersion !== 1) fail("Unsupported journal schema version");
  const stored = requireObject(file.elements);
  const elements = emptyMap<JournalElement>();
  for (const identity of Object.keys(stored)) {
    const problem = journalIdentityProblem(category, identity);
    if (problem !== undefined) fail(problem);
    elements[identity] = parseElement(category, stored[identity], adopt);
    yield;
  }
  return Object.freeze({ schemaVersion: 1, elements: Object.freeze(elements) }) as JournalFile;
}

/**
 * Journal files validated ahead (`validateJournalFileAhead`) with their
 * outcome, by the stored value: an adopting validation of a journal holding
 * that very value as that category's file takes the outcome at the point
 * where it would have validated the file.
 */
const filesAhead = new WeakMap<object, { readonly category: JournalCategory } & ({ readonly ok: true; readonly file: JournalFile } | { readonly ok: false; readonly error: unknown })>();

/**
 * Validates one stored journal file (a fresh parse that nobody else holds,
 * adopted as `ParseJournalOptions.adopt` says) before the rest of its journal
 * is at hand, for instance while the other files are still being read. Never
 * fails: the validation of the whole journal reports the outcome in its turn,
 * exactly as if it had validated the file itself.
 */
export function validateJournalFileAhead(category: JournalCategory, value: unknown): void {
  if (typeof value !== "object" || value === null || isValidatedJournal(value)) return;
  inheritsEnumerableNames = prototypeHasEnumerableNames();
  try {
    filesAhead.set(value, { category, ok: true, file: runSteps(parseFileSteps(category, value, true)) });
  } catch (error) {
    filesAhead.set(value, { category, ok: false, error });
  }
}

export interface ParseJournalOptions {
  /**
   * The stored journal is a fresh parse that nobody else holds: its changes
   * that are already canonical become the journal's own, frozen in place,
   * instead of being copied.
   */
  readonly adopt?: boolean;
}

/** The validation of a stored journal, yielding after each element. */
function* parseJournalSteps(stored: unknown, options: ParseJournalOptions): Generator<void, PropertyJournal> {
  if (isValidatedJournal(stored)) return stored;
  const adopt = options.adopt === true;
  inheritsEnumerableNames = prototypeHasEnumerableNames();
  const journal = requireObject(stored);
  requireOnlyKeys(journal, journalKeys);
  const storedFiles = requireObject(journal.files);
  for (const key of Object.keys(storedFiles)) if (!isJournalCategory(key)) fail("Unknown journal field");
  const files = {} as Record<JournalCategory, JournalFile>;
  for (const category of journalCategories) {
    if (!hasOwn(storedFiles, category)) fail("Expected a journal object");
    const value = storedFiles[category];
    const ahead = adopt && typeof value === "object" && value !== null ? filesAhead.get(value) : undefined;
    if (ahead !== undefined && ahead.category === category) {
      filesAhead.delete(value as object);
      if (!ahead.ok) throw ahead.error;
      files[category] = ahead.file;
    } else {
      files[category] = yield* parseFileSteps(category, value, adopt);
    }
  }
  const parsed: PropertyJournal = Object.freeze({ files: Object.freeze(files) });
  validatedJournals.add(parsed);
  return parsed;
}

/**
 * Validates a stored journal (parsed JSON) and returns it as a canonical,
 * deeply frozen `PropertyJournal`. Fails with the first violation.
 */
export function parsePropertyJournal(stored: unknown, options: ParseJournalOptions = {}): PropertyJournal {
  return runSteps(parseJournalSteps(stored, options));
}

/**
 * `parsePropertyJournal` in steps: `pause` is awaited between elements with
 * the number of elements validated so far.
 */
export async function parsePropertyJournalInSteps(
  stored: unknown,
  options: ParseJournalOptions,
  pause: (elements: number) => Promise<void> | void,
): Promise<PropertyJournal> {
  return runStepsPaced(parseJournalSteps(stored, options), pause);
}
