import { describe, expect, it } from "vitest";
import { createDepositary, createPersonalLoan, createSupport } from "./factories";
import {
  elementResultDates,
  journalDates,
  ownersAffectedByElementRemoval,
  ownersAffectedBySupportRemoval,
  removeAssetFromHistory,
  removeJournalElement,
  removeLiabilityFromHistory,
} from "./historyRemoval";
import { documentWith, journalOf, on, owner, savings } from "./journalFixtures";
import { journalResultsAt } from "./journalElements";
import { recordJournalSnapshot } from "./journalRecording";
import { parsePropertyJournal } from "./storedJournal";
import { deepFreeze } from "./journalValues";
import type { JournalElement, PropertyJournal, VoreviDocument } from "./types";

/** The document of the last day, carrying the journal of all the given days. */
function recordDays(days: [string, VoreviDocument][]): VoreviDocument {
  let journal: PropertyJournal | undefined;
  for (const [date, document] of days) journal = recordJournalSnapshot(document, journal, on(date));
  return deepFreeze({ ...days[days.length - 1][1], propertyJournal: journal });
}

const portfolioResults = (document: VoreviDocument, date: string) =>
  journalResultsAt(document.propertyJournal!.files.portfolio.elements.portfolio, date);
const ownerResults = (document: VoreviDocument, ownerId: string, date: string) =>
  journalResultsAt(document.propertyJournal!.files.owners.elements[ownerId], date);

describe("removing an asset or a loan", () => {
  const a = savings("a", 50_000, { interestRate: 2 });
  const b = savings("b", 100_000, { interestRate: 1 });
  const twoDays = () =>
    recordDays([
      ["2025-03-01", documentWith({ savingsAccountAssets: [a, b] })],
      ["2025-03-02", documentWith({ savingsAccountAssets: [b] })],
    ]);

  it("takes the asset's value and income out of the totals of the days it contributed", () => {
    const document = twoDays();
    expect(portfolioResults(document, "2025-03-01")).toEqual({ netValue: 150_000, annualNetPassiveIncome: 2000 });
    expect(elementResultDates(document, "savingsAccountAssets", "a")).toEqual(["2025-03-01"]);
    const removed = removeJournalElement(document, "savingsAccountAssets", "a", true);
    expect(removed.propertyJournal?.files.savingsAccountAssets.elements).not.toHaveProperty("a");
    expect(portfolioResults(removed, "2025-03-01")).toEqual({ netValue: 100_000, annualNetPassiveIncome: 1000 });
    expect(portfolioResults(removed, "2025-03-02")).toEqual({ netValue: 100_000, annualNetPassiveIncome: 1000 });
    expect(ownerResults(removed, "p1", "2025-03-01")).toEqual({ netValue: 100_000, annualNetPassiveIncome: 1000 });
    expect(removed.history.find((point) => point.date === "2025-03-01")?.totalValue).toBe(100_000);
    // What the removal writes reads back from a file.
    expect(() => parsePropertyJournal(JSON.parse(JSON.stringify(removed.propertyJournal)))).not.toThrow();
  });

  it("needs confirmation when recorded totals would change, and then changes nothing", () => {
    const document = twoDays();
    expect(() => removeJournalElement(document, "savingsAccountAssets", "a", false)).toThrow(
      "Historical aggregate removal requires explicit confirmation",
    );
    expect(removeAssetFromHistory(document, "savings", "a").propertyJournal?.files.savingsAccountAssets.elements).not.toHaveProperty("a");
  });

  it("only drops the element of an asset that never received results", () => {
    const document = recordDays([
      ["2025-03-01", documentWith({ savingsAccountAssets: [b] })],
      ["2025-03-02", documentWith({ savingsAccountAssets: [b, savings("brief", 10)] })],
      ["2025-03-02", documentWith({ savingsAccountAssets: [b] })],
    ]);
    expect(elementResultDates(document, "savingsAccountAssets", "brief")).toEqual([]);
    const removed = removeJournalElement(document, "savingsAccountAssets", "brief", false);
    expect(removed.propertyJournal?.files.portfolio).toBe(document.propertyJournal?.files.portfolio);
    expect(removed.propertyJournal?.files.owners).toBe(document.propertyJournal?.files.owners);
  });

  it("raises the totals by a removed loan's unallocated debt and leaves the income alone", () => {
    const loan = { ...createPersonalLoan("EUR"), id: "l1", trackingMode: "manual" as const, manualRemainingPrincipal: 20_000 };
    const document = recordDays([["2025-03-01", documentWith({ savingsAccountAssets: [b], personalLoanLiabilities: [loan] })]]);
    expect(portfolioResults(document, "2025-03-01")).toEqual({ netValue: 80_000, annualNetPassiveIncome: 1000 });
    const removed = removeLiabilityFromHistory(document, "personal_loans", "l1");
    expect(portfolioResults(removed, "2025-03-01")).toEqual({ netValue: 100_000, annualNetPassiveIncome: 1000 });
    expect(ownerResults(removed, "p1", "2025-03-01")).toEqual({ netValue: 100_000, annualNetPassiveIncome: 1000 });
  });

  it("shares the reduction between the owners of a support held 50/50", () => {
    const owners = [owner("p1", "Paula"), owner("p2", "Sam")];
    const support = { ...createSupport("EUR"), id: "s1", ownerships: [{ ownerId: "p1", percentage: 50 }, { ownerId: "p2", percentage: 50 }] };
    const held = savings("held", 1000, { supportId: "s1" });
    const own = savings("own", 500);
    const document = recordDays([["2025-03-01", documentWith({ owners, supports: [support], savingsAccountAssets: [held, own] })]]);
    expect(ownerResults(document, "p1", "2025-03-01")?.netValue).toBe(1000);
    expect(ownerResults(document, "p2", "2025-03-01")?.netValue).toBe(500);
    expect(ownersAffectedByElementRemoval(document, "savingsAccountAssets", "held")).toEqual(["Paula (p1)", "Sam (p2)"]);
    expect(ownersAffectedByElementRemoval(document, "savingsAccountAssets", "own")).toEqual(["Paula (p1)"]);
    const removed = removeJournalElement(document, "savingsAccountAssets", "held", true);
    expect(ownerResults(removed, "p1", "2025-03-01")).toEqual({ netValue: 500, annualNetPassiveIncome: 0 });
    expect(ownerResults(removed, "p2", "2025-03-01")).toEqual({ netValue: 0, annualNetPassiveIncome: 0 });
  });
});

