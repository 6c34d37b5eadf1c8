import { describe, expect, it } from "vitest";
import { createCryptoAsset, createPreciousMetalAsset, createSecuritiesAsset } from "../document";
import type { BudgetGoalPlanner } from "./goals";
import {
  budgetAssetOptions,
  budgetIncomeAssetOptions,
  budgetResidenceOptions,
  defaultLoanExpenseCategory,
  realEstateEntryOccurrences,
  resolveAllBudgetEntries,
  resolveBudgetEntry,
} from "./links";
import { budgetAccountMonthOf, computeBudgetMonth } from "./month";
import { budget, document, entry, goal, incomeExpense, loan, rates, realEstate, savingsAccount } from "./testFixtures";

const planner = (answers: Record<string, { reached?: boolean; monthlyContribution: number; currency?: string }>): BudgetGoalPlanner =>
  (_document, item) => ({ reached: false, currency: item.targetCurrency, ...answers[item.id] });

describe("resolveBudgetEntry: goal entries", () => {
  const goalEntry = entry({ id: "g-entry", category: "investment", investmentGoalId: "g1", lastOccurrence: "2026-01-01", amount: 7 });
  const withGoal = (overrides = {}, extra = {}) =>
    document({
      savingsAccountAssets: [savingsAccount("A")],
      investmentGoals: [goal("g1", { name: "House", ...overrides })],
      budgets: [budget("A", { entries: [goalEntry] })],
      ...extra,
    });

  it("takes the goal's name and contribution, monthly, without a last date", () => {
    const resolved = resolveBudgetEntry(withGoal(), goalEntry, "EUR", { goalPlanner: planner({ g1: { monthlyContribution: 250.005 } }) });
    expect(resolved).toMatchObject({ name: "House", amount: 250.01, currency: "EUR", frequency: "monthly", goalPaused: false });
    expect(resolved.lastOccurrence).toBeUndefined();
  });

  it.each([
    ["paused", { state: "paused" as const }, { monthlyContribution: 300 }],
    ["reached", {}, { reached: true, monthlyContribution: 300 }],
  ])("a %s goal resolves to 0 and has no occurrences", (_label, goalFields, answer) => {
    const doc = withGoal(goalFields);
    const options = { goalPlanner: planner({ g1: answer }) };
    expect(resolveBudgetEntry(doc, goalEntry, "EUR", options)).toMatchObject({ amount: 0, goalPaused: true });
    expect(budgetAccountMonthOf(computeBudgetMonth(doc, "2025-03", options), "A")?.month.expenses).toBe(0);
  });

  it("reports the goal currency when a non-zero contribution cannot be converted", () => {
    const doc = withGoal({ targetCurrency: "USD" });
    expect(resolveBudgetEntry(doc, goalEntry, undefined, { goalPlanner: planner({ g1: { monthlyContribution: 100 } }) })).toMatchObject({
      amount: 0,
      currency: "EUR",
      currencyConversionMissing: "USD",
    });
    const zero = resolveBudgetEntry(doc, goalEntry, undefined, { goalPlanner: planner({ g1: { monthlyContribution: 0 } }) });
    expect(zero.currencyConversionMissing).toBeUndefined();
    const month = computeBudgetMonth(doc, "2025-03", { goalPlanner: planner({ g1: { monthlyContribution: 100 } }) });
    expect(month.global.month.missingCurrencies).toEqual(["USD"]);
  });

  it("converts into the account's currency", () => {
    const doc = withGoal({ targetCurrency: "USD" }, { exchangeRates: rates({ EUR_USD: 1.25 }) });
    expect(resolveBudgetEntry(doc, goalEntry, undefined, { goalPlanner: planner({ g1: { monthlyContribution: 100 } }) }).amount).toBe(80);
  });

  it("flags a goal that no longer exists and keeps the stored values", () => {
    const doc = withGoal();
    const orphan = entry({ investmentGoalId: "gone", amount: 7 });
    expect(resolveBudgetEntry(doc, orphan)).toMatchObject({ investmentTargetMissing: true, amount: 7 });
  });

  it("asks the planner passed and falls back to the stored plan without one", () => {
    const doc = withGoal({ plannedMonthlyInvestment: 120 });
    expect(resolveBudgetEntry(doc, goalEntry, "EUR").amount).toBe(120);
    const targetDate = withGoal({ plannedMonthlyInvestment: 120, contributionMode: "target_date", targetDate: "2030-01-01" });
    expect(resolveBudgetEntry(targetDate, goalEntry, "EUR").amount).toBe(0);
    const options = { goalPlanner: planner({ g1: { monthlyContribution: 55 } }) };
    expect(resolveBudgetEntry(withGoal(), goalEntry, "EUR", options).amount).toBe(55);
  });

  it("projects each goal once per document state", () => {
    let calls = 0;
    const counting: BudgetGoalPlanner = (_doc, item) => {
      calls += 1;
      return { reached: false, monthlyContribution: 10, currency: item.targetCurrency };
    };
    const doc = document({
      savingsAccountAssets: [savingsAccount("A"), savingsAccount("B")],
      investmentGoals: [goal("g1")],
      budgets: [budget("A", { entries: [goalEntry] }), budget("B", { entries: [goalEntry] })],
    });
    resolveAllBudgetEntries(doc, { goalPlanner: counting });
    computeBudgetMonth(doc, "2025-03", { goalPlanner: counting });
    expect(calls).toBe(1);
  });
});

