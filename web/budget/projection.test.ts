import { describe, expect, it } from "vitest";
import type { BudgetGoalPlanner } from "./goals";
import {
  budgetInvestmentDebits,
  budgetProjectionHorizonMonths,
  currentInvestmentCapacity,
  investmentCapacitySummary,
  isGoalInvestedThisMonth,
  minimumBalanceRecommendation,
  monthlyAverageInvestmentCapacity,
  projectAccountBalances,
  roundUpRecommendation,
} from "./projection";
import { budget, document, entry, goal, incomeExpense, rates, realEstate, savingsAccount, transfer } from "./testFixtures";

const income = (id: string, amount: number, nextOccurrence: string, overrides = {}) =>
  entry({ id, kind: "income", category: "salary", amount, nextOccurrence, ...overrides });
const expense = (id: string, amount: number, nextOccurrence: string, overrides = {}) =>
  entry({ id, kind: "expense", category: "food", amount, nextOccurrence, ...overrides });

describe("projectAccountBalances", () => {
  const doc = document({
    savingsAccountAssets: [savingsAccount("A", { balance: 1000 }), savingsAccount("S", { accountType: "savings_book", balance: 50 })],
    budgets: [
      budget("A", {
        entries: [
          income("salary", 2000, "2025-01-01", { completedOccurrences: ["2025-03-01"] }),
          expense("rent", 800, "2025-01-05"),
        ],
      }),
    ],
  });

  it.each([["2025-03"], ["2024-11"], ["not a month"]])("keeps the stored balances for %s", (month) => {
    const result = projectAccountBalances(doc, month, "2025-03");
    expect(result.get("A")).toEqual({ balance: 1000, missingCurrencies: [], hasTransferCycle: false });
    expect(result.get("S")?.balance).toBe(50);
  });

  it("adds only the current month's pending occurrences, then every later month in full", () => {
    expect(projectAccountBalances(doc, "2025-04", "2025-03").get("A")?.balance).toBe(200);
    expect(projectAccountBalances(doc, "2025-05", "2025-03").get("A")?.balance).toBe(1400);
    expect(projectAccountBalances(doc, "2025-05", "2025-03").get("S")?.balance).toBe(50);
  });

  it("gives the same balances when moving month by month as when jumping", () => {
    const fresh = document({ ...doc });
    const jumped = projectAccountBalances(fresh, "2026-03", "2025-03").get("A");
    for (const month of ["2025-04", "2025-07", "2025-12"]) projectAccountBalances(doc, month, "2025-03");
    expect(projectAccountBalances(doc, "2026-03", "2025-03").get("A")).toEqual(jumped);
    expect(projectAccountBalances(doc, "2025-12", "2025-03").get("A")?.balance).toBe(200 + 8 * 1200);
  });

  it("resolves the entries that read savings balances against the balances projected so far", () => {
    const interest = document({
      investmentGoals: [goal("g1")],
      savingsAccountAssets: [
        savingsAccount("A"),
        savingsAccount("S", { accountType: "savings_book", balance: 1000, interestRate: 12, incomeFrequency: "monthly" }),
      ],
      budgets: [
        budget("A", {
          entries: [
            entry({ id: "interest", kind: "income", category: "passive_income", assetId: "S", assetFamily: "savings", nextOccurrence: "2025-01-02" }),
            entry({ id: "goal", kind: "expense", category: "investment", investmentGoalId: "g1", nextOccurrence: "2025-01-03" }),
          ],
        }),
        budget("S", { entries: [income("salary", 1000, "2025-01-01")] }),
      ],
    });
    // The goal asks for a hundredth of the savings account's balance of the document it is shown.
    const planner: BudgetGoalPlanner = (doc, item) => ({
      reached: false,
      monthlyContribution: (doc.savingsAccountAssets.find((account) => account.id === "S")?.balance ?? 0) / 100,
      currency: item.targetCurrency,
    });
    // March: S holds 1000 (interest 10, goal 10); April: S holds 2000 (interest 20, goal 20).
    const only = (index: number) => document({ ...interest, budgets: [budget("A", { entries: [interest.budgets[0].entries[index]] }), interest.budgets[1]] });
    expect(projectAccountBalances(only(0), "2025-05", "2025-03").get("A")?.balance).toBe(30);
    expect(projectAccountBalances(only(0), "2025-05", "2025-03").get("S")?.balance).toBe(3000);
    expect(projectAccountBalances(only(1), "2025-05", "2025-03", { goalPlanner: planner }).get("A")?.balance).toBe(-30);
    expect(projectAccountBalances(interest, "2025-05", "2025-03", { goalPlanner: planner }).get("A")?.balance).toBe(0);
  });

  it("projects up to the horizon and refuses to loop towards a far year", () => {
    const horizon = projectAccountBalances(doc, "2125-03", "2025-03").get("A");
    expect(budgetProjectionHorizonMonths).toBe(1200);
    expect(horizon).toEqual({ balance: 200 + 1199 * 1200, missingCurrencies: [], hasTransferCycle: false });

    const far = projectAccountBalances(doc, "9999-12", "2025-03").get("A");
    expect(far).toEqual({ balance: 1000, missingCurrencies: [], hasTransferCycle: false, beyondHorizon: true });
    expect(projectAccountBalances(doc, "2125-04", "2025-03").get("A")?.beyondHorizon).toBe(true);
  });

  it("marks every budgeted account when a transfer cycle exists and collects missing currencies", () => {
    const cyclic = document({
      savingsAccountAssets: [savingsAccount("A"), savingsAccount("B"), savingsAccount("C", { currency: "CHF" })],
      budgets: [
        budget("A", { incomingTransfers: [transfer({ id: "ba", sourceAccountId: "B" })] }),
        budget("B", { incomingTransfers: [transfer({ id: "ab", sourceAccountId: "A" })] }),
        budget("C", { entries: [expense("usd", 10, "2025-01-01", { currency: "USD" })] }),
      ],
    });
    const result = projectAccountBalances(cyclic, "2025-05", "2025-03");
    for (const id of ["A", "B", "C"]) expect(result.get(id)?.hasTransferCycle).toBe(true);
    expect(result.get("C")?.missingCurrencies).toEqual(["USD"]);
    expect(result.get("A")?.missingCurrencies).toEqual([]);
  });
});

