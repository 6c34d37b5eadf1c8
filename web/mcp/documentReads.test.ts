import { describe, expect, it } from "vitest";
import { addMonthsToMonthKey } from "../budget";
import { budget, entry, savingsAccount } from "../budget/testFixtures";
import { createSavingsAccountAsset, createSecuritiesAsset, createSupport, createOwner, currentMonthKey, recordDocumentInJournal } from "../document";
import { eurDocument, investmentGoal, ratesFrom } from "../document/testHelpers";
import type { VoreviDocument } from "../document/types";
import type { McpApplicationContext } from "./context";
import { executeMcpTool } from "./executor";
import { McpToolError } from "./toolError";

const open = { allowRead: true, allowWrite: false };
const readable = (overrides: Partial<VoreviDocument> = {}) => ({ ...eurDocument(overrides), mcpPermissions: open });
const context = (document: VoreviDocument): McpApplicationContext => ({
  globalEnabled: true,
  serverAvailable: true,
  document,
  documentSessionId: "s-1",
  documentRevision: 1,
});
const call = async (document: VoreviDocument, name: string, args: Record<string, unknown>) =>
  (await executeMcpTool(name, args, context(document))).data as Record<string, any>;

async function failure(document: VoreviDocument, name: string, args: Record<string, unknown>): Promise<McpToolError> {
  try {
    await executeMcpTool(name, args, context(document));
  } catch (error) {
    if (error instanceof McpToolError) return error;
    throw error;
  }
  throw new Error("the call succeeded");
}

describe("list_assets and get_asset", () => {
  const support = { ...createSupport("EUR"), id: "sup-1" };
  const usd = { ...createSavingsAccountAsset(), id: "usd-1", name: "Dollar account", supportId: support.id, currency: "USD", balance: 100 };

  it.each([
    ["a category outside real estate", { category: "primary_residence", family: "savings" }, "Asset category filters apply only to real estate.", { allowedValues: ["real_estate"] }],
    ["a real-estate type with securities", { type: "house", family: "securities" }, "Asset family and type filters are incompatible.", { compatibleFamily: "real_estate" }],
    ["a category with a savings type", { category: "rental", type: "current_account" }, "Asset category and type filters are incompatible.", { field: "type" }],
    ["an unknown support", { supportId: "deleted" }, "The referenced discovery filter does not exist in the current document.", { reason: "unknown-reference", discoveryTool: "list_supports" }],
  ])("refuses %s", async (_name, args, message, details) => {
    const error = await failure(readable({ supports: [support] }), "list_assets", args);
    expect(error).toMatchObject({ code: "INVALID_ARGUMENT", message });
    expect(error.details).toMatchObject(details);
  });

  it("an asset without a rate has no converted value, net value or performance", async () => {
    const document = readable({ supports: [support], savingsAccountAssets: [usd] });
    const page = await call(document, "list_assets", { family: "savings" });
    expect(page.items[0].derived).toEqual({ grossValue: 100, primaryCurrencyValue: null, primaryCurrency: "EUR" });
    const detail = await call(document, "get_asset", { family: "savings", id: usd.id });
    expect(detail.derived).toMatchObject({ grossValue: 100, netValue: null, performance: null, primaryCurrencyConversion: { rateState: "missing", sourceCurrency: "USD" } });
    const converted = await call(readable({ supports: [support], savingsAccountAssets: [usd], exchangeRates: ratesFrom({ EUR_USD: 2 }) }), "get_asset", { family: "savings", id: usd.id });
    expect(converted.derived.netValue).toBeCloseTo(50);
    const wrongFamily = await failure(document, "get_asset", { family: "crypto", id: usd.id });
    expect(wrongFamily).toMatchObject({ code: "NOT_FOUND", message: "Asset not found.", details: { discoveryTool: "list_assets" } });
  });

  it("filters combine; only a complete unfiltered page carries the owners' comparison", async () => {
    const owners = [{ ...createOwner("A"), id: "o-a" }, { ...createOwner("B"), id: "o-b" }];
    const shared = { ...support, ownerships: [{ ownerId: "o-a", percentage: 50 }, { ownerId: "o-b", percentage: 50 }] };
    const solo = { ...createSupport("EUR"), id: "sup-2", ownerships: [{ ownerId: "o-a", percentage: 100 }] };
    const fund = { ...createSecuritiesAsset(), id: "f-1", name: "World fund", symbol: "CW8", supportId: solo.id, currency: "EUR", quantity: 10, currentValue: 10 };
    const cash = { ...usd, currency: "EUR" };
    const document = readable({ owners, supports: [shared, solo], savingsAccountAssets: [cash], securitiesAssets: [fund] });
    const several = await call(document, "list_assets", { minimumOwnerCount: 2 });
    expect(several.items.map((row: { id: string }) => row.id)).toEqual([cash.id]);
    expect(several.ownerFamilyStructureComparison).toBeUndefined();
    expect((await call(document, "list_assets", { query: "cw8", ownerId: "o-a" })).items).toHaveLength(1);
    const all = await call(document, "list_assets", {});
    expect(all.ownerFamilyStructureComparison.mostDifferentOwner).toMatchObject({ ownerId: "o-b", largestAbsolutePercentagePointDifference: expect.any(Number) });
    expect(all.ownerFamilyStructureComparison.owners).toHaveLength(2);
  });
});

