import { describe, expect, it } from "vitest";
import type { InvestmentGoal, VoreviDocument } from "../document";
import { resolveBudgetEntry, type BudgetGoalPlanner } from "../budget";
import {
  convertWithDocumentRates,
  goalCurrency,
  createInvestmentGoal,
  findGoalBudgetEntry,
  goalCurrentMetricInGoalCurrency,
  goalMonthlyContribution,
  goalScopeAssetRows,
  goalScopeCurrency,
  goalScopeLabel,
  goalScopeRefs,
  investmentGoalsSummary,
  monthsUntilDate,
  projectInvestmentGoal,
  reorderById,
  requiredGoalContribution,
  simulateGoalMetric,
  usesTargetDateContribution,
  type GoalSimulation,
} from "./goals";
import { at, budget, budgetEntry, deepFreeze, depositary, document, goal, manualLoan, rates, realEstate, savings, security, support } from "./testFixtures";

const now = at("2025-06-15");

function project(doc: VoreviDocument, target: InvestmentGoal) {
  return projectInvestmentGoal(doc, deepFreeze(target), now);
}

const empty = document();

describe("projectInvestmentGoal: value goals", () => {
  it("reaches a family target through contributions alone when the family has no asset yet", () => {
    const projection = project(empty, goal("g", { family: "crypto", targetValue: 10_000, plannedMonthlyInvestment: 1_000 }));
    expect(projection).toMatchObject({
      issues: [],
      currentValue: 0,
      scopeAssetCount: 0,
      scopeLabel: "crypto",
      monthsToTarget: 10,
      estimatedDate: "2026-04-01",
      requiredMonthlyInvestment: null,
      monthlyGap: null,
      status: "in_progress",
      progressPercent: 0,
      remaining: 10_000,
    });
  });

  it("asks 833.34 a month for 10,000 in 12 months", () => {
    const deadline = { family: "crypto" as const, targetValue: 10_000, targetDate: "2026-06-15" };
    const targetDate = project(empty, goal("g", { ...deadline, contributionMode: "target_date" }));
    expect(targetDate).toMatchObject({ monthsUntilDeadline: 12, requiredMonthlyInvestment: 833.34, monthlyGap: null, status: "on_track", monthsToTarget: null });
    const enough = project(empty, goal("g", { ...deadline, plannedMonthlyInvestment: 1_000 }));
    expect(enough).toMatchObject({ requiredMonthlyInvestment: 833.34, monthsToTarget: 10, status: "on_track" });
    expect(enough.monthlyGap).toBeCloseTo(166.66, 10);
    const short = project(empty, goal("g", { ...deadline, plannedMonthlyInvestment: 500 }));
    expect(short).toMatchObject({ monthsToTarget: 20, status: "insufficient" });
    expect(short.monthlyGap).toBeCloseTo(-333.34, 10);
  });

  it("converts the required investment into the goal currency, rounded to cents", () => {
    const doc = document({ exchangeRates: rates({ USD_EUR: 0.5 }) });
    const projection = project(doc, goal("g", { family: "crypto", targetValue: 12_000, targetCurrency: "USD", targetDate: "2026-06-15", contributionMode: "target_date" }));
    expect(projection.targetMetric).toBe(6_000);
    expect(projection.requiredMonthlyInvestment).toBe(1_000);
    expect(goalMonthlyContribution(doc, projection.goal, projection)).toBe(1_000);
  });

  it.each([
    ["today", "2025-06-15", 0],
    ["earlier this month", "2025-06-02", 0],
    ["later this month", "2025-06-20", 1],
    ["a past year", "2020-01-01", 0],
  ])("counts a deadline %s as %d months and is late at 0", (_, targetDate, months) => {
    const projection = project(empty, goal("g", { family: "crypto", targetValue: 1_000, targetDate, plannedMonthlyInvestment: 10 }));
    expect(projection.monthsUntilDeadline).toBe(months);
    if (months === 0) expect(projection.status).toBe("late");
  });

  it("is reached with a target at or below the scope value, 0 required and the planned amount as gap", () => {
    const doc = document({ savingsAccountAssets: [savings("a", 5_000)] });
    const projection = project(doc, goal("g", { family: "savings", targetValue: 5_000, targetDate: "2027-01-01", plannedMonthlyInvestment: 50 }));
    expect(projection).toMatchObject({
      status: "reached",
      monthsToTarget: 0,
      requiredMonthlyInvestment: 0,
      monthlyGap: 50,
      progressPercent: 100,
      remaining: 0,
      estimatedDate: now.toISOString().slice(0, 10),
    });
  });

  it("keeps a paused goal paused, estimating its date without contribution", () => {
    const projection = project(empty, goal("g", { family: "crypto", targetValue: 1_000, plannedMonthlyInvestment: 100, state: "paused" }));
    expect(projection).toMatchObject({ status: "paused", monthsToTarget: null, estimatedDate: null });
    // A scope that grows on its own still gets a date, estimated without the planned investment.
    const growing = document({ savingsAccountAssets: [savings("a", 1_000)] });
    const byGrowth = project(growing, goal("g", { family: "savings", targetValue: 1_030, plannedMonthlyInvestment: 100, includeAnnualValuation: true, annualValuationPercent: 12.682503013196977, state: "paused" }));
    expect(byGrowth).toMatchObject({ status: "paused", monthsToTarget: 3, estimatedDate: "2025-09-01", requiredMonthlyInvestment: null });
  });

  it("values the scope before its loans when liabilities are excluded", () => {
    const doc = document({
      realEstateAssets: [realEstate("r", 300_000)],
      realEstateLoanLiabilities: [manualLoan("l", 100_000, { associatedAssets: [{ family: "real_estate", id: "r" }] })],
    });
    const target = goal("g", { family: "real_estate", targetValue: 1_000_000, plannedMonthlyInvestment: 10_000 });
    expect(project(doc, target).currentValue).toBe(200_000);
    expect(project(doc, { ...target, excludeLiabilities: true }).currentValue).toBe(300_000);
    expect(projectInvestmentGoal(doc, target, now, true).currentValue).toBe(300_000);
  });

  it("grows the value by the valuation rate and the reinvested income", () => {
    const simulation: GoalSimulation = { type: "value", startValue: 1_000, annualIncome: 0, yieldPercent: 12, valuationPercent: 12.682503013196977, reinvestIncome: true, grossWealth: 0 };
    // a monthly growth of 1 % (1.01^12 - 1 = 12.6825 %), then 1 % of reinvested income
    expect(simulateGoalMetric(simulation, 0, 1)).toBeCloseTo(1_000 * 1.01 * 1.01, 9);
    expect(simulateGoalMetric({ ...simulation, reinvestIncome: false }, 10, 2)).toBeCloseTo(1_000 * 1.01 * 1.01 + 10 * 1.01 + 10, 9);
  });
});

