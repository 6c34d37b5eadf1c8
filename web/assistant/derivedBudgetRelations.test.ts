import { describe, expect, it } from "vitest";
import { deriveArithmeticRelations } from "./derivedRelations";
import { envelopeOf } from "./testContract";

const month = "2026-03";
const derive = (entries: [string, unknown][]) =>
  deriveArithmeticRelations(entries.map(([tool, data]) => ({ tool, result: envelopeOf(data) })), undefined, month);

const expense = (id: string, amount: number, patch: object = {}) => ({
  id,
  kind: "expense",
  name: id,
  amount,
  frequency: "monthly",
  currency: "EUR",
  category: "housing",
  nextOccurrence: "2026-03-05",
  ...patch,
});
const detail = (budgetId: string, items: object[], patch: object = {}) => ({
  budgetId,
  accountId: `acc-${budgetId}`,
  accountName: `Account ${budgetId}`,
  minimumBalance: 100,
  relations: { items, total: items.length, hasMore: false },
  relationCounts: { entries: items.length },
  ...patch,
});

describe("category arithmetic", () => {
  const categories = (items: object[]) => ({ partial: false, missingCurrencies: [], currency: "EUR", items });
  it("splits planned outflows by category", () => {
    const relations = derive([["get_budget_expense_categories", categories([{ category: "housing", plannedMonthlyExpenses: 750 }, { category: "food", plannedMonthlyExpenses: 250 }])]]);
    expect(relations?.configuredBudgetCategoryArithmetic).toEqual({
      currency: "EUR",
      totalPlannedMonthlyExpenses: 1000,
      items: [
        { category: "housing", plannedMonthlyExpenses: 750, otherPlannedMonthlyExpenses: 250, percentage: 75 },
        { category: "food", plannedMonthlyExpenses: 250, otherPlannedMonthlyExpenses: 750, percentage: 25 },
      ],
    });
    expect(Object.keys(relations ?? {})[3]).toBe("configuredBudgetCategoryArithmetic");
  });
  it.each([
    ["a category listed twice", [{ category: "food", plannedMonthlyExpenses: 1 }, { category: "food", plannedMonthlyExpenses: 2 }]],
    ["a missing amount", [{ category: "food" }]],
  ])("gives nothing for %s", (_name, items) => {
    expect(derive([["get_budget_expense_categories", categories(items)]])?.configuredBudgetCategoryArithmetic).toBeUndefined();
  });
});

describe("account details", () => {
  it("sums monthly expenses of complete details only", () => {
    const relations = derive([
      ["get_budget_account", detail("b1", [expense("rent", 700), expense("gym", 120, { frequency: "annual" }), { id: "pay", kind: "income", amount: 2000, frequency: "monthly", currency: "EUR" }])],
      ["get_budget_account", { ...detail("b2", [expense("x", 5)]), relations: { items: [expense("x", 5)], total: 1, hasMore: true } }],
      ["get_budget_account", { ...detail("b3", [expense("y", 5)]), relationCounts: { entries: 2 } }],
    ]);
    expect(relations?.configuredBudgetAccountExpenses).toEqual([
      { budgetId: "b1", accountName: "Account b1", currency: "EUR", entryCount: 3, expenseEntryCount: 2, incomeEntryCount: 1, plannedMonthlyExpenses: 710 },
    ]);
  });
});