describe("analyses", () => {
  const usd = { ...createSavingsAccountAsset(), id: "usd-1", currency: "USD", balance: 100 };

  it.each([
    [["statistics"], "answers"],
    [["rankings"], "answers"],
    [["debt"], "MISSING_EXCHANGE_RATE"],
    [["availability"], "MISSING_EXCHANGE_RATE"],
  ])("without a USD rate, %j %s", async (analyses, outcome) => {
    const document = readable({ savingsAccountAssets: [usd] });
    if (outcome === "answers") {
      const data = await call(document, "get_portfolio_analyses", { analyses });
      expect(Object.keys(data)).toEqual(analyses);
    } else {
      const error = await failure(document, "get_portfolio_analyses", { analyses });
      expect(error).toMatchObject({ code: outcome, details: { unavailableCurrencyPairs: [{ from: "USD", to: "EUR" }] } });
    }
  });

  it("passive income without a rate keeps its groups but no totals", async () => {
    const document = readable({ savingsAccountAssets: [{ ...usd, interestRate: 3 }] });
    const data = await call(document, "get_passive_income_analysis", { groupBy: "depositary" });
    expect(data).toMatchObject({ totals: null, partial: true, groupBy: "depositary", unavailableCurrencyPairs: [{ from: "USD", to: "EUR" }] });
  });
});