describe("projectInvestmentGoal: issues", () => {
  const doc = deepFreeze(
    document({
      depositaries: [depositary("d", { countryCode: "FR" })],
      supports: [support("s", { depositaryId: "d" }), support("emptySupport")],
      savingsAccountAssets: [savings("a", 1_000, { supportId: "s", interestRate: 3 })],
      realEstateAssets: [realEstate("r", 100_000)],
      realEstateLoanLiabilities: [manualLoan("l", 150_000, { associatedAssets: [{ family: "real_estate", id: "r" }] })],
    }),
  );

  it.each<[string, Partial<InvestmentGoal>, string[]]>([
    ["a supports scope whose supports hold no asset", { scopeType: "supports", supportIds: ["emptySupport"], targetValue: 10 }, ["empty_scope"]],
    ["an assets scope without references", { scopeType: "assets", assetRefs: [], targetValue: 10 }, ["empty_scope"]],
    ["an assets scope referring to a removed asset", { scopeType: "assets", assetRefs: [{ family: "savings", id: "removed" }, { family: "savings", id: "a" }], targetValue: 10_000 }, ["missing_scope_items"]],
    ["a scope asset worth less than its debt", { family: "real_estate", targetValue: 10 }, ["missing_value"]],
    ["a target currency without a rate", { family: "savings", targetValue: 10_000, targetCurrency: "USD" }, ["missing_exchange_rate"]],
    ["an allocation goal with target 0", { type: "allocation", family: "savings" }, ["missing_target"]],
    ["a custom yield of 0 on an income goal", { type: "passive_income", family: "savings", incomeYieldMode: "custom", targetMonthlyIncome: 100 }, ["invalid_custom_income_yield"]],
    ["a scope yield that cannot be computed", { family: "crypto", reinvestIncome: true, targetValue: 10 }, ["scope_income_yield_unavailable"]],
    ["an allocation goal without gross wealth", { type: "allocation", family: "crypto", targetAllocationPercent: 10 }, []],
  ])("is unavailable for %s", (_, overrides, issues) => {
    const projection = project(doc, goal("g", overrides));
    expect(projection.issues).toEqual(issues);
    if (issues.length > 0) {
      expect(projection).toMatchObject({ status: "unavailable", requiredMonthlyInvestment: null, monthlyGap: null, estimatedDate: null, monthsToTarget: null });
    }
  });

  it("counts a complete family, country or currency scope without assets as no issue", () => {
    for (const overrides of [{ family: "scpi" as const }, { scopeType: "country" as const, countryCode: "JP" }, { scopeType: "currency" as const, scopeCurrency: "CHF" }]) {
      expect(project(doc, goal("g", { ...overrides, targetValue: 10, plannedMonthlyInvestment: 1 })).issues).toEqual([]);
    }
  });

  it("asks for gross wealth for an allocation goal", () => {
    expect(project(empty, goal("g", { type: "allocation", family: "crypto", targetAllocationPercent: 10 })).issues).toEqual(["missing_gross_vorevi"]);
  });

  it("marks a passive-income goal with a yield of 0 and no deadline as unavailable without issue", () => {
    const flat = document({ savingsAccountAssets: [savings("a", 1_000)] });
    const projection = project(flat, goal("g", { type: "passive_income", family: "savings", targetMonthlyIncome: 100, plannedMonthlyInvestment: 500 }));
    expect(projection).toMatchObject({ issues: [], trajectoryIssue: "non_positive_income_yield", effectiveAnnualReturnPercent: 0, status: "unavailable", monthsToTarget: null });
  });

  it("reaches a passive-income goal with a target of 0 or below once the income is at least the target", () => {
    const projection = project(doc, goal("g", { type: "passive_income", family: "savings", targetMonthlyIncome: -5 }));
    expect(projection).toMatchObject({ status: "reached", issues: [], progressPercent: 100, currentMetric: 2.5 });
  });

  it("finds no contribution above 1,073,741,824 a month", () => {
    const projection = project(empty, goal("g", { family: "crypto", targetValue: 999_999_999_999, targetDate: "2025-07-15", contributionMode: "target_date" }));
    expect(projection).toMatchObject({ requiredMonthlyInvestment: null, status: "unavailable", issues: [] });
  });
});

