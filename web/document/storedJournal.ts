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
  type JournalCategory,
} from "./journalCategories";
import { emptyJournalState, rememberJournalTip, rememberSortedDates } from "./journalElements";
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

type FieldTest = (name: string) => boolean;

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

function parseChange(
  value: unknown,
  allowed: FieldTest,
  checkValue: (name: string, value: unknown) => void,
  adopt: boolean,
  state: Record<string, unknown>,
): Readonly<Record<string, unknown>> {
  const change = requireObject(value);
  const names = Object.keys(change);
  // An adopted change whose names are in order and whose values are plain
  // values is already canonical: it is frozen as it is instead of copied.
  let canonical = adopt;
  let unsets = false;
  for (let index = 0; index < names.length; index += 1) {
    const name = names[index];
    if (index > 0 && names[index - 1] > name) canonical = false;
    if (name === unsetKey) {
      canonical = false;
      unsets = true;
      continue;
    }
    if (!allowed(name)) fail("Unselected journal property");
    const property = change[name];
    checkValue(name, property);
    if (canonical && !isCanonicalPrimitive(property)) canonical = false;
  }
  let removed: readonly unknown[] | undefined;
  if (unsets) {
    const list = change[unsetKey];
    if (!Array.isArray(list)) fail("Invalid journal property removal");
    const names = new Set<string>();
    for (const name of list) {
      if (typeof name !== "string" || !allowed(name) || names.has(name) || hasOwn(change, name)) {
        fail("Invalid journal property removal");
      }
      names.add(name);
    }
    removed = list;
  }
  const parsed = canonical ? Object.freeze(change) : (canonicalJournalValue(change) as Readonly<Record<string, unknown>>);
  // The state after this change, for the element's tip.
  for (let index = 0; index < names.length; index += 1) if (names[index] !== unsetKey) state[names[index]] = parsed[names[index]];
  if (removed !== undefined) for (const name of removed) delete state[name as string];
  return parsed;
}

/** The dates of a change map in order; fails on the first invalid date in that order. */
function changeDates(map: Record<string, unknown>): { dates: string[]; inOrder: boolean } {
  const dates = Object.keys(map);
  let ascending = true;
  let valid = true;
  for (let index = 0; index < dates.length; index += 1) {
    if (!isJournalDate(dates[index])) valid = false;
    if (index > 0 && dates[index - 1] >= dates[index]) ascending = false;
  }
  if (!ascending) dates.sort(compareCodeUnits);
  if (!valid) for (const date of dates) if (!isJournalDate(date)) fail(`Invalid journal date: ${date}`);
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
  allowed: FieldTest,
  checkValue: (name: string, value: unknown) => void,
  adopt: boolean,
): Readonly<Record<string, Readonly<Record<string, unknown>>>> {
  const map = requireObject(value);
  const { dates, inOrder } = changeDates(map);
  const state: Record<string, unknown> = { ...initial };
  let beforeLast: Readonly<Record<string, unknown>> = initial;
  const changes: Readonly<Record<string, unknown>>[] = new Array(dates.length);
  // An adopted map already in date order whose changes were all adopted as
  // they are is the canonical map itself: it is frozen in place.
  let adoptMap = adopt && inOrder;
  for (let index = 0; index < dates.length; index += 1) {
    if (index === dates.length - 1) beforeLast = Object.freeze({ ...state });
    const stored = map[dates[index]];
    changes[index] = parseChange(stored, allowed, checkValue, adopt, state);
    if (changes[index] !== stored) adoptMap = false;
  }
  // Keyed by validated dates only, which never name a member of Object.prototype.
  // Otherwise built in one step, which lets engines keep such a map compact
  // and quick to copy (every later write copies the maps it changes).
  const parsed: Readonly<Record<string, Readonly<Record<string, unknown>>>> = adoptMap
    ? (Object.freeze(map) as Readonly<Record<string, Readonly<Record<string, unknown>>>>)
    : Object.freeze(Object.fromEntries(dates.map((date, index) => [date, changes[index]])));
  rememberSortedDates(parsed, Object.freeze(dates));
  rememberJournalTip(parsed, initial, dates.length === 0 ? initial : Object.freeze(state), beforeLast);
  return parsed;
}

function checkRecordedResult(_name: string, value: unknown): void {
  if (value !== null && (typeof value !== "number" || !Number.isFinite(value))) fail("Invalid recorded result");
}

function parseElement(category: JournalCategory, value: unknown, adopt: boolean): JournalElement {
  const element = requireObject(value);
  requireOnlyKeys(element, elementKeys);
  const initial = parseInitial(category, element.initial);
  const changes = parseChangeMap(element.changes, initial, (name) => isTrackedField(category, name), checkJournalProperty, adopt);
  const parsed: Record<string, unknown> = { initial, changes };
  let results: Readonly<Record<string, unknown>> | undefined;
  if (hasOwn(element, "results")) {
    if (!hasResultFields(category)) fail("Results unsupported for this category");
    results = parseChangeMap(element.results, emptyJournalState, (name) => isResultField(category, name), checkRecordedResult, adopt);
    parsed.results = results;
  }
  if (hasOwn(element, "deleted")) {
    const deleted = element.deleted;
    if (typeof deleted !== "string" || !isJournalDate(deleted)) fail("Invalid journal deletion date");
    for (const map of [changes, results]) {
      if (map !== undefined && Object.keys(map).some((date) => date > deleted)) fail("Changes after journal deletion");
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
  const journal = requireObject(stored);
  requireOnlyKeys(journal, journalKeys);
  const storedFiles = requireObject(journal.files);
  for (const key of Object.keys(storedFiles)) if (!isJournalCategory(key)) fail("Unknown journal field");
  const files = {} as Record<JournalCategory, JournalFile>;
  for (const category of journalCategories) {
    if (!hasOwn(storedFiles, category)) fail("Expected a journal object");
    files[category] = yield* parseFileSteps(category, storedFiles[category], adopt);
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
  const steps = parseJournalSteps(stored, options);
  for (;;) {
    const step = steps.next();
    if (step.done === true) return step.value;
  }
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
  const steps = parseJournalSteps(stored, options);
  for (let elements = 1; ; elements += 1) {
    const step = steps.next();
    if (step.done === true) return step.value;
    await pause(elements);
  }
}
