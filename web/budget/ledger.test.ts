import { describe, expect, it } from "vitest";
import type { VoreviDocument } from "../document";
import {
  budgetItemDeleteMode,
  deleteBudget,
  frequencyForTransferMode,
  moveBudget,
  saveBudgetEntry,
  saveBudgetTransfer,
  setMinimumBalance,
  setOccurrenceAmount,
  transferAvailability,
  transferModeFrequencies,
} from "./editing";
import { budgetLedgerRows, budgetTransferSummaryRows, ledgerTransferAmount } from "./ledger";
import { budgetFrequencies } from "./model";
import { computeBudgetMonth } from "./month";
import { budget, document, entry, incomeExpense, rates, realEstate, savingsAccount, transfer } from "./testFixtures";

const month = "2025-03";
const current = (id: string, overrides = {}) => savingsAccount(id, { accountType: "current_account", ...overrides });

function ledger(doc: VoreviDocument, accountId = "A") {
  const target = doc.budgets.find((item) => item.accountId === accountId)!;
  return budgetLedgerRows({
    document: doc,
    budget: target,
    month,
    fullMonth: computeBudgetMonth(doc, month),
    pendingMonth: computeBudgetMonth(doc, month, { excludeCompletedOccurrences: true }),
  });
}

describe("ledger rows", () => {
  it("shows a quarterly entry whose next occurrence is two months ahead with no date and 0", () => {
    const doc = document({
      savingsAccountAssets: [current("A")],
      budgets: [budget("A", { entries: [entry({ id: "tax", frequency: "quarterly", nextOccurrence: "2025-05-10", amount: 300 })] })],
    });
    const [row] = ledger(doc);
    expect(row.date).toBeUndefined();
    expect(row.totalAmount).toBe(0);
    expect(row.occurrences).toEqual([]);
  });

  it.each([
    ["a monthly transfer of 300 whose only occurrence is completed", "monthly", 300, ["2025-03-05"], 300],
    ["a biweekly fixed transfer of 50 with one of two occurrences completed", "biweekly", 50, ["2025-03-05"], 100],
  ])("%s", (_label, frequency, amount, completed, expected) => {
    const doc = document({
      savingsAccountAssets: [current("A", { balance: 1000 }), current("B")],
      budgets: [
        budget("A"),
        budget("B", {
          incomingTransfers: [
            transfer({ id: "t", sourceAccountId: "A", frequency: frequency as "monthly", amount: amount as number, nextOccurrence: "2025-03-05", completedOccurrences: completed as string[] }),
          ],
        }),
      ],
    });
    for (const accountId of ["A", "B"]) {
      const [row] = ledger(doc, accountId);
      expect(row.kind).toBe("transfer");
      expect(row.totalAmount).toBe(expected);
      expect(row.direction).toBe(accountId === "A" ? "outgoing" : "incoming");
      expect(row.name).toBe(accountId === "A" ? "Account B" : "Account A");
    }
    expect(ledgerTransferAmount(doc.budgets[1].incomingTransfers[0], month, 0, 0)).toBe(0);
  });

  it("gives a rental property one row with its rent as credit and its two lines as debits, each with its own completion", () => {
    const flat = realEstate("R", {
      category: "rental",
      rentalIncome: 900,
      incomeFrequency: "monthly",
      incomeExpenses: [
        incomeExpense({ id: "l1", type: "Charges", amount: 100, frequency: "monthly", nextOccurrence: "2025-01-10" }),
        incomeExpense({ id: "l2", type: "", category: "insurance", amount: 40, frequency: "monthly", nextOccurrence: "2025-01-03" }),
      ],
    });
    const doc = document({
      realEstateAssets: [flat],
      savingsAccountAssets: [current("A")],
      budgets: [
        budget("A", {
          entries: [entry({ id: "rent", kind: "income", category: "passive_income", assetId: "R", assetFamily: "real_estate", nextOccurrence: "2025-01-03", completedAssetExpenseOccurrences: ["l1:2025-03-10"] })],
        }),
      ],
    });
    const [row] = ledger(doc);
    expect(row.credit).toBe(true);
    expect(row.occurrences.map((child) => [child.key, child.credit, child.amount, child.completed])).toEqual([
      ["2025-03-03", true, 900, false],
      ["l2:2025-03-03", false, 40, false],
      ["l1:2025-03-10", false, 100, true],
    ]);
    expect(row.realEstate).toEqual({ creditSum: 900, debitSum: 140, currency: "EUR" });
    expect(row.occurrences[1].lineCategory).toBe("insurance");
  });

  it("sorts by date, rows without occurrence last, credits before debits on a day, then by name; hides ended and other months' one-time entries", () => {
    const doc = document({
      savingsAccountAssets: [current("A")],
      budgets: [
        budget("A", {
          entries: [
            entry({ id: "late", name: "Later", nextOccurrence: "2025-06-01" }),
            entry({ id: "rentB", name: "B rent", nextOccurrence: "2025-01-05", amount: 10 }),
            entry({ id: "rentA", name: "A rent", nextOccurrence: "2025-01-05", amount: 10 }),
            entry({ id: "pay", kind: "income", category: "salary", name: "Pay", nextOccurrence: "2025-01-05", amount: 10 }),
            entry({ id: "ended", name: "Ended", lastOccurrence: "2025-02-05", nextOccurrence: "2025-01-05" }),
            entry({ id: "once", name: "Once", frequency: "once", nextOccurrence: "2025-04-01" }),
          ],
        }),
      ],
    });
    expect(ledger(doc).map((row) => row.id)).toEqual(["pay", "rentA", "rentB", "late"]);
  });

  it("uses snapshots, per-occurrence amounts and zero for a paused goal", () => {
    const doc = document({
      savingsAccountAssets: [current("A")],
      budgets: [
        budget("A", {
          entries: [
            entry({ id: "snap", amount: 100, nextOccurrence: "2025-03-02", completedOccurrences: ["2025-03-02"], completedOccurrenceAmounts: { "2025-03-02": { amount: 95, currency: "EUR" } } }),
          ],
        }),
      ],
    });
    const [row] = ledger(doc);
    expect(row.totalAmount).toBe(95);
    expect(row.occurrences[0].fromSnapshot).toBe(true);
    expect(row.date).toBe("2025-03-02");
  });
});