describe("days whose totals cannot be reconciled", () => {
  const element = (initial: Record<string, unknown>, results: Record<string, Record<string, unknown>>): JournalElement => ({
    initial,
    changes: {},
    results,
  });

  function handWritten(portfolioNet: number): VoreviDocument {
    const journal = parsePropertyJournal(
      JSON.parse(
        JSON.stringify(
          journalOf({
            portfolio: { portfolio: element({ primaryCurrency: "EUR", primaryOwnerId: "p1" }, { "2025-03-01": { netValue: portfolioNet, annualNetPassiveIncome: 0 } }) },
            owners: {
              p1: element({ name: "Paula" }, { "2025-03-01": { netValue: 100, annualNetPassiveIncome: 0 } }),
              p2: element({ name: "Sam" }, { "2025-03-01": { netValue: 50, annualNetPassiveIncome: 0 } }),
            },
            // Held on a support the journal does not know: its owners cannot be told.
            cryptoAssets: { c1: element({ supportId: "unknown" }, { "2025-03-01": { netValue: 100, annualNetPassiveIncome: 0 } }) },
            securitiesAssets: { s1: element({ supportId: "" }, { "2025-03-01": { netValue: 50, annualNetPassiveIncome: 0 } }) },
          }),
        ),
      ),
    );
    return documentWith({ owners: [owner("p1", "Paula")], propertyJournal: journal });
  }

  it("adjusts a consistent total and removes the owners' values it cannot attribute", () => {
    const document = handWritten(150);
    expect(ownersAffectedByElementRemoval(document, "cryptoAssets", "c1")).toEqual(["Paula (p1)", "p2"]);
    const removed = removeJournalElement(document, "cryptoAssets", "c1", true);
    expect(portfolioResults(removed, "2025-03-01")).toEqual({ netValue: 50, annualNetPassiveIncome: 0 });
    expect(ownerResults(removed, "p1", "2025-03-01")).toEqual({ annualNetPassiveIncome: 0 });
    expect(ownerResults(removed, "p2", "2025-03-01")).toEqual({ annualNetPassiveIncome: 0 });
    expect(removed.history[0].totalValue).toBe(50);
  });

  it("removes a total that differs from the sum of its parts by more than rounding", () => {
    const removed = removeJournalElement(handWritten(999), "cryptoAssets", "c1", true);
    expect(portfolioResults(removed, "2025-03-01")).toEqual({ annualNetPassiveIncome: 0 });
    expect(removed.history[0].availability).toBe("available");
    expect(removed.history[0].totalValue).toBeNaN();
  });
});

