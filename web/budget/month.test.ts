import { describe, expect, it } from "vitest";
import type { Budget, VoreviDocument } from "../document";
import { backfillCompletedOccurrenceAmounts, budgetAccountMonthOf, computeBudgetMonth, entryOccurrenceSnapshot, transferOccurrenceSnapshot } from "./month";
import type { BudgetMonth } from "./month";
import { budget, document, entry, rates, savingsAccount, transfer } from "./testFixtures";

function account(result: BudgetMonth, accountId: string) {
  const found = budgetAccountMonthOf(result, accountId);
  if (found === undefined) throw new Error(`no account ${accountId}`);
  return found;
}

const salary = (amount: number, overrides = {}) =>
  entry({ id: "salary", kind: "income", category: "salary", amount, nextOccurrence: "2025-01-25", ...overrides });
const spending = (id: string, amount: number, overrides = {}) =>
  entry({ id, kind: "expense", category: "food", amount, nextOccurrence: "2025-01-05", ...overrides });

function twoAccounts(budgets: Budget[], extra: Partial<VoreviDocument> = {}): VoreviDocument {
  return document({
    savingsAccountAssets: [
      savingsAccount("A", { balance: 500 }),
      savingsAccount("B", { balance: 100 }),
      savingsAccount("C", { balance: 0 }),
    ],
    budgets,
    ...extra,
  });
}

describe("computeBudgetMonth: entries", () => {
  it("counts a quarterly expense without a rate only in the months it falls, and in every active month's average", () => {
    const doc = document({
      savingsAccountAssets: [savingsAccount("A")],
      budgets: [
        budget("A", {
          entries: [
            salary(2000),
            spending("insurance", 300, { category: "insurance", currency: "USD", frequency: "quarterly", nextOccurrence: "2025-01-10" }),
          ],
        }),
      ],
    });
    const quiet = account(computeBudgetMonth(doc, "2025-02"), "A");
    expect(quiet.month).toMatchObject({ externalIncome: 2000, expenses: 0, partial: false, missingCurrencies: [] });
    expect(quiet.monthlyAverage).toMatchObject({ externalIncome: 2000, expenses: 0, partial: true, missingCurrencies: ["USD"] });

    const busy = computeBudgetMonth(doc, "2025-04");
    expect(account(busy, "A").month).toMatchObject({ externalIncome: 2000, expenses: 0, partial: true, missingCurrencies: ["USD"] });
    expect(busy.global.month).toMatchObject({ externalIncome: 2000, expenses: 0, balance: 2000, partial: true, missingCurrencies: ["USD"] });
  });

  it("an expense of 0 in a currency without a rate does not make the totals partial", () => {
    const doc = document({
      savingsAccountAssets: [savingsAccount("A")],
      budgets: [budget("A", { entries: [spending("zero", 0, { currency: "JPY" })] })],
    });
    const result = computeBudgetMonth(doc, "2025-03");
    expect(account(result, "A").month.partial).toBe(false);
    expect(result.global.monthlyAverage.partial).toBe(false);
  });

  it("counts a completed occurrence with its snapshot, or not at all when completed ones are excluded", () => {
    const doc = document({
      savingsAccountAssets: [savingsAccount("A")],
      budgets: [
        budget("A", {
          entries: [
            spending("rent", 100, {
              nextOccurrence: "2025-01-05",
              completedOccurrences: ["2025-03-05"],
              completedOccurrenceAmounts: { "2025-03-05": { amount: 95, currency: "EUR" } },
            }),
          ],
        }),
      ],
    });
    expect(account(computeBudgetMonth(doc, "2025-03"), "A").month.expenses).toBe(95);
    expect(account(computeBudgetMonth(doc, "2025-03"), "A").monthlyAverage.expenses).toBe(100);
    expect(account(computeBudgetMonth(doc, "2025-03", { excludeCompletedOccurrences: true }), "A").month.expenses).toBe(0);
  });

  it("weekly groceries of 100 in a month with five Mondays: 500 in the month, 434.81 on average", () => {
    const doc = document({
      savingsAccountAssets: [savingsAccount("A")],
      budgets: [budget("A", { entries: [spending("groceries", 100, { frequency: "weekly", nextOccurrence: "2025-01-06" })] })],
    });
    const result = account(computeBudgetMonth(doc, "2025-03"), "A");
    expect(result.month.expenses).toBe(500);
    expect(result.monthlyAverage.expenses).toBe(434.81);
  });

  it.each([
    [[0.1, 0.2], 0.3],
    [[1.005], 1.01],
  ])("rounds the sum of %o to %s", (amounts, expected) => {
    const doc = document({
      savingsAccountAssets: [savingsAccount("A")],
      budgets: [budget("A", { entries: amounts.map((amount, index) => spending(`x${index}`, amount)) })],
    });
    const result = computeBudgetMonth(doc, "2025-03");
    expect(account(result, "A").month.expenses).toBe(expected);
    expect(result.global.month.expenses).toBe(expected);
  });

  it("uses a per-occurrence amount only while overrides are allowed", () => {
    const withOverride = (allow: boolean) =>
      document({
        savingsAccountAssets: [savingsAccount("A")],
        budgets: [budget("A", { entries: [spending("invest", 200, { allowMonthlyInvestmentOverride: allow, occurrenceAmounts: { "2025-03-05": 350 } })] })],
      });
    expect(account(computeBudgetMonth(withOverride(true), "2025-03"), "A").month.expenses).toBe(350);
    expect(account(computeBudgetMonth(withOverride(false), "2025-03"), "A").month.expenses).toBe(200);
  });

  it("leaves out budgets of missing accounts and converts into the account and primary currencies", () => {
    const doc = document({
      exchangeRates: rates({ EUR_CHF: 0.9 }),
      savingsAccountAssets: [savingsAccount("A", { currency: "CHF" })],
      budgets: [budget("ghost", { entries: [salary(1)] }), budget("A", { entries: [salary(1000, { currency: "EUR" })] })],
    });
    const result = computeBudgetMonth(doc, "2025-03");
    expect(result.accounts.map((item) => item.accountId)).toEqual(["A"]);
    expect(account(result, "A")).toMatchObject({ currency: "CHF", month: { externalIncome: 900 } });
    expect(result.global).toMatchObject({ currency: "EUR", month: { externalIncome: 1000 } });
  });
});