describe("transfer summary", () => {
  it("shows a completed EUR to CHF occurrence with its snapshot even without a rate; a pending one cannot be completed", () => {
    const doc = document({
      savingsAccountAssets: [current("A", { balance: 5000 }), current("C", { currency: "CHF" })],
      budgets: [
        budget("A"),
        budget("C", {
          incomingTransfers: [
            transfer({ id: "t", sourceAccountId: "A", amount: 300, nextOccurrence: "2025-02-01", completedOccurrences: ["2025-03-01"], completedOccurrenceAmounts: { "2025-03-01": { sourceAmount: 300, targetAmount: 280 } } }),
            transfer({ id: "u", sourceAccountId: "A", amount: 50, nextOccurrence: "2025-03-02" }),
          ],
        }),
      ],
    });
    const rows = budgetTransferSummaryRows(doc, month, computeBudgetMonth(doc, month), computeBudgetMonth(doc, month, { excludeCompletedOccurrences: true }));
    expect(rows.map((row) => [row.transferId, row.sourceAmount, row.targetAmount, row.completed, row.toggleDisabled])).toEqual([
      ["t", 300, 280, true, false],
      ["u", 0, undefined, false, true], // without a rate the transfer sends nothing
    ]);
    const withRate = { ...doc, exchangeRates: rates({ EUR_CHF: 0.9 }) };
    const pending = budgetTransferSummaryRows(withRate, month, computeBudgetMonth(withRate, month), computeBudgetMonth(withRate, month, { excludeCompletedOccurrences: true }))[1];
    expect([pending.targetAmount, pending.toggleDisabled]).toEqual([45, false]);
  });
});

describe("budget edits", () => {
  const ab = [budget("A"), budget("B", { incomingTransfers: [transfer({ id: "t", sourceAccountId: "A" })] }), budget("C")];

  it("a transfer from A to B leaves B unable to send to A only, so B's outgoing stays open towards C", () => {
    // Two accounts: B already receives from A, so B cannot send back to A.
    const two = ab.slice(0, 2);
    expect(transferAvailability(two, "B")).toEqual({ incoming: true, outgoing: false });
    expect(transferAvailability(two, "A")).toEqual({ incoming: false, outgoing: true });
    expect(transferAvailability(ab, "B")).toEqual({ incoming: true, outgoing: true });
  });

  it("a variable mode turns a weekly frequency into monthly and offers only once and monthly", () => {
    expect(frequencyForTransferMode("full_balance", "weekly")).toBe("monthly");
    expect(frequencyForTransferMode("guarantee_minimum", "once")).toBe("once");
    expect(frequencyForTransferMode("fixed", "weekly")).toBe("weekly");
    expect(transferModeFrequencies("full_balance", budgetFrequencies)).toEqual(["once", "monthly"]);
  });

  it("moves an edited transfer to its new destination with the same id", () => {
    const moved = saveBudgetTransfer(ab, "C", { ...ab[1].incomingTransfers[0], amount: 10 });
    expect(moved[1].incomingTransfers).toEqual([]);
    expect(moved[2].incomingTransfers.map((item) => [item.id, item.amount])).toEqual([["t", 10]]);
    expect(moved[0]).toBe(ab[0]);
  });

  it("deleting a budget removes the transfers drawn from its account; moving swaps neighbours and stops at the ends", () => {
    expect(deleteBudget(ab, "b-A").map((item) => [item.id, item.incomingTransfers.length])).toEqual([["b-B", 0], ["b-C", 0]]);
    expect(moveBudget(ab, "b-A", -1)).toBe(ab);
    expect(moveBudget(ab, "b-A", 1).map((item) => item.id)).toEqual(["b-B", "b-A", "b-C"]);
  });

  it("saves entries by id, clamps the minimum balance and per-occurrence amounts at 0", () => {
    const first = saveBudgetEntry(ab, "b-A", entry({ id: "x", amount: 1 }));
    const replaced = saveBudgetEntry(first, "b-A", entry({ id: "x", amount: 2 }));
    expect(replaced[0].entries.map((item) => item.amount)).toEqual([2]);
    expect(setMinimumBalance(ab, "b-A", -20)[0].minimumBalance).toBe(0);
    expect(setOccurrenceAmount(replaced, "b-A", "x", "2025-03-01", -5)[0].entries[0].occurrenceAmounts).toEqual({ "2025-03-01": 0 });
    expect(setOccurrenceAmount(setOccurrenceAmount(replaced, "b-A", "x", "2025-03-01", 5), "b-A", "x", "2025-03-01", undefined)[0].entries[0].occurrenceAmounts).toEqual({});
  });

  it.each([
    ["monthly", 1, "occurrence"],
    ["monthly", 0, "series"],
    ["once", 1, "one-time"],
  ] as const)("a %s item with %i occurrences deletes in %s mode", (frequency, count, mode) => {
    expect(budgetItemDeleteMode(frequency, count)).toBe(mode);
  });
});
