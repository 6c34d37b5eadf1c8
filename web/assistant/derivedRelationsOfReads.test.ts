// The derived relations measured on real tool outputs: the fixture portfolio
// read through the tool executor, as the orchestrator reads it.
import { describe, expect, it } from "vitest";
import { createAssistantToolContract } from "../mcp/toolContract";
import { deriveArithmeticRelations } from "./derivedRelations";
import { fixtureContext, fixtureMonth, fixturePortfolio, readThrough } from "./fixtures/portfolio";

const contract = createAssistantToolContract(() => fixtureContext());
const relationsOf = async (calls: [string, object][]) => deriveArithmeticRelations(await readThrough(contract, calls), contract, fixtureMonth());

describe("relations of real reads", () => {
  it("derives the projection relations of a real budget projection, whose schema refers to its definitions", async () => {
    const relations = await relationsOf([["get_budget_projection", { month: fixtureMonth() }]]);
    expect(relations?.budgetProjectionAccounts).toMatchObject([
      { budgetId: "bud-1", accountName: "Current account", minimumBalance: 1000, openingBalance: 500, monthlyNetFlow: 1250, projectedBalance: 1750, belowMinimum: false },
    ]);
    for (const name of ["budgetProjectionCoverage", "budgetProjectionExpenseProgress", "budgetProjectedTransferAmounts", "budgetAccountsBelowMinimum"]) {
      expect(relations, name).toHaveProperty(name);
    }
  });

  it("keeps the budget id of a real account detail", async () => {
    const relations = await relationsOf([
      ["list_budget_accounts", {}],
      ["get_budget_account", { id: "bud-1", collection: "entries" }],
    ]);
    expect(relations?.budgetAccountRelationsSnapshot).toMatchObject([{ budgetId: "bud-1", accountId: "sav-1", accountName: "Current account" }]);
  });

  it("reads goal projections' settings under goal, and full-detail goals under persisted", async () => {
    const relations = await relationsOf([
      ["list_investment_goals", { detail: "full" }],
      ["get_investment_goal_projection", { id: "goal-etf" }],
      ["list_budget_accounts", {}],
      ["get_budget_account", { id: "bud-1", collection: "entries" }],
    ]);
    expect(relations?.goalProgressComparisons).toMatchObject([
      { goalId: "goal-etf", type: "value", familyId: "securities", plannedMonthlyInvestment: 50, currency: "EUR", progressPercent: 20 },
    ]);
    expect(relations?.goalMonthlyEfforts).toEqual([
      { goalId: "goal-etf", goalName: "ETF savings", state: "active", plannedMonthlyInvestment: 50, currency: "EUR" },
      { goalId: "goal-re", goalName: "Second flat", state: "active", plannedMonthlyInvestment: 0, currency: "EUR" },
    ]);
    expect(relations?.activeGoalMonthlyEfforts).toHaveLength(2);
    expect(relations?.goalScopeComparisons).toMatchObject([
      { goalId: "goal-etf", scopeType: "family", scopeIds: ["securities"] },
      { goalId: "goal-re", scopeType: "family", scopeIds: ["real_estate"] },
    ]);
    expect(relations?.overlappingGoalScopes).toEqual([]);
    expect(relations?.budgetFundedGoals).toMatchObject([{ goalId: "goal-etf", budgetId: "bud-1", monthlyAmount: 50 }]);
    expect(relations?.goalsWithoutBudgetInvestments).toEqual([{ goalId: "goal-re", goalName: "Second flat", state: "active" }]);
  });

  it("derives the asset page, the ranking and the financing of full-detail assets", async () => {
    const relations = await relationsOf([
      ["get_portfolio_summary", {}],
      ["list_assets", { detail: "full" }],
      ["get_portfolio_allocation", { groupBy: "family" }],
      ["list_liabilities", {}],
    ]);
    expect(relations?.listedAssetPage).toMatchObject({ totalValue: 4500, totalItemCount: 4, complete: true });
    expect((relations?.listedAssetRanking as { items: unknown[] }).items).toEqual([
      { id: "re-flat", label: "Harbour flat", value: 2000 },
      { id: "scpi-1", label: "Office SCPI", value: 1000 },
      { id: "sec-etf", label: "World ETF", value: 1000 },
      { id: "sav-1", label: "Current account", value: 500 },
    ]);
    expect(relations?.listedAssetSnapshot).toEqual(
      expect.arrayContaining([expect.objectContaining({ id: "re-flat", name: "Harbour flat", family: "real_estate", primaryCurrencyValue: 2000 })]),
    );
    expect(relations?.financedAssetComparisons).toMatchObject([{ id: "re-flat", value: 2000, associatedLiabilityPrincipal: 800, percentageFinanced: 40 }]);
    expect(relations?.assetFamilyFinancing).toEqual({ real_estate: { assetValue: 2000, associatedLiabilityPrincipal: 800, percentageFinanced: 40 } });
  });

  it("complements the financial-investment families although crypto and metals have no row", async () => {
    const relations = await relationsOf([["get_portfolio_allocation", { groupBy: "family" }]]);
    expect((relations?.familyAllocationSnapshot as { familySetComplements: unknown[] }).familySetComplements).toEqual([
      { excludedSetId: "financial_investments", excludedFamilyIds: ["securities", "scpi", "crypto", "precious_metals"], excludedValue: 2000, value: 2500, percentage: (2500 / 4500) * 100 },
    ]);
  });

  it("attributes half of a loan's principal to each of its two assets", async () => {
    const base = fixturePortfolio();
    const loan = { ...base.realEstateLoanLiabilities[0], associatedAssets: [{ family: "real_estate" as const, id: "re-flat" }, { family: "scpi" as const, id: "scpi-1" }] };
    const twoAssets = createAssistantToolContract(() => fixtureContext(fixturePortfolio({ realEstateLoanLiabilities: [loan] })));
    const reads = await readThrough(twoAssets, [
      ["list_assets", { detail: "full" }],
      ["list_liabilities", {}],
    ]);
    const relations = deriveArithmeticRelations(reads, twoAssets, fixtureMonth());
    expect(relations?.financedAssetComparisons).toMatchObject([
      { id: "re-flat", associatedLiabilityPrincipal: 400, percentageFinanced: 20 },
      { id: "scpi-1", associatedLiabilityPrincipal: 400, percentageFinanced: 40 },
    ]);
  });
});