describe("resolveBudgetEntry: other links", () => {
  const rental = realEstate("R", {
    category: "rental",
    rentalIncome: 1000,
    incomeFrequency: "monthly",
    incomeExpenses: [incomeExpense({ id: "tax", category: "taxes", amount: 300, frequency: "quarterly", nextOccurrence: "2025-01-15" })],
  });
  const residence = realEstate("H", {
    name: "Home",
    category: "primary_residence",
    incomeExpenses: [incomeExpense({ id: "charges", amount: 90 })],
  });
  const savings = savingsAccount("S", { name: "Booklet", accountType: "savings_book", balance: 12000, interestRate: 3 });
  const doc = document({
    realEstateAssets: [rental, residence, realEstate("Z", { category: "secondary_residence", incomeExpenses: [incomeExpense({ amount: 0 })] })],
    savingsAccountAssets: [savingsAccount("A"), savingsAccount("B"), savings],
    supports: [],
    realEstateLoanLiabilities: [
      loan("L", {
        trackingMode: "manual",
        rateKind: "variable",
        manualPaymentAmount: 500,
        paymentFrequency: "semi_annual",
        manualExpectedEndDate: "2025-06-01",
        associatedAssets: [{ family: "real_estate", id: "H" }],
      }),
    ],
    budgets: [
      budget("A", { entries: [entry({ id: "home", kind: "expense", category: "housing", assetId: "H", assetFamily: "real_estate" })] }),
      budget("B"),
    ],
  });

  it("takes an income asset's annual income per occurrence, in the primary currency", () => {
    const resolved = resolveBudgetEntry(doc, entry({ kind: "income", assetId: "S", assetFamily: "savings", frequency: "annual", amount: 1 }));
    expect(resolved).toMatchObject({ name: "Booklet", amount: 30, currency: "EUR", frequency: "monthly" });
  });

  it("keeps the stored amount of an entry whose asset was deleted and flags it", () => {
    const resolved = resolveBudgetEntry(doc, entry({ kind: "income", assetId: "gone", assetFamily: "scpi", amount: 42 }));
    expect(resolved).toMatchObject({ amount: 42, assetMissing: true });
  });

  it("a residence entry takes the residence's name; a rental is no residence", () => {
    expect(resolveBudgetEntry(doc, entry({ assetId: "H", assetFamily: "real_estate" })).name).toBe("Home");
    expect(resolveBudgetEntry(doc, entry({ assetId: "R", assetFamily: "real_estate" })).assetMissing).toBe(true);
  });

  it("turns a loan's semi_annual payments into semiannual and stops at the loan's end", () => {
    const payment = entry({ liabilityId: "L", liabilityFamily: "real_estate_loans", nextOccurrence: "2024-11-01", frequency: "monthly" });
    expect(resolveBudgetEntry(doc, payment)).toMatchObject({ name: "Loan L", amount: 500, frequency: "semiannual", endDate: "2025-06-01" });
    const withLoan = { ...doc, budgets: [budget("A", { entries: [payment] })] };
    expect(budgetAccountMonthOf(computeBudgetMonth(withLoan, "2025-05"), "A")?.month.expenses).toBe(500);
    expect(budgetAccountMonthOf(computeBudgetMonth(withLoan, "2025-11"), "A")?.month.expenses).toBe(0);
    expect(resolveBudgetEntry(doc, entry({ liabilityId: "gone", liabilityFamily: "personal_loans", amount: 3 }))).toMatchObject({
      amount: 3,
      liabilityMissing: true,
    });
  });

  it("nets a rental's rent and its quarterly charge in the months both fall", () => {
    const rentEntry = entry({ kind: "income", category: "passive_income", assetId: "R", assetFamily: "real_estate", nextOccurrence: "2025-01-01" });
    expect(realEstateEntryOccurrences(doc, rentEntry, "2025-04")?.netAmount).toBe(700);
    expect(realEstateEntryOccurrences(doc, rentEntry, "2025-03")?.netAmount).toBe(1000);
    expect(realEstateEntryOccurrences(doc, entry(), "2025-03")).toBeUndefined();
  });

  it("offers a residence once per budget, in every budget, and never one without positive charges", () => {
    expect(budgetResidenceOptions(doc, "b-A").map((asset) => asset.id)).toEqual([]);
    expect(budgetResidenceOptions(doc, "b-A", "home").map((asset) => asset.id)).toEqual(["H"]);
    expect(budgetResidenceOptions(doc, "b-B").map((asset) => asset.id)).toEqual(["H"]);
  });

  it("defaults a loan's category from what it finances", () => {
    expect(defaultLoanExpenseCategory(doc, "real_estate_loans", "L")).toBe("housing");
    expect(defaultLoanExpenseCategory(doc, "real_estate_loans", "other")).toBe("investment");
    expect(defaultLoanExpenseCategory(doc, "personal_loans", "L")).toBe("other_expense");
  });
});