describe("goal simulations", () => {
  it("reaches an allocation share against the rest of gross wealth held constant", () => {
    const doc = document({ savingsAccountAssets: [savings("a", 200), savings("b", 800, { accountType: "term_account" })] });
    const target = goal("g", { type: "allocation", scopeType: "assets", assetRefs: [{ family: "savings", id: "a" }], targetAllocationPercent: 50, plannedMonthlyInvestment: 100 });
    expect(project(doc, target)).toMatchObject({ currentMetric: 20, monthsToTarget: 6, status: "in_progress" });
  });

  it("compounds new capital at the income yield, reinvesting the income", () => {
    const doc = document({ savingsAccountAssets: [savings("a", 10_000, { interestRate: 12 })] });
    const target = goal("g", { type: "passive_income", family: "savings", targetMonthlyIncome: 125, plannedMonthlyInvestment: 1_000, reinvestIncome: true });
    expect(project(doc, target)).toMatchObject({ currentMetric: 100, effectiveAnnualReturnPercent: 12, estimatedMonthlyReinvestment: 100, monthsToTarget: 3 });
  });

  it("rounds the required contribution up to the cent, 0 when nothing is needed and none without months", () => {
    const simulation: GoalSimulation = { type: "value", startValue: 0, annualIncome: 0, yieldPercent: 0, valuationPercent: 0, reinvestIncome: false, grossWealth: 0 };
    expect(requiredGoalContribution(simulation, 3, 100)).toBe(33.34);
    expect(requiredGoalContribution({ ...simulation, startValue: 100 }, 3, 100)).toBe(0);
    expect(requiredGoalContribution(simulation, 0, 100)).toBeNull();
  });

  it.each([
    ["2025-07-14", 1],
    ["2025-07-15", 1],
    ["2025-07-16", 2],
    ["2025-06-16", 1],
    ["2026-06-15", 12],
    ["2024-01-01", 0],
    ["", 0],
  ])("counts %s as %d months from 15 June 2025", (date, months) => {
    expect(monthsUntilDate(now, date)).toBe(months);
  });
});

