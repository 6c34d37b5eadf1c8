import { describe, expect, it } from "vitest";
import { createDepositary, createPreciousMetalAsset, createRealEstateLoan, createSupport } from "./factories";
import { documentWith, journalOf, on, owner, rate, rates, savings } from "./journalFixtures";
import { createEmptyJournalFiles, journalCategories, journalFilePaths } from "./journalCategories";
import { journalPropertiesAt } from "./journalElements";
import { journalElementEntries, selectTrackedProperties } from "./journalEntries";
import { recordJournalSnapshot, recordJournalSnapshotInSteps } from "./journalRecording";
import { parsePropertyJournal } from "./storedJournal";
import { canonicalJson, deepFreeze } from "./journalValues";
import type { PropertyJournal, VoreviDocument } from "./types";

function record(document: VoreviDocument, date: string, journal?: PropertyJournal): PropertyJournal {
  return recordJournalSnapshot(deepFreeze(document), journal, on(date));
}

describe("category tables", () => {
  it("lists sixteen categories and the container writes one file per category", () => {
    expect(journalCategories).toHaveLength(16);
    expect(new Set(journalFilePaths.map(([category]) => category))).toEqual(new Set(journalCategories));
    expect(journalFilePaths[10]).toEqual(["portfolio", "history/portfolio.json"]);
    expect(Object.keys(createEmptyJournalFiles())).toEqual([...journalCategories]);
  });
});

describe("selecting tracked properties", () => {
  it("skips untracked properties and sorts nested lists by identity", () => {
    const support = {
      ...createSupport("EUR"),
      id: "s1",
      ownerships: [
        { ownerId: "p2", percentage: 40 },
        { ownerId: "p1", percentage: 60 },
      ],
    };
    const selected = selectTrackedProperties("supports", support);
    expect(selected.ownerships).toEqual([
      { ownerId: "p1", percentage: 60 },
      { ownerId: "p2", percentage: 40 },
    ]);
    expect(selected).not.toHaveProperty("reference");
    expect(selected).not.toHaveProperty("id");
    const loan = { ...createRealEstateLoan("EUR"), associatedAssets: [{ family: "scpi" as const, id: "b" }, { family: "real_estate" as const, id: "z" }] };
    expect(selectTrackedProperties("realEstateLoanLiabilities", loan).associatedAssets).toEqual([
      { family: "real_estate", id: "z" },
      { family: "scpi", id: "b" },
    ]);
  });

  it("keeps the id of an income expense and drops its next occurrence", () => {
    const expense = { id: "e1", category: "taxes", type: "Tax", currency: "EUR", amount: 10, frequency: "annual", nextOccurrence: "2025-01-01" };
    const asset = { id: "r1", name: "Flat", currency: "EUR", incomeExpenses: [expense] };
    expect(selectTrackedProperties("realEstateAssets", asset).incomeExpenses).toEqual([
      { amount: 10, category: "taxes", currency: "EUR", frequency: "annual", id: "e1", type: "Tax" },
    ]);
  });

  it.each([
    ["an undeclared property", { id: "a", colour: "red" }, "Undecided journal property: colour"],
    ["an undeclared nested property", { id: "a", incomeExpenses: [{ id: "e", colour: 1 }] }, "Undecided journal property: colour"],
    ["a collection that is not a list", { id: "a", incomeExpenses: {} }, "Invalid journal collection: incomeExpenses"],
    ["a collection entry that is not an object", { id: "a", incomeExpenses: [3] }, "Invalid journal collection entry"],
    ["an entry without identity", { id: "a", incomeExpenses: [{ amount: 1 }] }, "Missing journal collection identity"],
    ["two entries with one identity", { id: "a", incomeExpenses: [{ id: "e" }, { id: "e" }] }, "Duplicate journal collection identity"],
    ["a value the stored journal refuses", { id: "a", currency: "eur" }, "Invalid journal currency"],
    ["a non-finite number", { id: "a", currentValue: Number.POSITIVE_INFINITY }, "Invalid journal value"],
  ])("refuses %s", (_label, recordValue, message) => {
    expect(() => selectTrackedProperties("realEstateAssets", recordValue)).toThrow(message);
  });
});

describe("element entries", () => {
  it("names rates and prices by their pair and the portfolio by its single identity", () => {
    const document = documentWith({
      exchangeRates: rates(rate("USD", "EUR", 0.9)),
      preciousMetalPrices: { GOLD_EUR: { metal: "gold", currency: "EUR", pricePerGram: 60, updatedAt: "" } },
    });
    expect(journalElementEntries(document, "exchangeRates").map(([identity]) => identity)).toEqual(["USD/EUR"]);
    expect(journalElementEntries(document, "preciousMetalPrices").map(([identity]) => identity)).toEqual(["gold/EUR"]);
    expect(journalElementEntries(document, "portfolio")).toEqual([["portfolio", { primaryCurrency: "EUR", primaryOwnerId: "p1" }]]);
  });
});