describe("computeBudgetMonth: transfers", () => {
  it("full_balance sends the surplus above the sender's minimum", () => {
    const doc = twoAccounts([
      budget("A", { minimumBalance: 200, entries: [salary(2000), spending("living", 1500)] }),
      budget("B", { incomingTransfers: [transfer({ id: "t", sourceAccountId: "A", mode: "full_balance" })] }),
    ]);
    const result = computeBudgetMonth(doc, "2025-03");
    expect(account(result, "A").month).toMatchObject({ transferOut: 800, balance: -300 });
    expect(account(result, "B").month).toMatchObject({ transferIn: 800, balance: 800 });
    expect(account(result, "A").transferAmounts.get("t")).toBe(800);
    // Transfers between budgeted accounts cancel out in the household's totals.
    expect(result.global.month).toMatchObject({ externalIncome: 2000, expenses: 1500, balance: 500 });
  });

  it("guarantee_minimum covers the receiver's shortfall even below the sender's own minimum", () => {
    const doc = twoAccounts([
      budget("A", { minimumBalance: 10000 }),
      budget("B", {
        minimumBalance: 1000,
        entries: [spending("living", 300)],
        incomingTransfers: [transfer({ id: "t", sourceAccountId: "A", mode: "guarantee_minimum" })],
      }),
    ]);
    expect(account(computeBudgetMonth(doc, "2025-03"), "A").month.transferOut).toBe(1200);
  });

  it("repeats the passes until a full_balance edge sees a later fixed edge of the same sender", () => {
    const doc = twoAccounts([
      budget("A", { entries: [salary(2000)] }),
      budget("B", { incomingTransfers: [transfer({ id: "full", sourceAccountId: "A", mode: "full_balance" })] }),
      budget("C", { incomingTransfers: [transfer({ id: "fixed", sourceAccountId: "A", mode: "fixed", amount: 100 })] }),
    ]);
    const result = computeBudgetMonth(doc, "2025-03");
    expect(account(result, "C").month.transferIn).toBe(100);
    expect(account(result, "B").month.transferIn).toBe(2400);
    expect(account(result, "A").month.transferOut).toBe(2500);
  });

  it("counts a completed fixed transfer with its snapshot on both sides, or not at all when excluded", () => {
    const doc = twoAccounts([
      budget("A"),
      budget("B", {
        incomingTransfers: [
          transfer({
            id: "t",
            sourceAccountId: "A",
            amount: 50,
            nextOccurrence: "2025-01-10",
            completedOccurrences: ["2025-03-10"],
            completedOccurrenceAmounts: { "2025-03-10": { sourceAmount: 48, targetAmount: 45 } },
          }),
        ],
      }),
    ]);
    const full = computeBudgetMonth(doc, "2025-03");
    expect(account(full, "A").month.transferOut).toBe(48);
    expect(account(full, "B").month.transferIn).toBe(45);
    const pending = computeBudgetMonth(doc, "2025-03", { excludeCompletedOccurrences: true });
    expect(account(pending, "A").month.transferOut).toBe(0);
    expect(account(pending, "B").month.transferIn).toBe(0);
  });

  it.each([
    ["full_balance", "once"],
    ["fixed", "once"],
  ])("a %s transfer with frequency %s adds nothing to the monthly average", (mode, frequency) => {
    const doc = twoAccounts([
      budget("A", { entries: [salary(2000)] }),
      budget("B", {
        incomingTransfers: [transfer({ id: "t", sourceAccountId: "A", mode: mode as "fixed", frequency: frequency as "once", amount: 300, nextOccurrence: "2025-03-10" })],
      }),
    ]);
    const result = computeBudgetMonth(doc, "2025-03");
    expect(account(result, "B").monthlyAverage.transferIn).toBe(0);
    expect(account(result, "B").month.transferIn).toBeGreaterThan(0);
  });

  it("a transfer from an account without a budget contributes nothing", () => {
    const doc = twoAccounts([
      budget("B", { incomingTransfers: [transfer({ id: "t", sourceAccountId: "C", amount: 300 })] }),
    ]);
    const result = computeBudgetMonth(doc, "2025-03");
    expect(result.hasTransferCycle).toBe(false);
    expect(account(result, "B").month.transferIn).toBe(0);
  });

  it("a cycle suppresses every transfer of the month, including unrelated ones", () => {
    const doc = twoAccounts([
      budget("A", { entries: [salary(2000)], incomingTransfers: [transfer({ id: "ba", sourceAccountId: "B", amount: 10 })] }),
      budget("B", { incomingTransfers: [transfer({ id: "ab", sourceAccountId: "A", amount: 10 })] }),
      budget("C", { incomingTransfers: [transfer({ id: "ac", sourceAccountId: "A", amount: 10 })] }),
    ]);
    const result = computeBudgetMonth(doc, "2025-03");
    expect(result.hasTransferCycle).toBe(true);
    for (const item of result.accounts) {
      expect(item.month).toMatchObject({ transferIn: 0, transferOut: 0 });
      expect(item.transferAmounts.size).toBe(0);
    }
  });

  it("lists both currencies when a transfer's amount cannot be converted", () => {
    const doc = document({
      savingsAccountAssets: [savingsAccount("A", { balance: 1000 }), savingsAccount("B", { currency: "CHF" })],
      budgets: [budget("A"), budget("B", { incomingTransfers: [transfer({ id: "t", sourceAccountId: "A", amount: 100 })] })],
    });
    const result = computeBudgetMonth(doc, "2025-03");
    expect(account(result, "A").month).toMatchObject({ transferOut: 0, missingCurrencies: ["CHF"] });
    expect(account(result, "B").month).toMatchObject({ transferIn: 0, missingCurrencies: ["EUR"] });
  });

  it("leaves a shortfall it cannot convert uncovered and lists the sender's currency on the receiver only", () => {
    const doc = document({
      savingsAccountAssets: [savingsAccount("A", { balance: 5000 }), savingsAccount("B", { currency: "CHF", balance: 100 })],
      budgets: [budget("A"), budget("B", { minimumBalance: 1000, incomingTransfers: [transfer({ id: "t", sourceAccountId: "A", mode: "guarantee_minimum" })] })],
    });
    const result = computeBudgetMonth(doc, "2025-03");
    expect(account(result, "A").month).toMatchObject({ transferOut: 0, partial: false, missingCurrencies: [] });
    expect(account(result, "B").month).toMatchObject({ transferIn: 0, partial: true, missingCurrencies: ["EUR"] });
    // Once the receiver holds its minimum there is no shortfall, so nothing is missing.
    const covered = { ...doc, savingsAccountAssets: [doc.savingsAccountAssets[0], { ...doc.savingsAccountAssets[1], balance: 1000 }] };
    expect(account(computeBudgetMonth(covered, "2025-03"), "B").month.missingCurrencies).toEqual([]);
  });
});