describe("scopes", () => {
  const doc = deepFreeze(
    document({
      exchangeRates: rates({ USD_EUR: 1 }),
      depositaries: [depositary("d", { countryCode: "US" })],
      supports: [support("s1", { depositaryId: "d", currency: "USD", name: "Broker" }), support("s2", { currency: "usd", name: "Bank" }), support("s3", { currency: "EUR", name: "Third" })],
      realEstateAssets: [realEstate("r", 100, { countryCode: "FR", supportId: "s1", name: "Flat" })],
      securitiesAssets: [security("x", 1, 10, { supportId: "s1", currency: "USD", name: "X" }), security("y", 1, 20, { supportId: "s2", currency: "USD", name: "Y" })],
      savingsAccountAssets: [savings("z", 5, { supportId: "s3", name: "Z" })],
    }),
  );

  it("builds one row per asset with its country, values and incomes", () => {
    const rows = goalScopeAssetRows(doc, now);
    expect(rows.map((row) => [row.family, row.id, row.countryCode, row.netValue, row.grossValue])).toEqual([
      ["real_estate", "r", "FR", 100, 100],
      ["securities", "x", "US", 10, 10],
      ["securities", "y", "", 20, 20],
      ["savings", "z", "", 5, 5],
    ]);
    expect(goalScopeAssetRows(doc, now)).toBe(rows);
  });

  it.each<[Partial<InvestmentGoal>, string[]]>([
    [{ family: "securities" }, ["x", "y"]],
    [{ scopeType: "supports", supportIds: ["s1", "s3"] }, ["r", "x", "z"]],
    [{ scopeType: "country", countryCode: "US" }, ["x"]],
    [{ scopeType: "currency", scopeCurrency: "USD" }, ["x", "y"]],
    [{ scopeType: "currency", scopeCurrency: "usd" }, []],
    [{ scopeType: "assets", assetRefs: [{ family: "savings", id: "z" }, { family: "crypto", id: "gone" }] }, ["z", "gone"]],
  ])("selects the references of %j", (overrides, ids) => {
    expect(goalScopeRefs(doc, goal("g", overrides), goalScopeAssetRows(doc, now)).map((ref) => ref.id)).toEqual(ids);
  });

  it.each<[Partial<InvestmentGoal>, string]>([
    [{ scopeType: "currency", scopeCurrency: " chf " }, "CHF"],
    [{ scopeType: "currency", scopeCurrency: " " }, "EUR"],
    [{ scopeType: "supports", supportIds: ["s1", "s2"] }, "USD"],
    [{ scopeType: "supports", supportIds: ["s1", "s3"] }, "EUR"],
    [{ scopeType: "supports", supportIds: ["s1", "missing"] }, "EUR"],
    [{ scopeType: "assets", assetRefs: [{ family: "securities", id: "x" }, { family: "securities", id: "y" }] }, "USD"],
    [{ family: "securities" }, "EUR"],
  ])("presets the target currency of %j to %s", (overrides, expected) => {
    expect(goalScopeCurrency(doc, goal("g", overrides), now)).toBe(expected);
  });

  it("labels a scope by its code or by up to two names and the count of the others", () => {
    expect(goalScopeLabel(doc, goal("g", { scopeType: "supports", supportIds: ["s1", "gone", "s2"] }))).toBe("Broker, Bank");
    expect(goalScopeLabel(doc, goal("g", { scopeType: "supports", supportIds: ["s1", "s2", "s3"] }))).toBe("Broker, Bank +1");
    const assets = goal("g", { scopeType: "assets", assetRefs: ["r", "x", "y", "z"].map((id) => ({ family: id === "r" ? "real_estate" : id === "z" ? "savings" : "securities", id })) as InvestmentGoal["assetRefs"] });
    expect(project(doc, assets).scopeLabel).toBe("Flat, X +2");
    expect(goalScopeLabel(doc, goal("g", { scopeType: "country", countryCode: "FR" }))).toBe("FR");
  });
});