describe("history and journal", () => {
  it.each([
    [{ view: "changes", collection: "assets", from: "2020-01-01", to: "2030-01-10" }, "The journal range cannot exceed 3660 days."],
    [{ view: "changes", collection: "assets", from: "2020-02-01", to: "2020-01-01" }, "from must be earlier than or equal to to."],
    [{ view: "contributions", collection: "exchange_rates", from: "2020-01-01", to: "2020-02-01" }, "contributions is only available for portfolio, assets, liabilities and owners."],
    [{ view: "state", collection: "owners", at: "2020-01-01", assetFamilies: ["savings"] }, "assetFamilies is only valid for the assets collection."],
  ])("refuses %j", async (args, message) => {
    expect(await failure(readable(), "get_vorevi_journal", args)).toMatchObject({ code: "INVALID_ARGUMENT", message });
  });

  it("accepts a range of 3660 days; a document without a journal gives an empty page with null bounds", async () => {
    const data = await call(readable(), "get_vorevi_journal", { view: "changes", collection: "assets", from: "2020-01-01", to: "2030-01-08" });
    expect(data).toMatchObject({ items: [], bounds: { firstDate: null, lastDate: null }, query: { from: "2020-01-01", to: "2030-01-08" } });
  });

  it("reads the state, changes and contributions of a recorded journal", async () => {
    const account = { ...savingsAccount("acc-1"), balance: 100 };
    const first = recordDocumentInJournal(readable({ savingsAccountAssets: [account], exchangeRates: ratesFrom({ USD_EUR: 0.9 }) }), new Date("2025-03-01T12:00:00Z"));
    const second = recordDocumentInJournal({ ...first, savingsAccountAssets: [{ ...account, balance: 250 }] }, new Date("2025-03-05T12:00:00Z"));
    const before = await call(second, "get_vorevi_journal", { view: "state", collection: "assets", at: "2025-02-01" });
    expect(before.items[0]).toMatchObject({ state: "baseline_assumption", entity: { kind: "asset", id: "acc-1", family: "savings" } });
    const changes = await call(second, "get_vorevi_journal", { view: "changes", collection: "assets", from: "2025-03-02", to: "2025-03-31" });
    expect(changes.items).toEqual([
      expect.objectContaining({ date: "2025-03-05", changeKind: "updated", changedFields: ["balance"], before: expect.objectContaining({ balance: 100 }), after: expect.objectContaining({ balance: 250 }) }),
    ]);
    const contributions = await call(second, "get_vorevi_journal", { view: "contributions", collection: "assets", from: "2025-03-01", to: "2025-03-31" });
    expect(contributions.items[0].metrics.netValue).toMatchObject({ previousState: "absent", differenceReason: "no_previous" });
    expect(contributions.items[1].metrics.netValue).toMatchObject({ previousValue: 100, currentValue: 250, difference: 150, differenceReason: null });
    expect(contributions.items[1].concurrentSourceFields).toEqual(["balance"]);
    const rates = await call(second, "get_vorevi_journal", { view: "state", collection: "exchange_rates", at: "2025-03-31" });
    expect(rates.items[0].entity).toEqual({ kind: "exchange_rate", id: "USD/EUR", from: "USD", to: "EUR" });
    const history = await call(second, "get_vorevi_history", { series: ["assets"], assetIds: ["acc-1"], from: "2025-03-05", to: "2025-03-05" });
    expect(history.items).toEqual([{ date: "2025-03-05", availability: "available", currency: "EUR", assets: [{ id: "acc-1", family: "savings", value: 250, passiveIncomeAnnualNet: 0 }] }]);
  });

  it("variations: the five newest years without years, the named ones with", async () => {
    const history = Array.from({ length: 8 }, (_, index) => ({
      date: `${2018 + index}-06-30`,
      availability: "available" as const,
      totalValue: 1000 * (index + 1),
      passiveIncomeAnnualNet: 0,
      assets: [],
      liabilities: [],
      owners: [],
    }));
    const document = readable({ history });
    const rows = (await executeMcpTool("get_net_vorevi_variations", {}, context(document))).data as { year: number; referenceValue: number | null }[];
    expect(rows.map((row) => row.year)).toEqual([2025, 2024, 2023, 2022, 2021]);
    const named = (await executeMcpTool("get_net_vorevi_variations", { years: [2019] }, context(document))).data as { year: number; value: number; referenceValue: number; rate: number }[];
    expect(named).toEqual([expect.objectContaining({ year: 2019, value: 2000, referenceValue: 1000, rate: 100 })]);
  });
});