describe("completion snapshots", () => {
  it("snapshots an entry's occurrence with its current amount", () => {
    const doc = document({
      savingsAccountAssets: [savingsAccount("A")],
      budgets: [budget("A", { entries: [spending("rent", 800)] })],
    });
    expect(entryOccurrenceSnapshot(doc, "b-A", "rent", "2025-03-05")).toEqual({ amount: 800, currency: "EUR" });
    expect(entryOccurrenceSnapshot(doc, "b-A", "nope", "2025-03-05")).toBeUndefined();
  });

  it("snapshots a transfer's occurrence as the pending month's amounts shared by its pending occurrences", () => {
    const doc = document({
      exchangeRates: rates({ EUR_CHF: 0.9 }),
      savingsAccountAssets: [savingsAccount("A", { balance: 1000 }), savingsAccount("B", { currency: "CHF" })],
      budgets: [budget("A"), budget("B", { incomingTransfers: [transfer({ id: "t", sourceAccountId: "A", amount: 100, frequency: "biweekly", nextOccurrence: "2025-03-03" })] })],
    });
    expect(transferOccurrenceSnapshot(doc, "b-B", "t", "2025-03-17")).toEqual({ sourceAmount: 100, targetAmount: 90 });
  });
});

describe("backfillCompletedOccurrenceAmounts", () => {
  it("returns the same document when every completed occurrence has a snapshot", () => {
    const doc = document({
      savingsAccountAssets: [savingsAccount("A")],
      budgets: [budget("A", { entries: [spending("rent", 800, { completedOccurrences: ["2025-03-05"], completedOccurrenceAmounts: { "2025-03-05": { amount: 1, currency: "EUR" } } })] })],
    });
    expect(backfillCompletedOccurrenceAmounts(doc)).toBe(doc);
  });

  it("fills entry snapshots, expense-line snapshots of lost lines, and transfer snapshots from the month", () => {
    const doc = document({
      exchangeRates: rates({ EUR_CHF: 0.9 }),
      savingsAccountAssets: [savingsAccount("A", { balance: 1000 }), savingsAccount("B", { currency: "CHF" })],
      budgets: [
        budget("A", {
          entries: [
            spending("rent", 800, { completedOccurrences: ["2025-03-05"] }),
            spending("other", 20, { completedOccurrences: ["2025-03-05"], completedOccurrenceAmounts: { "2025-03-05": { amount: 19, currency: "EUR" } } }),
          ],
        }),
        budget("B", {
          entries: [spending("lost-line", 12, { currency: "CHF", completedAssetExpenseOccurrences: ["gone:2025-03-07"] })],
          incomingTransfers: [transfer({ id: "t", sourceAccountId: "A", mode: "full_balance", nextOccurrence: "2025-01-10", completedOccurrences: ["2025-03-10"] })],
        }),
      ],
    });
    const result = backfillCompletedOccurrenceAmounts(doc);
    expect(result).not.toBe(doc);
    const [a, b] = result.budgets;
    expect(a.entries[0].completedOccurrenceAmounts["2025-03-05"]).toEqual({ amount: 800, currency: "EUR" });
    expect(a.entries[1]).toBe(doc.budgets[0].entries[1]);
    expect(b.entries[0].completedOccurrenceAmounts["gone:2025-03-07"]).toEqual({ amount: 12, currency: "CHF" });
    // March: A holds 1000, spends 800 and 19 (the snapshot) and sends the remaining 181 (162.90 CHF).
    expect(b.incomingTransfers[0].completedOccurrenceAmounts["2025-03-10"]).toEqual({ sourceAmount: 181, targetAmount: 162.9 });
  });

  it("gives a transfer completed without snapshot the month's computed amount over its one occurrence", () => {
    const doc = document({
      exchangeRates: rates({ EUR_USD: 1.1 }),
      savingsAccountAssets: [savingsAccount("A", { balance: 0 }), savingsAccount("B", { currency: "USD" })],
      budgets: [
        budget("A", { entries: [salary(300, { nextOccurrence: "2025-03-01" })] }),
        budget("B", { incomingTransfers: [transfer({ id: "t", sourceAccountId: "A", mode: "full_balance", nextOccurrence: "2025-03-15", completedOccurrences: ["2025-03-15"] })] }),
      ],
    });
    const snapshot = backfillCompletedOccurrenceAmounts(doc).budgets[1].incomingTransfers[0].completedOccurrenceAmounts["2025-03-15"];
    expect(snapshot).toEqual({ sourceAmount: 300, targetAmount: 330 });
  });
});