describe("recording a day", () => {
  it("records a savings account's first day and a later balance change with its results", () => {
    const day1 = record(documentWith({ savingsAccountAssets: [savings("a1", 1000)] }), "2025-03-01");
    const day4 = record(documentWith({ savingsAccountAssets: [savings("a1", 1500)] }), "2025-03-04", day1);
    const element = day4.files.savingsAccountAssets.elements.a1;
    expect(element.initial.balance).toBe(1000);
    expect(element.changes).toEqual({ "2025-03-04": { balance: 1500 } });
    expect(element.results).toEqual({
      "2025-03-01": { annualNetPassiveIncome: 0, netValue: 1000 },
      "2025-03-04": { netValue: 1500 },
    });
    expect(day4.files.portfolio.elements.portfolio.results?.["2025-03-04"]).toEqual({ netValue: 1500 });
    expect(day4.files.owners.elements.p1.results?.["2025-03-04"]).toEqual({ netValue: 1500 });
  });

  it("forgets a change reverted the same day, results included", () => {
    const day1 = record(documentWith({ savingsAccountAssets: [savings("a1", 1000)] }), "2025-03-01");
    const changed = record(documentWith({ savingsAccountAssets: [savings("a1", 1500)] }), "2025-03-04", day1);
    const reverted = record(documentWith({ savingsAccountAssets: [savings("a1", 1000)] }), "2025-03-04", changed);
    const element = reverted.files.savingsAccountAssets.elements.a1;
    expect(element.changes).toEqual({});
    expect(Object.keys(element.results ?? {})).toEqual(["2025-03-01"]);
    expect(Object.keys(reverted.files.portfolio.elements.portfolio.results ?? {})).toEqual(["2025-03-01"]);
  });

  it("returns the same journal when nothing changed, and shares unchanged files and elements", () => {
    const document = documentWith({ savingsAccountAssets: [savings("a1", 1000), savings("a2", 5)] });
    const day1 = record(document, "2025-03-01");
    expect(record(document, "2025-03-01", day1)).toBe(day1);
    expect(record(document, "2025-03-07", day1)).toBe(day1);
    const renamed = record({ ...document, depositaries: [{ ...createDepositary(), id: "d1", name: "Bank" }] }, "2025-03-07", day1);
    expect(renamed).not.toBe(day1);
    expect(renamed.files.savingsAccountAssets).toBe(day1.files.savingsAccountAssets);
    const balance = record({ ...document, savingsAccountAssets: [savings("a1", 1000), savings("a2", 6)] }, "2025-03-07", day1);
    expect(balance.files.savingsAccountAssets.elements.a1).toBe(day1.files.savingsAccountAssets.elements.a1);
    expect(balance.files.supports).toBe(day1.files.supports);
  });

  it("answers a new journal exactly when the day changed what the journal holds", () => {
    const support = { ...createSupport("EUR"), id: "s1", ownerships: [{ ownerId: "p1", percentage: 60 }, { ownerId: "p2", percentage: 40 }] };
    const owners = [owner("p1", "Paula"), owner("p2", "Sam")];
    const base = documentWith({ owners, supports: [support], savingsAccountAssets: [savings("a1", 1000, { supportId: "s1" })] });
    const day1 = record(base, "2025-03-01");
    const changedToday = record({ ...base, savingsAccountAssets: [savings("a1", 1500, { supportId: "s1" })] }, "2025-03-04", day1);
    const cases: [string, VoreviDocument, string, PropertyJournal][] = [
      ["the same day again", base, "2025-03-01", day1],
      ["a later day, nothing changed", base, "2025-03-09", day1],
      ["ownerships listed in another order", { ...base, supports: [{ ...support, ownerships: [...support.ownerships].reverse() }] }, "2025-03-09", day1],
      ["a changed balance", { ...base, savingsAccountAssets: [savings("a1", 1200, { supportId: "s1" })] }, "2025-03-09", day1],
      ["a change of the day taken back", base, "2025-03-04", changedToday],
      ["a new account", { ...base, savingsAccountAssets: [...base.savingsAccountAssets, savings("a2", 1)] }, "2025-03-09", day1],
      ["an account gone", { ...base, savingsAccountAssets: [] }, "2025-03-09", day1],
    ];
    for (const [name, document, date, journal] of cases) {
      const next = record(document, date, journal);
      expect(next !== journal, name).toBe(canonicalJson(next) !== canonicalJson(journal));
    }
  });

  it("ignores untracked fields and unsets a tracked one that disappears", () => {
    const depositary = { ...createDepositary(), id: "d1", name: "Bank", address: "1 Main St" };
    const day1 = record(documentWith({ depositaries: [depositary] }), "2025-03-01");
    const noAddress = record(documentWith({ depositaries: [{ ...depositary, address: "" }] }), "2025-03-02", day1);
    expect(noAddress).toBe(day1);
    const { countryCode: _dropped, ...withoutCountry } = depositary;
    const unset = record(documentWith({ depositaries: [withoutCountry as typeof depositary] }), "2025-03-02", day1);
    expect(unset.files.depositaries.elements.d1.changes).toEqual({ "2025-03-02": { $unset: ["countryCode"] } });
  });

  it("does not journal a reordering of ownerships or loan associations", () => {
    const support = { ...createSupport("EUR"), id: "s1", ownerships: [{ ownerId: "p1", percentage: 60 }, { ownerId: "p2", percentage: 40 }] };
    const owners = [owner("p1", "Paula"), owner("p2", "Sam")];
    const day1 = record(documentWith({ owners, supports: [support] }), "2025-03-01");
    const reordered = { ...support, ownerships: [...support.ownerships].reverse() };
    expect(record(documentWith({ owners, supports: [reordered] }), "2025-03-02", day1)).toBe(day1);
  });

  it("marks an entity deleted on the first day it is absent", () => {
    const day1 = record(documentWith({ savingsAccountAssets: [savings("a1", 1000)] }), "2025-05-01");
    const gone = record(documentWith(), "2025-05-02", day1);
    const element = gone.files.savingsAccountAssets.elements.a1;
    expect(element.deleted).toBe("2025-05-02");
    expect(journalPropertiesAt(element, "2025-05-01")?.balance).toBe(1000);
    expect(journalPropertiesAt(element, "2025-05-02")).toBeUndefined();
    expect(() => record(documentWith({ savingsAccountAssets: [savings("a1", 1)] }), "2025-05-03", gone)).toThrow(
      "A deleted journal identity cannot be reused",
    );
  });

  it("refuses a day before the journal's last date and leaves the journal as it was", () => {
    const day5 = deepFreeze(record(documentWith({ savingsAccountAssets: [savings("a1", 1000)] }), "2025-03-05"));
    const before = canonicalJson(day5);
    expect(() => record(documentWith({ savingsAccountAssets: [savings("a1", 9)] }), "2025-03-04", day5)).toThrow(
      "Retroactive journal writes are not supported",
    );
    expect(canonicalJson(day5)).toBe(before);
  });

  it("in steps, pauses between the journal files and answers or refuses exactly as in one go", async () => {
    const day1 = deepFreeze(record(documentWith({ savingsAccountAssets: [savings("a1", 1000)], owners: [owner("o1", "Ann")] }), "2025-03-05"));
    const cases: [VoreviDocument, string][] = [
      [documentWith({ savingsAccountAssets: [savings("a1", 1200), savings("a2", 5)], owners: [owner("o1", "Ann")] }), "2025-03-06"],
      [documentWith({ savingsAccountAssets: [savings("a1", 1000)], owners: [owner("o1", "Ann")] }), "2025-03-05"],
      [documentWith(), "2025-03-07"],
      [documentWith({ savingsAccountAssets: [savings("a1", 9)] }), "2025-03-04"],
    ];
    for (const [document, date] of cases) {
      const frozen = deepFreeze(document);
      let pauses = 0;
      const stepped = recordJournalSnapshotInSteps(frozen, day1, on(date), () => {
        pauses += 1;
      });
      let direct: PropertyJournal | Error;
      try {
        direct = recordJournalSnapshot(frozen, day1, on(date));
      } catch (error) {
        direct = error as Error;
      }
      if (direct instanceof Error) {
        await expect(stepped, date).rejects.toThrow(direct.message);
        continue;
      }
      const answer = await stepped;
      expect(answer === day1, date).toBe(direct === day1);
      expect(canonicalJson(answer), date).toBe(canonicalJson(direct));
      expect(pauses, date).toBe(journalCategories.length);
    }
  });

  it("fails on an undeclared property of an asset", () => {
    const asset = { ...savings("a1", 1), colour: "red" } as unknown as ReturnType<typeof savings>;
    expect(() => record(documentWith({ savingsAccountAssets: [asset] }), "2025-03-01")).toThrow("Undecided journal property: colour");
  });

  it.each([
    ["two entities with one id", { savingsAccountAssets: [savings("a1", 1), savings("a1", 2)] }, "Duplicate journal element identity"],
    ["an entity without id", { savingsAccountAssets: [savings("", 1)] }, "Invalid journal element identity"],
    ["an entity whose id is a prototype name", { savingsAccountAssets: [savings("__proto__", 1)] }, "Invalid journal element identity"],
    ["a rate whose codes are not upper case", { exchangeRates: { eur_USD: rate("eur", "USD", 1) } }, "Invalid exchange-rate identity"],
  ])("refuses %s", (_label, overrides, message) => {
    expect(() => record(documentWith(overrides as Partial<VoreviDocument>), "2025-03-01")).toThrow(message);
  });

  it("records one element for two rate records of one pair: the one stored under the pair's key", () => {
    // Keys that differ only in case would otherwise make the document impossible to save.
    const document = documentWith({ exchangeRates: { eur_usd: rate("EUR", "USD", 1.3), EUR_USD: rate("EUR", "USD", 1.1) } });
    const journal = record(document, "2025-03-01");
    expect(Object.keys(journal.files.exchangeRates.elements)).toEqual(["EUR/USD"]);
    expect(journal.files.exchangeRates.elements["EUR/USD"].initial).toEqual({ rate: 1.1 });
  });

  it("records the more recently updated of two rate records of one pair, wherever it is stored", () => {
    const newer = { ...rate("EUR", "USD", 1.3), updatedAt: "2025-02-01T00:00:00.000Z" };
    for (const exchangeRates of [{ EUR_USD: rate("EUR", "USD", 1.1), imported: newer }, { imported: newer, EUR_USD: rate("EUR", "USD", 1.1) }]) {
      const journal = record(documentWith({ exchangeRates }), "2025-03-01");
      expect(journal.files.exchangeRates.elements["EUR/USD"].initial).toEqual({ rate: 1.3 });
    }
  });

  it("records null for a metal without a usable price, and leaves it out of the day's total", () => {
    const metal = { ...createPreciousMetalAsset(), id: "m1", weight: 100, quantity: 1 };
    const journal = record(documentWith({ preciousMetalAssets: [metal], savingsAccountAssets: [savings("a1", 10)] }), "2025-03-01");
    expect(journal.files.preciousMetalAssets.elements.m1.results?.["2025-03-01"]).toEqual({ netValue: null, annualNetPassiveIncome: null });
    expect(journal.files.portfolio.elements.portfolio.results?.["2025-03-01"]).toEqual({ netValue: 10, annualNetPassiveIncome: 0 });
  });

  it("records a loan's unallocated debt and its remaining principal in the primary currency", () => {
    const loan = {
      ...createRealEstateLoan("EUR"),
      id: "l1",
      initialPrincipal: 12000,
      durationMonths: 24,
      startDate: "2025-01-01",
    };
    const journal = record(documentWith({ realEstateLoanLiabilities: [loan] }), "2025-06-30");
    expect(journal.files.realEstateLoanLiabilities.elements.l1.results?.["2025-06-30"]).toEqual({
      remainingPrincipal: 9000,
      unallocatedDebt: 9000,
    });
    const carried = record(
      documentWith({ realEstateLoanLiabilities: [{ ...loan, associatedAssets: [{ family: "savings", id: "a1" }] }], savingsAccountAssets: [savings("a1", 20000)] }),
      "2025-06-30",
    );
    expect(carried.files.realEstateLoanLiabilities.elements.l1.results?.["2025-06-30"]).toEqual({
      remainingPrincipal: 9000,
      unallocatedDebt: null,
    });
  });

  it("writes journals that read back unchanged", () => {
    const support = { ...createSupport("EUR"), id: "s1", ownerships: [{ ownerId: "p1", percentage: 100 }] };
    const day1 = record(documentWith({ supports: [support], savingsAccountAssets: [savings("a1", 10, { supportId: "s1" })] }), "2025-03-01");
    const day2 = record(documentWith({ savingsAccountAssets: [] }), "2025-03-02", day1);
    const stored = JSON.parse(JSON.stringify(day2));
    expect(canonicalJson(parsePropertyJournal(stored))).toBe(canonicalJson(day2));
    // A journal written from nothing (or from a validated one) is accepted again at once.
    expect(parsePropertyJournal(day2)).toBe(day2);
    const unfrozen: string[] = [];
    const visit = (value: unknown, path: string): void => {
      if (typeof value !== "object" || value === null) return;
      if (!Object.isFrozen(value)) unfrozen.push(path);
      for (const [key, child] of Object.entries(value)) visit(child, `${path}.${key}`);
    };
    visit(day2, "journal");
    expect(unfrozen).toEqual([]);
  });

  it("starts from empty files without a journal", () => {
    const journal = recordJournalSnapshot(documentWith(), undefined, on("2025-03-01"));
    expect(Object.keys(journal.files)).toEqual([...journalCategories]);
    expect(journalOf({}).files.owners.elements).toEqual({});
  });
});
