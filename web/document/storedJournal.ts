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
  isPlainObject,
  sortedKeys,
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

function parseChange(value: unknown, allowed: FieldTest, checkValue: (name: string, value: unknown) => void): Readonly<Record<string, unknown>> {
  const change = requireObject(value);
  for (const name of Object.keys(change)) {
    if (name === unsetKey) continue;
    if (!allowed(name)) fail("Unselected journal property");
    checkValue(name, change[name]);
  }
  if (hasOwn(change, unsetKey)) {
    const removed = change[unsetKey];
    if (!Array.isArray(removed)) fail("Invalid journal property removal");
    const names = new Set<string>();
    for (const name of removed) {
      if (typeof name !== "string" || !allowed(name) || names.has(name) || hasOwn(change, name)) {
        fail("Invalid journal property removal");
      }
      names.add(name);
    }
  }
  return canonicalJournalValue(change) as Readonly<Record<string, unknown>>;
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
): Readonly<Record<string, Readonly<Record<string, unknown>>>> {
  const map = requireObject(value);
  const dates = sortedKeys(map);
  for (const date of dates) if (!isJournalDate(date)) fail(`Invalid journal date: ${date}`);
  const state: Record<string, unknown> = { ...initial };
  let beforeLast: Readonly<Record<string, unknown>> = initial;
  const entries = dates.map((date, index) => {
    const change = parseChange(map[date], allowed, checkValue);
    if (index === dates.length - 1) beforeLast = Object.freeze({ ...state });
    for (const name of Object.keys(change)) if (name !== unsetKey) state[name] = change[name];
    const removed = change[unsetKey];
    if (Array.isArray(removed)) for (const name of removed) delete state[name as string];
    return [date, change] as const;
  });
  // Keyed by validated dates only, which never name a member of Object.prototype.
  // Built in one step, which lets engines keep such a map compact and quick to copy.
  const parsed: Readonly<Record<string, Readonly<Record<string, unknown>>>> = Object.freeze(Object.fromEntries(entries));
  rememberSortedDates(parsed, dates);
  rememberJournalTip(parsed, initial, dates.length === 0 ? initial : Object.freeze(state), beforeLast);
  return parsed;
}

function checkRecordedResult(_name: string, value: unknown): void {
  if (value !== null && (typeof value !== "number" || !Number.isFinite(value))) fail("Invalid recorded result");
}

function parseElement(category: JournalCategory, value: unknown): JournalElement {
  const element = requireObject(value);
  requireOnlyKeys(element, elementKeys);
  const initial = parseInitial(category, element.initial);
  const changes = parseChangeMap(element.changes, initial, (name) => isTrackedField(category, name), checkJournalProperty);
  const parsed: Record<string, unknown> = { initial, changes };
  let results: Readonly<Record<string, unknown>> | undefined;
  if (hasOwn(element, "results")) {
    if (!hasResultFields(category)) fail("Results unsupported for this category");
    results = parseChangeMap(element.results, emptyJournalState, (name) => isResultField(category, name), checkRecordedResult);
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

function parseFile(category: JournalCategory, value: unknown): JournalFile {
  const file = requireObject(value);
  requireOnlyKeys(file, fileKeys);
  if (file.schemaVersion !== 1) fail("Unsupported journal schema version");
  const stored = requireObject(file.elements);
  const elements = emptyMap<JournalElement>();
  for (const identity of Object.keys(stored)) {
    const problem = journalIdentityProblem(category, identity);
    if (problem !== undefined) fail(problem);
    elements[identity] = parseElement(category, stored[identity]);
  }
  return Object.freeze({ schemaVersion: 1, elements: Object.freeze(elements) }) as JournalFile;
}

/**
 * Validates a stored journal (parsed JSON) and returns it as a canonical,
 * deeply frozen `PropertyJournal`. Fails with the first violation.
 */
export function parsePropertyJournal(stored: unknown): PropertyJournal {
  if (isValidatedJournal(stored)) return stored;
  const journal = requireObject(stored);
  requireOnlyKeys(journal, journalKeys);
  const storedFiles = requireObject(journal.files);
  for (const key of Object.keys(storedFiles)) if (!isJournalCategory(key)) fail("Unknown journal field");
  const files = {} as Record<JournalCategory, JournalFile>;
  for (const category of journalCategories) {
    if (!hasOwn(storedFiles, category)) fail("Expected a journal object");
    files[category] = parseFile(category, storedFiles[category]);
  }
  const parsed: PropertyJournal = Object.freeze({ files: Object.freeze(files) });
  validatedJournals.add(parsed);
  return parsed;
}