describe("projection", () => {
  const account = (budgetId: string, accountId: string, patch: object = {}) => ({
    budgetId,
    accountId,
    accountName: budgetId,
    currency: "EUR",
    transferAmounts: { t1: 300 },
    month: { balance: 50, partial: false, missingCurrencies: [] },
    monthlyAverage: { expenses: 900, partial: false },
    balanceProjection: { openingBalance: 1000, closingBalance: 1050, minimumBalance: 100, belowMinimum: false, shortfall: 0, partial: false, missingCurrencies: [], hasTransferCycle: false },
    ...patch,
  });
  const projection = (patch: object = {}, accounts = [account("b1", "acc1"), account("b2", "acc2", { balanceProjection: { ...account("b2", "acc2").balanceProjection, belowMinimum: true } })]) => ({
    month,
    global: { currency: "EUR", month: { expenses: 400, partial: false, missingCurrencies: [] }, configuredMonth: { expenses: 1000, partial: false, missingCurrencies: [] }, monthlyAverage: { expenses: 1800, balance: 200, partial: false } },
    accounts,
    hasTransferCycle: false,
    scheduledEntries: [],
    scheduledTransfers: [{ id: "t1", sourceAccountId: "acc1", targetAccountId: "acc2", sourceCurrency: "EUR", targetCurrency: "EUR", targetBudgetId: "b2" }],
    ...patch,
  });

  it("projects accounts, coverage, spending and transfers", () => {
    const relations = derive([["get_budget_projection", projection()]]);
    expect(relations?.budgetProjectionCoverage).toEqual({ month, accountIds: ["acc1", "acc2"], partial: false });
    expect(relations?.budgetProjectionExpenseProgress).toMatchObject({ configuredMonthlyExpenses: 1000, remainingMonthlyExpenses: 400, completedMonthlyExpenses: 600 });
    expect((relations?.budgetProjectedTransferAmounts as { items: object[] }).items).toEqual([
      { transferId: "t1", sourceAccountId: "acc1", targetAccountId: "acc2", sourceProjectedAmount: { amount: 300, currency: "EUR" }, targetProjectedAmount: { amount: 300, currency: "EUR" } },
    ]);
    expect((relations?.budgetAccountsBelowMinimum as { budgetId: string }[]).map((row) => row.budgetId)).toEqual(["b2"]);
  });

  it("leaves every transfer amount unknown with a transfer cycle", () => {
    const relations = derive([["get_budget_projection", projection({ hasTransferCycle: true })]]);
    expect(relations?.budgetProjectionAccounts).toHaveLength(2);
    expect((relations?.budgetProjectedTransferAmounts as { items: Record<string, unknown>[] }).items[0]).toMatchObject({ sourceProjectedAmount: null, targetProjectedAmount: null });
  });

  it("omits the below-minimum list for a partial projection", () => {
    const partialAccount = account("b1", "acc1", { balanceProjection: { ...account("b1", "acc1").balanceProjection, partial: true } });
    const relations = derive([["get_budget_projection", projection({}, [partialAccount])]]);
    expect(relations?.budgetProjectionCoverage).toMatchObject({ partial: true });
    expect(relations?.budgetAccountsBelowMinimum).toBeUndefined();
  });

  it("sums a goal funded twice in the suspension effects, and foreign expenses suppress the budget investments", () => {
    const listed = { items: [{ id: "b1", accountName: "Main" }], total: 1, hasMore: false };
    const goals = { items: [{ id: "g1", name: "House", state: "active", plannedMonthlyInvestment: 300, targetCurrency: "EUR" }, { id: "g2", name: "Car", state: "active" }], hasMore: false };
    const entries = [
      expense("inv1", 100, { category: "investment", investmentGoalId: "g1" }),
      expense("inv2", 50, { category: "investment", investmentGoalId: "g1" }),
    ];
    const relations = derive([
      ["list_budget_accounts", listed],
      ["list_investment_goals", goals],
      ["get_budget_account", detail("b1", entries)],
      ["get_budget_projection", projection()],
    ]);
    expect(relations?.budgetGoalSuspensionEffects).toEqual([
      { goalId: "g1", goalName: "House", currency: "EUR", removedMonthlyInvestment: 150, simulatedMonthlyExpenses: 1650, simulatedMonthlyBalance: 350 },
    ]);
    expect(relations?.activeGoalsWithoutBudgetInvestments).toEqual([{ goalId: "g2", goalName: "Car" }]);
    const foreign = derive([
      ["list_budget_accounts", listed],
      ["get_budget_account", detail("b1", [...entries, expense("usd", 10, { currency: "USD" })])],
    ]);
    expect(foreign?.budgetExpenseCategories).toBeUndefined();
    expect(foreign?.configuredBudgetInvestments).toBeUndefined();
  });
});

describe("summary", () => {
  it("gives no spending progress when more remains than was configured", () => {
    const totals = (remaining: number) => ({ currency: "EUR", month: { expenses: remaining, partial: false, missingCurrencies: [] }, configuredMonth: { expenses: 500, partial: false, missingCurrencies: [] } });
    expect(derive([["get_budget_summary", { month, totals: totals(200) }]])?.budgetMonthlySpending).toMatchObject({ completedMonthlyExpenses: 300 });
    expect(derive([["get_budget_summary", { month, totals: totals(600) }]])?.budgetMonthlySpending).toBeUndefined();
  });
});

describe("goals on concentrated scopes", () => {
  it("ranks family goals by their family's value and checks the dominant family", () => {
    const allocation = {
      groupBy: "family",
      ownerId: null,
      offset: 0,
      partial: false,
      total: 1000,
      totalItemCount: 2,
      hasMore: false,
      items: [
        { id: "real_estate", label: "Real estate", value: 700, missingCurrencies: [] },
        { id: "securities", label: "Stocks", value: 300, missingCurrencies: [] },
      ],
    };
    const goals = {
      items: [
        { id: "g1", name: "More stocks", state: "active", scopeType: "family", family: "securities" },
        { id: "g2", name: "Second flat", state: "active", scopeType: "family", family: "real_estate" },
        { id: "g3", name: "Gold", state: "active", scopeType: "family", family: "precious_metals" },
      ],
      hasMore: false,
    };
    const analyses = { concentration: { familyConcentration: { key: "real_estate", name: "Real estate", value: 700, percent: 70 } } };
    const relations = derive([
      ["get_portfolio_allocation", allocation],
      ["list_investment_goals", goals],
      ["get_portfolio_analyses", analyses],
    ]);
    expect((relations?.goalFamilyScopeComparisons as { goalId: string }[]).map((row) => row.goalId)).toEqual(["g2", "g1"]);
    expect(relations?.goalsOnConcentratedScopes).toMatchObject({
      dominantFamily: { familyId: "real_estate", familyName: "Real estate", percentage: 70 },
      activeGoalsTargetDominantFamily: true,
    });
  });
});