describe("maps keyed by stored text", () => {
  it("treats a stored __proto__ key as an ordinary key and never reaches a prototype", () => {
    const stored = JSON.parse(
      '{"__proto__": {"amount": 999, "currency": "EUR"}, "2025-03-05": {"amount": 95, "currency": "EUR"}}',
    ) as Record<string, { amount: number; currency: string }>;
    const doc = document({
      savingsAccountAssets: [savingsAccount("A")],
      budgets: [
        budget("A", {
          entries: [
            spending("rent", 100, {
              frequency: "__proto__" as "monthly",
              completedOccurrences: ["2025-03-05", "2025-04-05"],
              completedOccurrenceAmounts: stored,
              occurrenceAmounts: JSON.parse('{"__proto__": 5}'),
            }),
          ],
        }),
      ],
    });
    // An unknown frequency counts as annual: from 5 January, nothing falls in March.
    expect(account(computeBudgetMonth(doc, "2025-03"), "A").month.expenses).toBe(0);
    const filled = backfillCompletedOccurrenceAmounts(doc).budgets[0].entries[0].completedOccurrenceAmounts;
    expect(Object.keys(filled).sort()).toEqual(["2025-03-05", "2025-04-05", "__proto__"]);
    expect(filled["2025-04-05"]).toEqual({ amount: 100, currency: "EUR" });
    expect(({} as Record<string, unknown>).amount).toBeUndefined();
  });
});
