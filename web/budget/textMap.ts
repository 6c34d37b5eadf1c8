// Helpers for the maps keyed by stored text (occurrence snapshots,
// per-occurrence amounts). Reads look at own properties only and writes build
// null-prototype objects with plain data properties, so that a key such as
// "__proto__" is an ordinary key and never reaches an object prototype.

/** Text order (UTF-16 code units), the order of sorted date and key lists. */
export function compareText(a: string, b: string): number {
  return a < b ? -1 : a > b ? 1 : 0;
}

/** Own value of a stored map; inherited members never answer. */
export function ownEntry<T>(map: Readonly<Record<string, T>> | undefined | null, key: string): T | undefined {
  if (map === undefined || map === null) return undefined;
  return Object.prototype.hasOwnProperty.call(map, key) ? map[key] : undefined;
}

export function hasOwnEntry(map: Readonly<Record<string, unknown>> | undefined | null, key: string): boolean {
  return map !== undefined && map !== null && Object.prototype.hasOwnProperty.call(map, key);
}

function setData<T>(map: Record<string, T>, key: string, value: T): void {
  Object.defineProperty(map, key, { value, writable: true, enumerable: true, configurable: true });
}

/** A copy of the map (null prototype) with `key` set to `value`. */
export function textMapWith<T>(map: Readonly<Record<string, T>>, key: string, value: T): Readonly<Record<string, T>> {
  const copy = Object.create(null) as Record<string, T>;
  for (const [name, item] of Object.entries(map)) setData(copy, name, item);
  setData(copy, key, value);
  return copy;
}

/** A copy of the map without `key`; the same map when the key is absent. */
export function textMapWithout<T>(map: Readonly<Record<string, T>>, key: string): Readonly<Record<string, T>> {
  if (!hasOwnEntry(map, key)) return map;
  const copy = Object.create(null) as Record<string, T>;
  for (const [name, item] of Object.entries(map)) if (name !== key) setData(copy, name, item);
  return copy;
}

/** A fresh null-prototype map built from entries. */
export function textMapFrom<T>(entries: Iterable<readonly [string, T]>): Record<string, T> {
  const map = Object.create(null) as Record<string, T>;
  for (const [key, value] of entries) setData(map, key, value);
  return map;
}

/** Sorted, de-duplicated copy of a set of texts. */
export function sortedTexts(values: Iterable<string>): string[] {
  return [...new Set(values)].sort(compareText);
}
