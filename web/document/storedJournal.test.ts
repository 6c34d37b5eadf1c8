import { describe, expect, it } from "vitest";
import { createEmptyJournalFiles, journalCategories } from "./journalCategories";
import { parsePropertyJournal } from "./storedJournal";
import { canonicalJson } from "./journalValues";
import {
  applyJournalChange,
  changesReplaceStates,
  emptyJournalState,
  journalPropertiesAt,
  journalResultsAt,
  writeJournalProperties,
  writeJournalResults,
} from "./journalElements";
import type { JournalElement } from "./types";

type Stored = { files: Record<string, { schemaVersion: unknown; elements: Record<string, unknown> } & Record<string, unknown>> } & Record<string, unknown>;

/** A stored journal as parsed from JSON, with the given elements in their categories. */
function stored(elements: Record<string, Record<string, unknown>> = {}): Stored {
  const files = JSON.parse(JSON.stringify(createEmptyJournalFiles())) as Stored["files"];
  for (const [category, byId] of Object.entries(elements)) files[category].elements = byId;
  return { files };
}

const savingsElement = {
  initial: { balance: 100, currency: "EUR", name: "Main", openingDate: "" },
  changes: { "2025-03-04": { balance: 150 }, "2025-03-02": { $unset: ["name"] } },
  results: { "2025-03-02": { netValue: 100, annualNetPassiveIncome: null } },
};