describe("goal helpers", () => {
  it("creates a value goal on a family scope in the primary currency", () => {
    const created = createInvestmentGoal(document({ primaryCurrency: "CHF" }), now);
    expect(created).toMatchObject({ type: "value", scopeType: "family", targetCurrency: "CHF", contributionMode: "fixed", state: "active", createdAt: now.toISOString(), name: "" });
    expect(created.family).toBeUndefined();
    expect(created.id).toMatch(/^[0-9a-f-]{36}$/);
  });

  it("uses the target-date mode when asked, or when the mode is absent and a date is set", () => {
    expect(usesTargetDateContribution(goal("g", { contributionMode: "target_date" }))).toBe(true);
    expect(usesTargetDateContribution(goal("g", { contributionMode: "fixed", targetDate: "2030-01-01" }))).toBe(false);
    expect(usesTargetDateContribution({ ...goal("g", { targetDate: "2030-01-01" }), contributionMode: undefined as never })).toBe(true);
  });

  it("converts with the document's rates and gives the current metric in the goal currency", () => {
    const doc = document({ exchangeRates: rates({ EUR_USD: 2 }), savingsAccountAssets: [savings("a", 100)] });
    expect(convertWithDocumentRates(doc, 10, "USD", "EUR")).toBe(5);
    expect(convertWithDocumentRates(doc, 10, "GBP", "EUR")).toBeNull();
    const target = goal("g", { family: "savings", targetValue: 1_000, targetCurrency: "USD" });
    expect(goalCurrentMetricInGoalCurrency(doc, target, project(doc, target))).toBe(200);
    const allocation = goal("g", { type: "allocation", family: "savings", targetAllocationPercent: 150 });
    expect(goalCurrentMetricInGoalCurrency(doc, allocation, project(doc, allocation))).toBe(100);
  });

  it("finds the first budget entry linked to a goal", () => {
    const doc = document({
      budgets: [budget("a1", [budgetEntry({ id: "x" })]), budget("a2", [budgetEntry({ id: "y", investmentGoalId: "g" }), budgetEntry({ id: "z", investmentGoalId: "g" })])],
    });
    expect(findGoalBudgetEntry(doc, "g")).toEqual({ budgetId: "b-a2", accountId: "a2", entryId: "y" });
    expect(findGoalBudgetEntry(doc, "other")).toBeNull();
  });

  it.each<[string, string, "before" | "after", string[]]>([
    ["c", "a", "before", ["c", "a", "b"]],
    ["a", "c", "after", ["b", "c", "a"]],
    ["a", "b", "after", ["b", "a", "c"]],
    ["c", "b", "before", ["a", "c", "b"]],
  ])("moves %s %s %s", (moved, target, placement, expected) => {
    const items = deepFreeze([{ id: "a" }, { id: "b" }, { id: "c" }]);
    expect(reorderById(items, moved, target, placement).map((item) => item.id)).toEqual(expected);
  });

  it("returns the same list when an id is missing or both are equal", () => {
    const items = [{ id: "a" }, { id: "b" }];
    expect(reorderById(items, "a", "a", "after")).toBe(items);
    expect(reorderById(items, "x", "a", "after")).toBe(items);
    expect(reorderById(items, "a", "x", "before")).toBe(items);
  });
});

