// Small helpers shared by the document modules (not part of the public surface).

/** A new random identifier (UUID, 36 characters). */
export function newId(): string {
  return globalThis.crypto.randomUUID();
}

/** The current instant as an ISO 8601 UTC timestamp with milliseconds. */
export function nowIso(): string {
  return new Date().toISOString();
}

import { isRecord, ownValue } from "../shared/objects";

export { isRecord, ownValue };

/** A new empty map keyed by stored text, without a prototype. */
export function emptyTextMap<T>(): Record<string, T> {
  return Object.create(null) as Record<string, T>;
}

/** Sets a key on a null-prototype map as a plain data property (safe for "__proto__"). */
export function setOwn<T>(map: Record<string, T>, key: string, value: T): void {
  Object.defineProperty(map, key, { value, writable: true, enumerable: true, configurable: true });
}

/** Own enumerable entries of a stored map (empty for anything that is not a record). */
export function ownEntries(value: unknown): [string, unknown][] {
  return isRecord(value) ? Object.entries(value) : [];
}

/** Membership test of a value in a constant list of texts. */
export function oneOf<T extends string>(values: readonly T[], value: unknown): value is T {
  return typeof value === "string" && (values as readonly string[]).includes(value);
}

/** What a generator of steps returns, run to its end at once. */
export function runSteps<T>(steps: Generator<void, T>): T {
  for (;;) {
    const step = steps.next();
    if (step.done === true) return step.value;
  }
}

/** What a generator of steps returns, `pause` awaited after each step with the number of steps done so far. */
export async function runStepsPaced<T>(steps: Generator<void, T>, pause: (done: number) => Promise<void> | void): Promise<T> {
  for (let done = 1; ; done += 1) {
    const step = steps.next();
    if (step.done === true) return step.value;
    await pause(done);
  }
}