describe("investment capacity", () => {
  const doc = document({
    savingsAccountAssets: [
      savingsAccount("A", { balance: 1000 }),
      savingsAccount("J", { currency: "CHF", accountType: "joint_account", balance: 500 }),
      savingsAccount("S", { accountType: "savings_book", balance: 9000 }),
    ],
    investmentGoals: [goal("g1")],
    budgets: [
      budget("A", { minimumBalance: 200, entries: [expense("rent", 200, "2025-01-05"), expense("goal", 150, "2025-01-10", { category: "investment", investmentGoalId: "g1" })] }),
      budget("J"),
      budget("S", { entries: [income("interest", 20, "2025-01-28")] }),
    ],
  });
  const planner: BudgetGoalPlanner = (_document, item) => ({ reached: false, monthlyContribution: 150, currency: item.targetCurrency });

  it("sums what current and joint accounts can spare; a CHF account without a rate is listed missing", () => {
    const capacity = currentInvestmentCapacity(doc, "2025-03", "2025-03", { goalPlanner: planner });
    expect(capacity).toEqual({ total: 450, missingCurrencies: ["CHF"] });
    const summary = investmentCapacitySummary(doc, "2025-03", { goalPlanner: planner, currentMonth: "2025-03" });
    expect(summary.currentInvestmentCapacity).toBeNull();
    expect(summary.currentCapacityMissingCurrencies).toEqual(["CHF"]);
  });

  it("leaves the goal entries out of the summary's capacities and counts the goal's debits", () => {
    const withRate = document({ ...doc, exchangeRates: rates({ CHF_EUR: 1 }) });
    const summary = investmentCapacitySummary(withRate, "2025-03", { goalPlanner: planner, currentMonth: "2025-03" });
    expect(summary).toMatchObject({
      currentInvestmentCapacity: 1100,
      integratedGoalCount: 1,
      monthlyGoalDebits: 150,
      alreadyInvestedThisMonth: 0,
      remainingToInvestThisMonth: 150,
      availableThisMonth: 1100,
      completedGoalCount: 0,
      remainingGoalCount: 1,
    });
    expect(monthlyAverageInvestmentCapacity(withRate, "2025-03", { goalPlanner: planner })).toEqual({ total: 0, missingCurrencies: [] });
  });

  it("does not pretend to know the capacity of a month beyond the projection horizon", () => {
    const withRate = document({ ...doc, exchangeRates: rates({ CHF_EUR: 1 }) });
    expect(currentInvestmentCapacity(withRate, "9999-01", "2025-03", { goalPlanner: planner }).beyondHorizon).toBe(true);
    expect(investmentCapacitySummary(withRate, "9999-01", { goalPlanner: planner, currentMonth: "2025-03" }).currentInvestmentCapacity).toBeNull();
  });

  it("reports a goal invested once all its debits of the month are completed", () => {
    const completed = document({
      ...doc,
      budgets: doc.budgets.map((item, index) =>
        index === 0
          ? { ...item, entries: item.entries.map((row) => (row.id === "goal" ? { ...row, completedOccurrences: ["2025-03-10"] } : row)) }
          : item,
      ),
    });
    expect(isGoalInvestedThisMonth(doc, "g1", "2025-03", { goalPlanner: planner })).toBe(false);
    expect(isGoalInvestedThisMonth(completed, "g1", "2025-03", { goalPlanner: planner })).toBe(true);
    expect(isGoalInvestedThisMonth(completed, "g1", "2025-04", { goalPlanner: planner })).toBe(false);
  });
});

