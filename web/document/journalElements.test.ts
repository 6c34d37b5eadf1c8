import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { isIsoDate } from "./dates";
import {
  journalDateRange,
  journalPropertiesAt,
  journalResultsAt,
  markJournalElementDeleted,
  writeJournalProperties,
  writeJournalResults,
} from "./journalElements";
import { canonicalJournalValue, canonicalJson, deepFreeze, isJournalDate, journalValuesEqual } from "./journalValues";
import type { JournalElement } from "./types";

const first = (properties: Record<string, unknown>): JournalElement =>
  writeJournalProperties(deepFreeze({ initial: properties, changes: {} }), "2025-03-01", properties);

describe("canonical journal values", () => {
  it("orders keys by UTF-16 code unit, integer-like keys included", () => {
    // An engine lists "10" and "2" before "a" in numeric order; the canonical text must not.
    expect(canonicalJson({ b: 1, a: 2, "2": 3, "10": 4, Z: 5 })).toBe('{"10":4,"2":3,"Z":5,"a":2,"b":1}');
    expect(canonicalJson(canonicalJournalValue({ list: [{ y: 1, x: -0 }] }))).toBe('{"list":[{"x":0,"y":1}]}');
  });

  it.each([
    ["-0 and 0", -0, 0, true],
    ["lists in another order", [1, 2], [2, 1], false],
    ["objects with keys in another order", { a: 1, b: 2 }, { b: 2, a: 1 }, true],
    ["a number and its text", 1, "1", false],
  ])("compares %s", (_label, a, b, equal) => {
    expect(journalValuesEqual(a, b)).toBe(equal);
  });

  it.each([
    ["infinity", Number.POSITIVE_INFINITY, "Invalid journal value"],
    ["not-a-number", Number.NaN, "Invalid journal value"],
    ["undefined member", { a: undefined }, "Invalid journal value"],
    ["a date object", new Date(0), "Invalid journal value"],
    ["an empty key", { "": 1 }, "Invalid journal key"],
    ["a prototype key", JSON.parse('{"__proto__": 1}'), "Invalid journal key"],
    ["a constructor key", { constructor: 1 }, "Invalid journal key"],
  ])("refuses %s", (_label, value, message) => {
    expect(() => canonicalJournalValue(value)).toThrow(message);
  });

  it("deep-freezes, skipping what is already frozen", () => {
    const shared = Object.freeze({ inner: { x: 1 } });
    const value = deepFreeze({ a: { b: [1, { c: 2 }] }, shared });
    expect(Object.isFrozen(value.a.b[1])).toBe(true);
    expect(Object.isFrozen(shared.inner)).toBe(false);
  });
});

describe("journal dates", () => {
  it("accept exactly the calendar days that read back unchanged as UTC dates", () => {
    const pad = (value: number, width: number) => String(value).padStart(width, "0");
    fc.assert(
      fc.property(fc.integer({ min: 0, max: 9999 }), fc.integer({ min: 0, max: 13 }), fc.integer({ min: 0, max: 32 }), (year, month, day) => {
        const text = `${pad(year, 4)}-${pad(month, 2)}-${pad(day, 2)}`;
        expect(isJournalDate(text)).toBe(isIsoDate(text));
      }),
      { numRuns: 2000 },
    );
    expect(["2024-02-29", "2000-02-29", "1900-02-28"].every(isJournalDate)).toBe(true);
    expect(["2023-02-29", "1900-02-29", "2024-2-01", " 2024-02-01", 20240201].some(isJournalDate)).toBe(false);
  });
});