describe("parsePropertyJournal", () => {
  it("returns a canonical, deeply frozen journal with changes in date order", () => {
    const journal = parsePropertyJournal(stored({ savingsAccountAssets: { a1: savingsElement } }));
    const element = journal.files.savingsAccountAssets.elements.a1;
    expect(Object.keys(element.changes)).toEqual(["2025-03-02", "2025-03-04"]);
    expect(Object.keys(journal.files)).toEqual([...journalCategories]);
    expect(Object.isFrozen(journal)).toBe(true);
    expect(Object.isFrozen(element.changes["2025-03-02"].$unset)).toBe(true);
    expect(Object.isFrozen(element.results)).toBe(true);
  });

  it("validates the same journal object only once", () => {
    const journal = parsePropertyJournal(stored());
    expect(parsePropertyJournal(journal)).toBe(journal);
  });

  it("accepts an element deleted on the date of its last change", () => {
    const element = { ...savingsElement, deleted: "2025-03-04" };
    expect(parsePropertyJournal(stored({ savingsAccountAssets: { a1: element } })).files.savingsAccountAssets.elements.a1.deleted).toBe(
      "2025-03-04",
    );
  });

  const withElement = (category: string, identity: string, element: unknown) => () => stored({ [category]: { [identity]: element as Record<string, unknown> } });
  const savingsWith = (patch: Record<string, unknown>) => withElement("savingsAccountAssets", "a1", { ...savingsElement, ...patch });

  it.each<[string, () => unknown, string]>([
    ["a value that is not an object", () => [], "Expected a journal object"],
    ["an extra key beside files", () => ({ ...stored(), extra: 1 }), "Unknown journal field"],
    ["an unknown category", () => ({ files: { ...stored().files, loans: {} } }), "Unknown journal field"],
    ["a missing category", () => {
      const journal = stored();
      delete journal.files.owners;
      return journal;
    }, "Expected a journal object"],
    ["schema version 2", () => {
      const journal = stored();
      journal.files.owners.schemaVersion = 2;
      return journal;
    }, "Unsupported journal schema version"],
    ["an extra key in a file", () => {
      const journal = stored();
      journal.files.owners.comment = "x";
      return journal;
    }, "Unknown journal field"],
    ["an identity __proto__", () => JSON.parse(JSON.stringify(stored()).replace('"owners":{"schemaVersion":1,"elements":{}}', '"owners":{"schemaVersion":1,"elements":{"__proto__":{"initial":{},"changes":{}}}}')), "Invalid journal identity"],
    ["an empty identity", withElement("owners", "", { initial: {}, changes: {} }), "Invalid journal identity"],
    ["a portfolio element other than portfolio", withElement("portfolio", "main", { initial: {}, changes: {} }), "Invalid portfolio identity"],
    ["an exchange-rate identity eur/USD", withElement("exchangeRates", "eur/USD", { initial: {}, changes: {} }), "Invalid exchange-rate identity"],
    ["a metal-price identity GOLD/EUR", withElement("preciousMetalPrices", "GOLD/EUR", { initial: {}, changes: {} }), "Invalid metal-price identity"],
    ["an extra key in an element", savingsWith({ note: 1 }), "Unknown journal field"],
    ["an element without changes", withElement("owners", "o1", { initial: {} }), "Expected a journal object"],
    ["an untracked initial property", savingsWith({ initial: { notes: "x" } }), "Invalid initial journal property"],
    ["an initial result field", withElement("owners", "o1", { initial: { netValue: 1 }, changes: {} }), "Invalid initial journal property"],
    ["an invalid change date", savingsWith({ changes: { "2025-02-30": { balance: 1 } } }), "Invalid journal date: 2025-02-30"],
    ["an untracked property in a change", savingsWith({ changes: { "2025-03-02": { notes: "x" } } }), "Unselected journal property"],
    ["a property set and unset in one change", savingsWith({ changes: { "2025-03-02": { name: "x", $unset: ["name"] } } }), "Invalid journal property removal"],
    ["a removal listed twice", savingsWith({ changes: { "2025-03-02": { $unset: ["name", "name"] } } }), "Invalid journal property removal"],
    ["a removal that is not a list", savingsWith({ changes: { "2025-03-02": { $unset: "name" } } }), "Invalid journal property removal"],
    ["a text result", savingsWith({ results: { "2025-03-02": { netValue: "100" } } }), "Invalid recorded result"],
    ["a property in the results", savingsWith({ results: { "2025-03-02": { balance: 1 } } }), "Unselected journal property"],
    ["results of a support", withElement("supports", "s1", { initial: {}, changes: {}, results: {} }), "Results unsupported for this category"],
    ["a deletion date that is a number", savingsWith({ deleted: 20250305 }), "Invalid journal deletion date"],
    ["a change after the deletion", savingsWith({ deleted: "2025-03-03" }), "Changes after journal deletion"],
    ["an invalid business date", savingsWith({ initial: { openingDate: "2025-02-30" } }), "Invalid business date"],
    ["an unknown enumeration value", savingsWith({ initial: { incomeFrequency: "hourly" } }), "Invalid journal enumeration"],
    ["a lower-case currency", savingsWith({ initial: { currency: "eur" } }), "Invalid journal currency"],
    ["a text number", savingsWith({ initial: { balance: "100" } }), "Invalid numeric journal property"],
    ["a number name", savingsWith({ initial: { name: 3 } }), "Invalid string journal property"],
    ["ownerships that are not a list", withElement("supports", "s1", { initial: { ownerships: {} }, changes: {} }), "Invalid journal collection"],
    ["an ownership that is not an object", withElement("supports", "s1", { initial: { ownerships: [1] }, changes: {} }), "Expected a journal object"],
    ["an ownership with an extra field", withElement("supports", "s1", { initial: { ownerships: [{ ownerId: "p", percentage: 1, x: 1 }] }, changes: {} }), "Unknown journal field"],
    ["an ownership without percentage", withElement("supports", "s1", { initial: { ownerships: [{ ownerId: "p" }] }, changes: {} }), "Invalid numeric journal property"],
    ["two ownerships of one owner", withElement("supports", "s1", { initial: { ownerships: [{ ownerId: "p", percentage: 1 }, { ownerId: "p", percentage: 2 }] }, changes: {} }), "Duplicate or empty journal collection identity"],
    ["a loan association with a loan family", withElement("personalLoanLiabilities", "l1", { initial: { associatedAssets: [{ family: "personal_loans", id: "x" }] }, changes: {} }), "Invalid journal enumeration"],
    ["an income expense without id", withElement("scpiAssets", "s1", { initial: { incomeExpenses: [{ category: "taxes", type: "", currency: "EUR", amount: 1, frequency: "annual" }] }, changes: {} }), "Invalid string journal property"],
  ])("refuses %s", (_label, make, message) => {
    expect(() => parsePropertyJournal(make())).toThrow(message);
    expect(() => parsePropertyJournal(make(), { adopt: true })).toThrow(message);
  });

  it("gives an adopted stored journal the same canonical, frozen form, and leaves a copied one's input as it was", () => {
    const element = {
      initial: { balance: 100, currency: "EUR", name: "Main", openingDate: "" },
      // Out of date order, names out of order, a -0 and a removal: each needs its canonical form.
      changes: { "2025-03-04": { name: "B", balance: -0 }, "2025-03-02": { $unset: ["name"] }, "2025-03-03": { balance: 5 } },
      results: { "2025-03-02": { annualNetPassiveIncome: null, netValue: 100 }, "2025-03-05": { netValue: 1.5 } },
    };
    const copiedInput = stored({ savingsAccountAssets: { a1: element } });
    const copied = parsePropertyJournal(copiedInput);
    expect(Object.isFrozen(copiedInput.files.savingsAccountAssets.elements.a1)).toBe(false);
    expect(Object.isFrozen((copiedInput.files.savingsAccountAssets.elements.a1 as typeof element).results)).toBe(false);
    const adopted = parsePropertyJournal(JSON.parse(JSON.stringify(copiedInput)), { adopt: true });
    expect(canonicalJson(adopted)).toBe(canonicalJson(copied));
    const parsed = adopted.files.savingsAccountAssets.elements.a1;
    expect(Object.keys(parsed.changes)).toEqual(["2025-03-02", "2025-03-03", "2025-03-04"]);
    expect(Object.keys(parsed.changes["2025-03-04"])).toEqual(["balance", "name"]);
    expect(Object.is(parsed.changes["2025-03-04"].balance, 0)).toBe(true);
    expect(Object.keys(parsed.results?.["2025-03-02"] ?? {})).toEqual(["annualNetPassiveIncome", "netValue"]);
    for (const value of [parsed, parsed.changes, parsed.results, parsed.changes["2025-03-02"].$unset, parsed.results?.["2025-03-05"]]) {
      expect(Object.isFrozen(value)).toBe(true);
    }
  });

  it("reads only a change's own names while Object.prototype carries an enumerable member", () => {
    const text = JSON.stringify(stored({ savingsAccountAssets: { a1: { ...savingsElement, results: { "2025-03-02": { annualNetPassiveIncome: 1 } } } } }));
    const clean = canonicalJson(parsePropertyJournal(JSON.parse(text), { adopt: true }));
    const prototype = Object.prototype as Record<string, unknown>;
    prototype.netValue = 5;
    try {
      expect(canonicalJson(parsePropertyJournal(JSON.parse(text), { adopt: true }))).toBe(clean);
      expect(canonicalJson(parsePropertyJournal(JSON.parse(text)))).toBe(clean);
    } finally {
      delete prototype.netValue;
    }
  });

  it("reads a journal written as JSON back to the same canonical text", () => {
    const journal = parsePropertyJournal(stored({ savingsAccountAssets: { a1: savingsElement } }));
    expect(canonicalJson(parsePropertyJournal(JSON.parse(JSON.stringify(journal))))).toBe(canonicalJson(journal));
  });

  // The validation works out each change map's last state (and the one before
  // its last change) for the first write after opening: writing that state
  // again records nothing, and rewriting the last day with the state before it
  // removes that day.
  it.each([
    ["a run of changes with the same names", '{"2025-01-01":{"balance":1},"2025-01-02":{"balance":2},"2025-01-03":{"balance":3}}'],
    ["names that change from one change to the next", '{"2025-01-01":{"name":"x"},"2025-01-02":{"balance":1},"2025-01-03":{"balance":2},"2025-01-04":{"name":"y"}}'],
    ["a removal inside a run", '{"2025-01-01":{"balance":1},"2025-01-02":{"$unset":["name"]},"2025-01-03":{"balance":3}}'],
    ["a removal last", '{"2025-01-01":{"balance":1},"2025-01-02":{"balance":2},"2025-01-03":{"$unset":["name"]}}'],
    ["a removal followed by the names it removed", '{"2025-01-01":{"$unset":["name"]},"2025-01-02":{"name":"z"},"2025-01-03":{"name":"w"}}'],
    ["names out of order and a negative zero", '{"2025-01-01":{"name":"n","balance":5},"2025-01-02":{"name":"n","balance":6},"2025-01-03":{"name":"m","balance":-0}}'],
    ["dates out of order", '{"2025-01-03":{"balance":3},"2025-01-01":{"balance":1},"2025-01-02":{"name":"q"}}'],
    ["a single change", '{"2025-01-01":{"balance":7}}'],
  ])("remembers the last states of a change map with %s", (_case, changesText) => {
    const element = {
      initial: { balance: 100, currency: "EUR", name: "Main", openingDate: "" },
      changes: JSON.parse(changesText) as unknown,
      // The same map as results: "balance" read as the net value, a name as an income.
      results: JSON.parse(changesText.replaceAll('"balance"', '"netValue"').replace(/"name":"([a-z])"/g, (_, letter: string) => `"annualNetPassiveIncome":${letter.charCodeAt(0)}`).replaceAll('"name"', '"annualNetPassiveIncome"')) as unknown,
    };
    for (const adopt of [true, false]) {
      const read = parsePropertyJournal(JSON.parse(JSON.stringify(stored({ savingsAccountAssets: { a1: element } }))), { adopt }).files.savingsAccountAssets.elements.a1;
      for (const [map, stateAt, write] of [
        [read.changes, journalPropertiesAt, writeJournalProperties],
        [read.results ?? {}, journalResultsAt, writeJournalResults],
      ] as const) {
        const dates = Object.keys(map);
        for (const change of Object.values(map)) expect(Object.keys(change)).toEqual(Object.keys(change).sort());
        // Results marked as replacing their states are their own states.
        if (map === read.results) {
          let replayed = emptyJournalState;
          let ownStates = true;
          for (const date of dates) {
            replayed = applyJournalChange(replayed, map[date]);
            ownStates &&= replayed === map[date];
          }
          if (changesReplaceStates(map)) expect(ownStates).toBe(true);
          if (_case === "a run of changes with the same names") expect(changesReplaceStates(map)).toBe(true);
        }
        const last = dates[dates.length - 1];
        const state = stateAt(read, last) ?? {};
        expect(write(read, "2025-02-01", state)).toBe(read);
        const before = dates.length > 1 ? (stateAt(read, dates[dates.length - 2]) ?? {}) : (map === read.changes ? read.initial : {});
        // (A last change that changed nothing leaves nothing to remove.)
        if (canonicalJson(before) === canonicalJson(state)) continue;
        const rewritten: JournalElement = write(read, last, before);
        const rewrittenMap = map === read.changes ? rewritten.changes : (rewritten.results ?? {});
        expect(Object.keys(rewrittenMap)).toEqual(dates.slice(0, -1));
      }
    }
  });
});