describe("budgetInvestmentDebits", () => {
  it("lists investment debits by date, budget and entry with their targets", () => {
    const doc = document({
      realEstateAssets: [realEstate("R", { category: "secondary_residence", incomeExpenses: [incomeExpense({ id: "works", amount: 60, nextOccurrence: "2025-01-03" })] })],
      savingsAccountAssets: [savingsAccount("A"), savingsAccount("B")],
      budgets: [
        budget("A", {
          entries: [
            expense("free", 40, "2025-01-20", { category: "investment" }),
            expense("etf", 100, "2025-01-03", { category: "investment", investmentSupportId: "gone" }),
          ],
        }),
        budget("B", { entries: [expense("works", 0, "2025-01-01", { category: "investment", assetId: "R", assetFamily: "real_estate" })] }),
      ],
    });
    const debits = budgetInvestmentDebits(doc, "2025-03");
    expect(debits.map((debit) => debit.id)).toEqual(["b-A:etf:2025-03-03", "b-B:works:works:2025-03-03", "b-A:free:2025-03-20"]);
    expect(debits[0].target).toEqual({ kind: "support", id: "gone", missing: true });
    expect(debits[1]).toMatchObject({ amount: 60, assetExpenseId: "works", target: { kind: "asset", id: "R", family: "real_estate", missing: false } });
    expect(debits[2].target).toEqual({ kind: "free", missing: false });
  });
});

describe("minimum-balance recommendation", () => {
  it.each([
    [1200, 0, 1200],
    [1200.01, 0, 1300],
    [1000, 0.25, 1300],
    [-50, 0, 0],
    [0, 0.25, 0],
  ])("roundUpRecommendation(%s, %s) = %s", (amount, margin, expected) => {
    expect(roundUpRecommendation(amount, margin)).toBe(expected);
  });

  const month = (entries: ReturnType<typeof entry>[], extra = {}) =>
    document({ savingsAccountAssets: [savingsAccount("A"), savingsAccount("B", { name: "Joint" })], budgets: [budget("A", { entries }), budget("B")], ...extra });

  it("finds the low point of the month after the one shown", () => {
    const doc = month([
      income("salary", 3000, "2025-01-25"),
      expense("rent", 1200, "2025-01-05", { name: "Rent" }),
      expense("groceries-1", 100, "2025-01-05", { name: "Groceries" }),
      expense("groceries-2", 100, "2025-01-15", { name: "Groceries" }),
    ]);
    const result = minimumBalanceRecommendation(doc, "b-A", "2025-02");
    expect(result).toMatchObject({
      month: "2025-03",
      calculatedAmount: 1400,
      recommendedAmount: 1400,
      lowPointAmount: -1400,
      lowPointDate: "2025-03-15",
      partial: false,
      hasTransferCycle: false,
    });
    expect(result?.determiningFlows.map((flow) => [flow.date, flow.amount])).toEqual([
      ["2025-03-05", -1200],
      ["2025-03-05", -100],
      ["2025-03-15", -100],
    ]);
    expect(roundUpRecommendation(result?.calculatedAmount ?? 0, 0.25)).toBe(1800);
  });

  it("applies the larger debit of a day first", () => {
    const doc = month([income("bonus", 500, "2025-03-10", { frequency: "once" }), expense("bill", 800, "2025-03-10", { frequency: "once" })]);
    expect(minimumBalanceRecommendation(doc, "b-A", "2025-02")?.lowPointAmount).toBe(-800);
  });

  it("counts fixed incoming transfers as credits, ignores the variable modes, and leaves completed occurrences out", () => {
    const doc = document({
      savingsAccountAssets: [savingsAccount("A", { balance: 5000 }), savingsAccount("B", { name: "Joint" })],
      budgets: [
        budget("A", { entries: [income("salary", 900, "2025-01-01")] }),
        budget("B", {
          entries: [expense("rent", 1000, "2025-01-10"), expense("paid", 300, "2025-01-02", { completedOccurrences: ["2025-03-02"] })],
          incomingTransfers: [
            transfer({ id: "fixed", sourceAccountId: "A", amount: 200, frequency: "biweekly", nextOccurrence: "2025-03-03" }),
            transfer({ id: "full", sourceAccountId: "A", mode: "full_balance", nextOccurrence: "2025-03-01" }),
          ],
        }),
      ],
    });
    const result = minimumBalanceRecommendation(doc, "b-B", "2025-02");
    expect(result?.lowPointAmount).toBe(-800);
    expect(result?.determiningFlows.map((flow) => [flow.id, flow.label, flow.amount])).toEqual([
      ["fixed:transfer_in:2025-03-03", "Account A", 200],
      ["rent:2025-03-10", "Entry", -1000],
    ]);
    const sender = minimumBalanceRecommendation(doc, "b-A", "2025-02");
    expect(sender?.determiningFlows).toEqual([]);
    expect(sender?.lowPointDate).toBeUndefined();
  });

  it("is undefined without the budget or its account, and partial with a missing rate", () => {
    const doc = month([expense("usd", 10, "2025-01-01", { currency: "USD" })]);
    expect(minimumBalanceRecommendation(doc, "nope", "2025-02")).toBeUndefined();
    expect(minimumBalanceRecommendation(document({ budgets: [budget("A")] }), "b-A", "2025-02")).toBeUndefined();
    expect(minimumBalanceRecommendation(doc, "b-A", "2025-02")).toMatchObject({ partial: true, missingCurrencies: ["USD"], calculatedAmount: 0 });
  });
});