describe("writing an element", () => {
  it("records only what differs from the day before, and reads each date's state", () => {
    const created = first({ balance: 100, name: "Main" });
    expect(created.changes).toEqual({});
    const changed = writeJournalProperties(created, "2025-03-04", { balance: 250, name: "Main" });
    expect(changed.initial).toEqual({ balance: 100, name: "Main" });
    expect(changed.changes).toEqual({ "2025-03-04": { balance: 250 } });
    expect(journalPropertiesAt(changed, "2025-03-03")).toEqual({ balance: 100, name: "Main" });
    expect(journalPropertiesAt(changed, "2025-03-04")).toEqual({ balance: 250, name: "Main" });
    // An entity first recorded on a day answers for every earlier date too.
    expect(journalPropertiesAt(changed, "2020-01-01")).toEqual({ balance: 100, name: "Main" });
  });

  it("keeps one change per day, and a same-day revert removes that day's change", () => {
    const created = first({ balance: 100 });
    const once = writeJournalProperties(created, "2025-03-04", { balance: 200 });
    const twice = writeJournalProperties(once, "2025-03-04", { balance: 300 });
    expect(twice.changes).toEqual({ "2025-03-04": { balance: 300 } });
    const reverted = writeJournalProperties(twice, "2025-03-04", { balance: 100 });
    expect(reverted.changes).toEqual({});
    expect(journalPropertiesAt(reverted, "2025-03-04")).toEqual({ balance: 100 });
  });

  it("returns the same element when the day's change is unchanged", () => {
    const created = first({ balance: 100 });
    const changed = writeJournalProperties(created, "2025-03-04", { balance: 200 });
    expect(writeJournalProperties(changed, "2025-03-04", { balance: 200 })).toBe(changed);
    expect(writeJournalProperties(changed, "2025-03-05", { balance: 200 })).toBe(changed);
    expect(writeJournalProperties(created, "2025-03-09", { balance: -0 + 100 })).toBe(created);
  });

  it("lists the properties that disappeared in a sorted $unset", () => {
    const created = first({ name: "x", countryCode: "FR", balance: 1 });
    const next = writeJournalProperties(created, "2025-03-02", { balance: 1 });
    expect(next.changes["2025-03-02"]).toEqual({ $unset: ["countryCode", "name"] });
    expect(journalPropertiesAt(next, "2025-03-02")).toEqual({ balance: 1 });
  });

  it("records every property on the first day of a new element", () => {
    const element = writeJournalProperties(undefined, "2025-03-01", { b: 1, a: 2 });
    expect(element.initial).toEqual({});
    expect(canonicalJson(element.changes)).toBe('{"2025-03-01":{"a":2,"b":1}}');
  });

  it.each([
    ["a write before the last change", (e: JournalElement) => writeJournalProperties(e, "2025-03-03", { balance: 5 }), "Retroactive journal writes are not supported"],
    ["a write before the last result", (e: JournalElement) => writeJournalProperties(writeJournalResults(e, "2025-03-06", { netValue: 1 }), "2025-03-05", { balance: 5 }), "Retroactive journal writes are not supported"],
    ["results before the last change", (e: JournalElement) => writeJournalResults(e, "2025-03-03", { netValue: 1 }), "Retroactive journal writes are not supported"],
    ["a deletion before the last change", (e: JournalElement) => markJournalElementDeleted(e, "2025-03-03"), "Retroactive deletion is not supported"],
    ["an invalid date", (e: JournalElement) => writeJournalProperties(e, "2025-02-30", { balance: 5 }), "Invalid journal date: 2025-02-30"],
    ["a reserved name", (e: JournalElement) => writeJournalProperties(e, "2025-03-05", { $unset: [] }), "Reserved journal property"],
    ["an invalid key", (e: JournalElement) => writeJournalProperties(e, "2025-03-05", { constructor: 1 }), "Invalid journal key"],
  ])("refuses %s and leaves the element as it was", (_label, write, message) => {
    const element = deepFreeze(writeJournalProperties(first({ balance: 100 }), "2025-03-04", { balance: 200 }));
    const before = canonicalJson(element);
    expect(() => write(element)).toThrow(message);
    expect(canonicalJson(element)).toBe(before);
  });

  it("reads nothing from the deletion date on and refuses to reuse a deleted element", () => {
    const element = writeJournalProperties(first({ balance: 100 }), "2025-04-20", { balance: 150 });
    const deleted = markJournalElementDeleted(element, "2025-05-02");
    expect(deleted.deleted).toBe("2025-05-02");
    expect(journalPropertiesAt(deleted, "2025-05-01")).toEqual({ balance: 150 });
    expect(journalPropertiesAt(deleted, "2025-05-02")).toBeUndefined();
    expect(journalPropertiesAt(deleted, "2026-01-01")).toBeUndefined();
    expect(() => writeJournalProperties(deleted, "2025-05-03", { balance: 1 })).toThrow("A deleted journal identity cannot be reused");
    expect(() => markJournalElementDeleted(deleted, "2025-05-03")).toThrow("Journal element already deleted");
  });

  it("carries results forward and unsets a result that disappears", () => {
    let element = writeJournalResults(undefined, "2025-03-01", { netValue: 100, annualNetPassiveIncome: null });
    element = writeJournalResults(element, "2025-03-04", { netValue: 100, annualNetPassiveIncome: null });
    expect(Object.keys(element.results ?? {})).toEqual(["2025-03-01"]);
    element = writeJournalResults(element, "2025-03-06", { annualNetPassiveIncome: null });
    expect(element.results?.["2025-03-06"]).toEqual({ $unset: ["netValue"] });
    expect(journalResultsAt(element, "2025-02-28")).toBeUndefined();
    expect(journalResultsAt(element, "2025-03-05")).toEqual({ netValue: 100, annualNetPassiveIncome: null });
    expect(journalResultsAt(element, "2025-03-06")).toEqual({ annualNetPassiveIncome: null });
  });

  it("writes a day after a long daily map read from a file, keeping every earlier day in order", () => {
    const day = (index: number) => new Date(Date.UTC(2024, 0, 1 + index)).toISOString().slice(0, 10);
    const days = Array.from({ length: 300 }, (_, index) => day(index));
    const stored = JSON.parse(JSON.stringify({ initial: {}, changes: {}, results: Object.fromEntries(days.map((date, index) => [date, { netValue: index }])) }));
    const element = deepFreeze(stored as JournalElement);
    const next = day(300);
    const written = writeJournalResults(element, next, { netValue: 300 });
    const results = written.results ?? {};
    expect(Object.keys(results)).toEqual([...days, next]);
    expect(Object.getPrototypeOf(results)).toBe(Object.prototype);
    expect(Object.isFrozen(results)).toBe(true);
    expect(Object.keys(element.results ?? {})).toEqual(days);
    expect(journalResultsAt(written, day(150))).toEqual({ netValue: 150 });
    expect(journalResultsAt(written, next)).toEqual({ netValue: 300 });
    // The same day again replaces its change; writing the state before it removes that day.
    const again = writeJournalResults(written, next, { netValue: 301 });
    expect(Object.keys(again.results ?? {})).toEqual([...days, next]);
    expect(journalResultsAt(again, next)).toEqual({ netValue: 301 });
    const restored = writeJournalResults(again, next, { netValue: 299 });
    expect(Object.keys(restored.results ?? {})).toEqual(days);
    expect(journalResultsAt(restored, next)).toEqual({ netValue: 299 });
  });

  it("reads at any order of dates with the same answers", () => {
    let element = first({ v: 0 });
    for (let day = 2; day <= 9; day += 1) element = writeJournalProperties(element, `2025-03-0${day}`, { v: day });
    const order = ["2025-03-05", "2025-03-09", "2025-03-02", "2025-03-03", "2025-03-01", "2025-03-08"];
    for (const date of order) expect(journalPropertiesAt(element, date)).toEqual({ v: date === "2025-03-01" ? 0 : Number(date.slice(-1)) });
  });

  it("gives the date range of a set of files", () => {
    const a = writeJournalResults(first({ v: 1 }), "2025-03-02", { netValue: 1 });
    const b = markJournalElementDeleted(writeJournalProperties(first({ v: 1 }), "2025-03-05", { v: 2 }), "2025-03-09");
    const files = { x: { schemaVersion: 1 as const, elements: { a, b } } };
    expect(journalDateRange(files)).toEqual({ first: "2025-03-02", last: "2025-03-09" });
    expect(journalDateRange({ x: { schemaVersion: 1 as const, elements: {} } })).toEqual({});
  });
});
