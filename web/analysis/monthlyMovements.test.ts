import { describe, expect, it } from "vitest";
import { recordDocumentInJournal } from "../document/journalDocument";
import { on } from "../document/journalFixtures";
import type { VoreviDocument } from "../document";
import { computeMonthlyMovements } from "./monthlyMovements";
import { depositary, document, savings, security, support } from "./testFixtures";

/** Records the document's successive states in its journal, each on its own day. */
function journalled(states: readonly [string, VoreviDocument][]): VoreviDocument {
  let current: VoreviDocument | undefined;
  for (const [date, state] of states) {
    current = recordDocumentInJournal(current === undefined ? state : { ...state, propertyJournal: current.propertyJournal }, on(date));
  }
  return current as VoreviDocument;
}

const organisation = {
  depositaries: [depositary("d1", { name: "Bank" })],
  supports: [support("s1", { name: "Broker", depositaryId: "d1", currency: "EUR" })],
};

describe("computeMonthlyMovements", () => {
  it("shows a quantity bought in the month with its value at the month-end price, and no totals", () => {
    const before = document({ ...organisation, securitiesAssets: [security("t1", 10, 100, { supportId: "s1", name: "Fund" })] });
    const doc = journalled([
      ["2026-02-20", before],
      ["2026-03-31", { ...before, securitiesAssets: [security("t1", 15, 120, { supportId: "s1", name: "Fund" })] }],
    ]);
    const result = computeMonthlyMovements(doc, "2026-03", on("2026-04-10"));
    expect(result.depositaries).toHaveLength(1);
    const asset = result.depositaries[0]?.supports[0]?.assets[0];
    expect(asset).toEqual({ id: "t1", name: "Fund", family: "securities", quantity: { before: 10, after: 15, difference: 5, unit: "titles", valueInPrimaryCurrency: 600 } });
    // Quantity movements do not enter the totals.
    expect(result.totals).toEqual({ deposits: 0, withdrawals: 0, net: 0, currency: "EUR", complete: true });
  });

  it("shows no quantity movement for a position bought during the month", () => {
    const empty = document({ ...organisation });
    const doc = journalled([
      ["2026-02-20", empty],
      ["2026-03-05", { ...empty, securitiesAssets: [security("t1", 15, 120, { supportId: "s1" })] }],
    ]);
    expect(computeMonthlyMovements(doc, "2026-03", on("2026-04-10")).depositaries).toEqual([]);
  });

  it("counts a manual account's deposit and withdrawal increases as contributions and outflows", () => {
    const account = (deposit: number, withdrawal: number) =>
      savings("a1", 1_000, { supportId: "s1", name: "Livret", performanceTrackingMode: "manual", depositAmount: deposit, withdrawalAmount: withdrawal });
    const base = document({ ...organisation, savingsAccountAssets: [account(500, 0)] });
    const doc = journalled([
      ["2026-02-20", base],
      ["2026-03-10", { ...base, savingsAccountAssets: [account(800, 0)] }],
      ["2026-03-20", { ...base, savingsAccountAssets: [account(800, 50)] }],
      // A deposit corrected downwards records nothing for that date.
      ["2026-03-25", { ...base, savingsAccountAssets: [account(700, 50)] }],
    ]);
    const result = computeMonthlyMovements(doc, "2026-03", on("2026-04-10"));
    expect(result.totals).toEqual({ deposits: 300, withdrawals: 50, net: 250, currency: "EUR", complete: true });
    const bank = result.depositaries[0];
    expect(bank?.flowSummary).toEqual({ deposits: 300, withdrawals: 50, net: 250, currency: "EUR" });
    expect(bank?.supports[0]?.assets[0]?.flows).toEqual({ deposits: 300, withdrawals: 50, currency: "EUR" });
    expect(bank?.supports[0]?.flows).toEqual({ deposits: 300, withdrawals: 50, currency: "EUR" });
  });

  it.each([
    ["after the month", "2026-04-10", 320],
    ["on its 20th", "2026-03-20", 250],
  ])("counts the changes of the month's first to last day only, up to today, today being %s", (_when, today, deposits) => {
    const account = (deposit: number) => savings("a1", 1_000, { supportId: "s1", name: "Livret", performanceTrackingMode: "manual", depositAmount: deposit });
    const base = document({ ...organisation, savingsAccountAssets: [account(500)] });
    const doc = journalled(
      ([["2026-02-20", 500], ["2026-02-28", 600], ["2026-03-01", 800], ["2026-03-15", 850], ["2026-03-25", 920], ["2026-04-01", 1_920]] as const).map(
        ([date, deposit]) => [date, { ...base, savingsAccountAssets: [account(deposit)] }] as [string, VoreviDocument],
      ),
    );
    expect(computeMonthlyMovements(doc, "2026-03", on(today)).totals).toEqual({ deposits, withdrawals: 0, net: deposits, currency: "EUR", complete: true });
  });

  it("gives an empty result for a future month, a malformed month or a document without journal", () => {
    const doc = journalled([["2026-02-20", document({ ...organisation })]]);
    const empty = { depositaries: [], totals: { deposits: 0, withdrawals: 0, net: 0, currency: "EUR", complete: true }, reconciliationIncomplete: false };
    expect(computeMonthlyMovements(doc, "2026-05", on("2026-04-10"))).toEqual(empty);
    expect(computeMonthlyMovements(doc, "2026-13", on("2026-04-10"))).toEqual(empty);
    expect(computeMonthlyMovements(document(), "2026-03", on("2026-04-10"))).toEqual(empty);
  });
});