describe("elements without results", () => {
  it.each([
    ["an owner", "owners", "p2"],
    ["a support", "supports", "s1"],
    ["a depositary", "depositaries", "d1"],
  ] as const)("removes %s without confirmation and leaves the totals alone", (_label, category, id) => {
    const owners = [owner("p1", "Paula"), owner("p2", "Sam")];
    const depositary = { ...createDepositary(), id: "d1", name: "Bank" };
    const support = { ...createSupport("EUR"), id: "s1", depositaryId: "d1" };
    const document = recordDays([
      ["2025-03-01", documentWith({ owners, depositaries: [depositary], supports: [support], savingsAccountAssets: [savings("a", 10)] })],
      ["2025-03-02", documentWith({ savingsAccountAssets: [savings("a", 10)] })],
    ]);
    expect(document.propertyJournal?.files[category].elements).toHaveProperty(id);
    const removed = removeJournalElement(document, category, id, false);
    expect(removed.propertyJournal?.files[category].elements).not.toHaveProperty(id);
    for (const kept of ["portfolio", "owners", "savingsAccountAssets"] as const) {
      if (kept !== category) expect(removed.propertyJournal?.files[kept]).toBe(document.propertyJournal?.files[kept]);
    }
  });

  it("leaves a document without journal or without that element as it is", () => {
    const document = deepFreeze(documentWith());
    expect(removeJournalElement(document, "cryptoAssets", "x", true)).toBe(document);
    expect(journalDates(document)).toEqual([]);
  });
});

describe("owners named before a removal", () => {
  it("labels each owner by name and id, or by id when the owner is gone, without repeats across supports", () => {
    const owners = [owner("7c1", "Paula"), owner("p2", "Sam")];
    const support = { ...createSupport("EUR"), id: "s1", ownerships: [{ ownerId: "7c1", percentage: 100 }] };
    const on1 = savings("x", 10, { supportId: "s1" });
    const on2 = savings("y", 20, { supportId: "s1" });
    const document = recordDays([
      ["2025-03-01", documentWith({ owners, primaryOwnerId: "p2", supports: [support], savingsAccountAssets: [on1, on2] })],
    ]);
    expect(ownersAffectedBySupportRemoval(document, ["s1"])).toEqual(["Paula (7c1)"]);
    const withoutPaula = { ...document, owners: [owner("p2", "Sam")] };
    expect(ownersAffectedBySupportRemoval(withoutPaula, ["s1"])).toEqual(["7c1"]);
    expect(ownersAffectedBySupportRemoval(document, ["other"])).toEqual([]);
  });
});

describe("legacy history without a journal", () => {
  it("drops the item from every point and recomputes the totals", () => {
    const document = deepFreeze(
      documentWith({
        history: [
          {
            date: "2024-01-01",
            totalValue: 130,
            passiveIncomeAnnualNet: 0,
            assets: [
              { id: "a", family: "crypto", value: 100 },
              { id: "a", family: "savings", value: 50 },
            ],
            liabilities: [{ id: "l", family: "personal_loans", value: 20 }],
            owners: [],
          },
        ],
      }),
    );
    const withoutAsset = removeAssetFromHistory(document, "crypto", "a");
    expect(withoutAsset.history[0].assets).toEqual([{ id: "a", family: "savings", value: 50 }]);
    expect(withoutAsset.history[0].totalValue).toBe(30);
    expect(removeLiabilityFromHistory(document, "personal_loans", "l").history[0].totalValue).toBe(150);
    expect(() => removeAssetFromHistory(document, "personal_loans", "l")).toThrow("Unknown asset family: personal_loans");
  });
});