describe("budget projection", () => {
  const month = currentMonthKey();

  it.each([
    [addMonthsToMonthKey(month, -1), false],
    [month, true],
    [addMonthsToMonthKey(month, 1200), true],
    [addMonthsToMonthKey(month, 1201), false],
  ])("month %s accepted: %s", async (target, accepted) => {
    const document = readable();
    if (accepted) await expect(call(document, "get_budget_projection", { month: target })).resolves.toMatchObject({ month: target });
    else expect((await failure(document, "get_budget_projection", { month: target })).message).toBe("Budget projections require a valid current or future month within 1200 months.");
  });

  it("reports the shortfall below the minimum balance, and a negative minimum as 0", async () => {
    const next = addMonthsToMonthKey(month, 1);
    const spend = entry({ id: "rent", amount: 20, nextOccurrence: `${next}-10`, frequency: "once" });
    const account = savingsAccount("acc-1", { balance: 100 });
    const other = savingsAccount("acc-2", { balance: 10 });
    const document = readable({
      savingsAccountAssets: [account, other],
      budgets: [budget("acc-1", { minimumBalance: 100, entries: [spend] }), budget("acc-2", { minimumBalance: -5 })],
    });
    const data = await call(document, "get_budget_projection", { month: next });
    const [first, second] = data.accounts;
    expect(first.balanceProjection).toMatchObject({ openingBalance: 100, closingBalance: 80, minimumBalance: 100, belowMinimum: true, shortfall: 20, partial: false });
    expect(second.balanceProjection).toMatchObject({ minimumBalance: 0, belowMinimum: false, shortfall: 0 });
    expect(data.scheduledEntries).toEqual([expect.objectContaining({ id: "rent", occurrences: [`${next}-10`], accountName: "Account acc-1" })]);
    const only = await call(document, "get_budget_projection", { month: next, accountId: "acc-2" });
    expect(only.accounts.map((row: { accountId: string }) => row.accountId)).toEqual(["acc-2"]);
    expect(only.scheduledEntries).toEqual([]);
  });

  it("one account without a rate leaves every closing balance unknown", async () => {
    const document = readable({
      savingsAccountAssets: [savingsAccount("acc-1", { balance: 100 }), savingsAccount("acc-2", { balance: 100, currency: "USD" })],
      budgets: [budget("acc-1"), budget("acc-2", { entries: [entry({ id: "x", amount: 10, nextOccurrence: `${month}-28`, currency: "EUR" })] })],
    });
    const data = await call(document, "get_budget_projection", { month });
    expect(data.accounts).toHaveLength(2);
    for (const row of data.accounts) expect(row.balanceProjection).toMatchObject({ closingBalance: null, belowMinimum: null, partial: true, missingCurrencies: ["EUR"] });
  });

  it("a completed occurrence leaves the schedule but stays in the configured month", async () => {
    const date = `${month}-01`;
    const paid = entry({ id: "paid", amount: 30, nextOccurrence: date, completedOccurrences: [date], completedOccurrenceAmounts: { [date]: { amount: 30, currency: "EUR" } } });
    const document = readable({ savingsAccountAssets: [savingsAccount("acc-1", { balance: 100 })], budgets: [budget("acc-1", { entries: [paid] })] });
    const data = await call(document, "get_budget_projection", { month });
    expect(data.scheduledEntries).toEqual([]);
    expect(data.global.configuredMonth.expenses).toBe(30);
    expect(data.global.month.expenses).toBe(0);
  });

  it("the flow refuses an unknown view; the goal projections answer with their defaults", async () => {
    expect((await failure(readable(), "get_budget_flow", { month, view: "accounts" })).code).toBe("INVALID_ARGUMENT");
    const goal = investmentGoal("g-1");
    const document = readable({ investmentGoals: [goal] });
    const projection = await call(document, "get_investment_goal_portfolio_projection", {});
    expect(projection.collection).toBeNull();
    expect(projection.effectiveOptions).toEqual({
      includedGoalTypes: ["value", "allocation", "passive_income"],
      includeContributions: true,
      includeGoalReturns: true,
      includeLiabilityRepayments: false,
      includeOtherYieldingAssets: false,
      includeNonReinvestedIncome: false,
      horizon: "goals",
    });
    expect(await call(document, "get_investment_goal_projection", { id: "g-1" })).toMatchObject({ goalId: "g-1", goalState: "active", goal: { id: "g-1" } });
  });
});

describe("missing valuation pairs", () => {
  it("are the document model's pairs without a rate, on a large portfolio with rates removed", async () => {
    const { generateHouseholdDocument } = await import("../../bench/domain/generator");
    const { uniqueMissingPairs, valuationCurrencyPairs, createRealEstateAsset } = await import("../document");
    const { missingValuationPairs } = await import("./assetValues");
    const generated = generateHouseholdDocument();
    const house = { ...createRealEstateAsset(), currency: "EUR", incomeExpenses: [{ id: "x", category: "taxes" as const, type: "Tax", currency: "SEK", amount: 1, frequency: "annual" as const }] };
    const cases = [
      generated,
      { ...generated, exchangeRates: {} },
      { ...generated, exchangeRates: Object.fromEntries(Object.entries(generated.exchangeRates).slice(1)), realEstateAssets: [...generated.realEstateAssets, house] },
      eurDocument(),
    ];
    for (const document of cases) {
      expect(missingValuationPairs(document)).toEqual(uniqueMissingPairs(document.exchangeRates, valuationCurrencyPairs(document)));
    }
    expect(missingValuationPairs(cases[1]).length).toBeGreaterThan(0);
  });
});