describe("investmentGoalsSummary", () => {
  it("is empty without goals", () => {
    expect(investmentGoalsSummary(empty, now)).toEqual({
      totalMonthlyEffort: 0,
      activeCount: 0,
      pausedCount: 0,
      minimumHorizonMonths: null,
      maximumHorizonMonths: null,
      calculableHorizonCount: 0,
    });
  });

  it("sums the active efforts in the primary currency and spans the horizons of the goals in progress", () => {
    const doc = document({
      exchangeRates: rates({ USD_EUR: 0.5 }),
      investmentGoals: [
        goal("fixed", { family: "crypto", targetValue: 1_000, plannedMonthlyInvestment: 100 }),
        goal("dated", { family: "crypto", targetValue: 12_000, targetCurrency: "USD", targetDate: "2026-06-15", contributionMode: "target_date" }),
        goal("paused", { family: "crypto", targetValue: 1_000, state: "paused", targetDate: "2027-06-15", contributionMode: "target_date" }),
        goal("broken", { scopeType: "assets", targetValue: 10 }),
      ],
    });
    expect(investmentGoalsSummary(doc, now)).toEqual({
      totalMonthlyEffort: 100 + 500 + 0,
      activeCount: 3,
      pausedCount: 1,
      minimumHorizonMonths: 10,
      maximumHorizonMonths: 24,
      calculableHorizonCount: 3,
    });
  });

  it("has no total effort when an active goal's effort cannot be converted", () => {
    const doc = document({ investmentGoals: [goal("g", { family: "crypto", targetValue: 10, targetCurrency: "GBP", plannedMonthlyInvestment: 5 })] });
    expect(investmentGoalsSummary(doc, now).totalMonthlyEffort).toBeNull();
  });
});

describe("the budget's goal planner", () => {
  it("gives a goal-linked entry the goal's monthly contribution in the account's currency", () => {
    const planner: BudgetGoalPlanner = (doc, target) => {
      const projection = projectInvestmentGoal(doc, target, now);
      return { reached: projection.status === "reached", monthlyContribution: goalMonthlyContribution(doc, target, projection), currency: goalCurrency(doc, target) };
    };
    const linked = goal("g", { family: "crypto", targetValue: 10_000, targetDate: "2026-06-15", contributionMode: "target_date" });
    const doc = document({
      exchangeRates: rates({ EUR_USD: 2 }),
      savingsAccountAssets: [savings("acc", 0, { currency: "USD" })],
      investmentGoals: [linked],
      budgets: [budget("acc", [budgetEntry({ id: "e", kind: "expense", category: "investment", investmentGoalId: "g" })])],
    });
    const resolved = resolveBudgetEntry(doc, doc.budgets[0].entries[0], "USD", { goalPlanner: planner });
    expect(resolved).toMatchObject({ name: "Goal g", amount: 1666.68, currency: "USD", frequency: "monthly", goalPaused: false });
  });
});
