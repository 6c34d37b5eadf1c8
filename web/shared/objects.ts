// Type guards and own-member reads over values of unknown shape (stored
// documents, settings, JSON from the back end or a model). One place for
// each, so that every reader agrees on what a record is.

/** A non-null object that is not an array: a record read from JSON or stored data. */
export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/**
 * A record built as an object literal or by `JSON.parse` (its prototype is
 * `Object.prototype` or null): class instances such as `Date` or `Map` are not.
 */
export function isPlainObject(value: unknown): value is Record<string, unknown> {
  if (!isRecord(value)) return false;
  const prototype = Object.getPrototypeOf(value);
  return prototype === Object.prototype || prototype === null;
}

/** Own property of a map keyed by stored text; inherited members (such as `__proto__`) never answer. */
export function ownValue<T>(map: Readonly<Record<string, T>> | undefined | null, key: string): T | undefined {
  if (map === undefined || map === null || typeof map !== "object") return undefined;
  return Object.prototype.hasOwnProperty.call(map, key) ? map[key] : undefined;
}
