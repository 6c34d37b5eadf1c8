// Canonical values of the property journal, their JSON text, journal dates and
// deep freezing.
//
// Two journal values are equal when their canonical JSON texts are equal. The
// canonical text writes object keys in UTF-16 code-unit order explicitly: an
// engine lists integer-like keys ("2", "10") before the others whatever their
// insertion order, so the text is never taken from the object's own order.

import { localIsoDate } from "./dates";

/** Property names that must never become keys of a stored object. */
export const forbiddenJournalKeys: ReadonlySet<string> = new Set(["__proto__", "prototype", "constructor"]);

/** Order of texts by UTF-16 code units (the order of `<` on strings). */
export function compareCodeUnits(a: string, b: string): number {
  return a < b ? -1 : a > b ? 1 : 0;
}

import { isPlainObject } from "../shared/objects";

export { isPlainObject };

export function hasOwn(map: object, key: string): boolean {
  return Object.prototype.hasOwnProperty.call(map, key);
}

export function isValidJournalKey(key: string): boolean {
  return key !== "" && !forbiddenJournalKeys.has(key);
}

/** A new empty object without a prototype, for maps keyed by stored text. */
export function emptyMap<T>(): Record<string, T> {
  return Object.create(null) as Record<string, T>;
}

function refuseValue(): never {
  throw new Error("Invalid journal value");
}

/**
 * The canonical form of a journal value: null, texts and booleans as they are;
 * finite numbers, with -0 read as 0; lists in their order with canonical
 * members; plain objects with their keys in code-unit order. Anything else is
 * refused. The result is deeply frozen.
 */
export function canonicalJournalValue(value: unknown): unknown {
  switch (typeof value) {
    case "string":
    case "boolean":
      return value;
    case "number":
      if (!Number.isFinite(value)) refuseValue();
      return value === 0 ? 0 : value;
    case "object": {
      if (value === null) return null;
      if (Array.isArray(value)) {
        const list = new Array<unknown>(value.length);
        for (let index = 0; index < value.length; index += 1) {
          if (!(index in value)) refuseValue();
          list[index] = canonicalJournalValue(value[index]);
        }
        return Object.freeze(list);
      }
      if (!isPlainObject(value)) refuseValue();
      return canonicalJournalObject(value);
    }
    default:
      return refuseValue();
  }
}

/** The own keys of an object in code-unit order (most stored objects are already in that order). */
export function sortedKeys(value: object): string[] {
  const keys = Object.keys(value);
  for (let index = 1; index < keys.length; index += 1) {
    if (keys[index - 1] > keys[index]) return keys.sort(compareCodeUnits);
  }
  return keys;
}

/** A plain object made canonical (keys checked and sorted, values canonical). */
export function canonicalJournalObject(value: Readonly<Record<string, unknown>>): Readonly<Record<string, unknown>> {
  const keys = sortedKeys(value);
  const result: Record<string, unknown> = {};
  for (const key of keys) {
    if (!isValidJournalKey(key)) throw new Error("Invalid journal key");
    result[key] = canonicalJournalValue(value[key]);
  }
  return Object.freeze(result);
}

/** The canonical JSON text of a journal value (keys in code-unit order). */
export function canonicalJson(value: unknown): string {
  switch (typeof value) {
    case "string":
      return JSON.stringify(value);
    case "number":
      if (!Number.isFinite(value)) refuseValue();
      return value === 0 ? "0" : JSON.stringify(value);
    case "boolean":
      return value ? "true" : "false";
    case "object": {
      if (value === null) return "null";
      if (Array.isArray(value)) {
        let text = "[";
        for (let index = 0; index < value.length; index += 1) {
          if (index > 0) text += ",";
          text += canonicalJson(value[index]);
        }
        return `${text}]`;
      }
      const record = value as Record<string, unknown>;
      const keys = Object.keys(record).sort(compareCodeUnits);
      let text = "{";
      for (let index = 0; index < keys.length; index += 1) {
        if (index > 0) text += ",";
        text += `${JSON.stringify(keys[index])}:${canonicalJson(record[keys[index]])}`;
      }
      return `${text}}`;
    }
    default:
      return refuseValue();
  }
}