describe("option lists", () => {
  const doc = document({
    realEstateAssets: [
      realEstate("loss", { category: "rental", rentalIncome: 0, incomeExpenses: [incomeExpense({ amount: 50 })] }),
      realEstate("home", { category: "primary_residence", rentalIncome: 900 }),
    ],
    securitiesAssets: [{ ...createSecuritiesAsset(), id: "etf", name: "ETF", symbol: "VWCE", currency: "EUR", quantity: 10, currentValue: 100, yieldRate: 2 }],
    cryptoAssets: [{ ...createCryptoAsset(), id: "btc", name: "Bitcoin", code: "bitcoin", symbol: "", currency: "EUR" }],
    preciousMetalAssets: [{ ...createPreciousMetalAsset(), id: "gold", name: "Gold" }],
    savingsAccountAssets: [savingsAccount("A"), savingsAccount("B")],
    budgets: [budget("A")],
  });

  it("lists assets family by family, leaving budgeted accounts out unless asked", () => {
    expect(budgetAssetOptions(doc).map((option) => `${option.family}:${option.id}`)).toEqual([
      "real_estate:loss",
      "real_estate:home",
      "securities:etf",
      "crypto:btc",
      "precious_metals:gold",
      "savings:B",
    ]);
    expect(budgetAssetOptions(doc, true).filter((option) => option.family === "savings")).toHaveLength(2);
    expect(budgetAssetOptions(doc).find((option) => option.id === "btc")?.symbol).toBe("bitcoin");
  });

  it("offers income assets: a rental even at a loss, never a residence or a metal", () => {
    const options = budgetIncomeAssetOptions(doc);
    expect(options.map((option) => option.id)).toEqual(["loss", "etf"]);
    expect(options[0].annualIncomeBeforeLoans).toBe(-600);
    expect(options[1]).toMatchObject({ annualIncomeBeforeLoans: 20, symbol: "VWCE" });
  });
});