/** Equality of journal values: equal canonical JSON texts. */
export function journalValuesEqual(a: unknown, b: unknown): boolean {
  // 0 and -0 are === already; two different primitives are never equal.
  if (a === b) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  return canonicalJson(a) === canonicalJson(b);
}

/**
 * Makes a value deeply immutable and returns it. An object that is already
 * frozen is taken as immutable and not visited again, which keeps freezing a
 * journal that shares most of its objects with an earlier one cheap.
 */
export function deepFreeze<T>(value: T): T {
  if (typeof value !== "object" || value === null || Object.isFrozen(value)) return value;
  Object.freeze(value);
  for (const key of Object.keys(value)) deepFreeze((value as Record<string, unknown>)[key]);
  return value;
}

// ---------------------------------------------------------------------------
// Journal dates

/** The number written by `count` decimal digits from `start`, or -1 when one of them is not a digit. */
function digitsAt(text: string, start: number, count: number): number {
  let value = 0;
  for (let index = start; index < start + count; index += 1) {
    const digit = text.charCodeAt(index) - 48;
    if (digit < 0 || digit > 9) return -1;
    value = value * 10 + digit;
  }
  return value;
}

/**
 * A journal date is a real calendar day written "YYYY-MM-DD" (it reads back
 * unchanged as a UTC date). Checked character by character: a stored journal
 * holds hundreds of thousands of dates.
 */
export function isJournalDate(value: unknown): value is string {
  if (typeof value !== "string" || value.length !== 10) return false;
  if (value.charCodeAt(4) !== 45 || value.charCodeAt(7) !== 45) return false;
  const year = digitsAt(value, 0, 4);
  const month = digitsAt(value, 5, 2);
  const day = digitsAt(value, 8, 2);
  if (year < 0 || month < 1 || month > 12 || day < 1) return false;
  const leap = year % 4 === 0 && (year % 100 !== 0 || year % 400 === 0);
  const length = month === 2 ? (leap ? 29 : 28) : month === 4 || month === 6 || month === 9 || month === 11 ? 30 : 31;
  return day <= length;
}

export function requireJournalDate(value: unknown): string {
  if (!isJournalDate(value)) throw new Error(`Invalid journal date: ${String(value)}`);
  return value;
}

/** The local calendar date of a moment: the day a journal write belongs to. */
export function toJournalDate(moment: Date = new Date()): string {
  return localIsoDate(moment);
}

const dayMs = 86_400_000;

/** Days since 1970-01-01 of a journal date (read as a UTC day). */
export function journalDayNumber(date: string): number {
  const moment = new Date(0);
  // setUTCFullYear keeps years below 100 as they are (Date.UTC would add 1900).
  moment.setUTCFullYear(Number(date.slice(0, 4)), Number(date.slice(5, 7)) - 1, Number(date.slice(8, 10)));
  return Math.round(moment.getTime() / dayMs);
}

function pad(value: number, width: number): string {
  return String(value).padStart(width, "0");
}

/** The journal date of a day number (inverse of `journalDayNumber`). */
export function journalDateOfDay(day: number): string {
  const moment = new Date(day * dayMs);
  return `${pad(moment.getUTCFullYear(), 4)}-${pad(moment.getUTCMonth() + 1, 2)}-${pad(moment.getUTCDate(), 2)}`;
}

/** Noon of a journal date in the local calendar: a moment whose local date is that day. */
export function localNoonOf(date: string): Date {
  const moment = new Date(2000, 0, 1, 12);
  moment.setFullYear(Number(date.slice(0, 4)), Number(date.slice(5, 7)) - 1, Number(date.slice(8, 10)));
  return moment;
}
