import { describe, expect, it } from "vitest";
import { identifierLabels } from "./agentStrategies";
import { createAssistantToolContract } from "../mcp/toolContract";
import { fixtureContext, readThrough } from "./fixtures/portfolio";
import { envelopeOf } from "./testContract";
import { formatToolResultForModel } from "./toolResults";

const labels = identifierLabels("en");
const format = (tool: string, data: unknown, budget = 8000) => formatToolResultForModel(tool, envelopeOf(data), labels, budget);
const record = (tool: string, data: unknown) => JSON.parse(format(tool, data).content);

describe("formatToolResultForModel", () => {
  it("wraps the tool contract without evidence or labels", () => {
    expect(record("get_tool_contract", { tools: [] })).toEqual({ currentPortfolioEvidence: false, sourceTool: "get_tool_contract", result: envelopeOf({ tools: [] }) });
  });

  it("labels families, sums family sets and renames the total", () => {
    const data = {
      groupBy: "family",
      ownerId: null,
      total: 1000,
      hasMore: false,
      partial: false,
      items: [
        { id: "securities", value: 600, percentage: 60 },
        { id: "crypto", value: 100, percentage: 10 },
        { id: "savings", value: 300, percentage: 30 },
      ],
      globalComparison: { groupBy: "family", total: 5000, items: [] },
    };
    const result = record("get_portfolio_allocation", data).result.data;
    expect(result.items[0]).toEqual({ id: "securities", value: 600, percentage: 60, label: "Stocks and funds" });
    expect(result.familySetAggregates).toEqual({ financial_investments: { familyIds: ["securities", "scpi", "crypto", "precious_metals"], value: 700, percentage: 70 } });
    expect(result.grossPortfolioTotal).toBe(1000);
    expect(result.total).toBeUndefined();
    expect(result.globalComparison).toEqual({ groupBy: "family", items: [], grossPortfolioTotal: 5000 });
    const owned = record("get_portfolio_allocation", { ...data, ownerId: "o1" }).result.data;
    expect(owned.ownerAttributedTotal).toBe(1000);
  });

  it("adds leading income aggregates, but passes a partial analysis unchanged", () => {
    const data = {
      groupBy: "asset",
      partial: false,
      totals: { totalAnnualIncome: 1200 },
      groups: { items: [{ id: "a", annualIncome: 600 }, { id: "b", annualIncome: 300 }], hasMore: true },
    };
    const result = record("get_passive_income_analysis", data).result.data;
    expect(result.leadingAggregates).toEqual({
      1: { count: 1, annualIncome: 600, monthlyIncome: 50, percent: 50 },
      2: { count: 2, annualIncome: 900, monthlyIncome: 75, percent: 75 },
    });
    expect(result.familySetAggregates).toEqual({});
    expect(record("get_passive_income_analysis", { ...data, partial: true }).result.data).toEqual({ ...data, partial: true });
  });

  it("sums a family set over the family rows of a real passive-income read", async () => {
    const [read] = await readThrough(createAssistantToolContract(() => fixtureContext()), [["get_passive_income_analysis", { groupBy: "family" }]]);
    const result = JSON.parse(formatToolResultForModel(read.tool, read.result, labels, 8000).content).result.data;
    expect(result.familySetAggregates.financial_investments).toMatchObject({ annualIncome: 120, monthlyIncome: 10 });
    expect(result.familySetAggregates.financial_investments.percent).toBeCloseTo(28.5714, 3);
  });

  it("cuts concentration rankings to ten rows with metadata", () => {
    const rows = (count: number) => Array.from({ length: count }, (_, index) => ({ id: `r${index}` }));
    const result = record("get_portfolio_analyses", { concentration: { rankings: { asset: rows(25), support: rows(4) } } }).result.data;
    expect(result.concentration.rankings.asset).toHaveLength(10);
    expect(result.concentration.rankingMetadata).toEqual({
      asset: { returnedItemCount: 10, totalItemCount: 25, hasMore: true },
      support: { returnedItemCount: 4, totalItemCount: 4, hasMore: false },
    });
  });

  it("compares the history range only across distinct dates", () => {
    const two = record("get_vorevi_history", { items: [{ date: "2026-03-01", totalValue: 110, owners: [{}] }, { date: "2026-01-01", totalValue: 100 }] }).result;
    expect(Object.keys(two)).toEqual(["documentSessionId", "documentRevision", "primaryCurrency", "referenceDate", "derived", "data"]);
    expect(two.derived).toEqual({
      rangeComparison: { startDate: "2026-01-01", startValue: 100, endDate: "2026-03-01", endValue: 110, amountChange: 10, percentageChange: 10 },
      detailAvailability: { assets: false, liabilities: false, owners: true },
    });
    const same = record("get_vorevi_history", { items: [{ date: "2026-01-01", totalValue: 100 }, { date: "2026-01-01", totalValue: 90 }] }).result;
    expect(same.derived).toEqual({ detailAvailability: { assets: false, liabilities: false, owners: false } });
  });

  it("finds the strongest monthly rise and fall", () => {
    const years = [
      { year: 2025, strongestMonthlyRise: { month: 3, change: 50 }, strongestMonthlyFall: { month: 5, change: -20 } },
      { year: 2026, strongestMonthlyRise: { month: 1, change: 80 }, strongestMonthlyFall: null },
    ];
    expect(record("get_net_vorevi_variations", years).result.derived).toEqual({
      globalMonthlyExtrema: { rise: { month: 1, change: 80, year: 2026 }, fall: { month: 5, change: -20, year: 2025 } },
    });
  });

  it("summarises journal evidence", () => {
    const items = [
      { state: "deleted", changeKind: "deleted", metrics: {} },
      { state: "active", changeKind: "updated", metrics: { value: { difference: 5 }, income: { difference: null } } },
    ];
    expect(record("get_vorevi_journal", { items }).result.data.evidenceSummary).toEqual({
      returnedItems: 2,
      deletedItems: 1,
      sourceChangeEvents: 1,
      availableDifferences: 1,
      unavailableDifferences: 1,
      causalAttributionProvided: false,
    });
  });

  it("projects list names and assets without a support", () => {
    const assets = { items: [{ name: "ETF", supportId: "s1" }, { persisted: { name: "Gold", supportId: "" } }] };
    expect(record("list_assets", assets).projection).toEqual({ entityNames: ["ETF", "Gold"], assetNamesWithoutSupport: ["Gold"] });
    expect(record("list_owners", { items: [{ name: "Alice" }] }).projection).toEqual({ entityNames: ["Alice"] });
    expect(record("list_owners", { items: [{ id: 1 }] }).projection).toBeUndefined();
    expect(record("list_owners", { items: [] }).localizedIdentifiers).toEqual(labels);
  });

  it("replaces a result over the budget by the too-large error", () => {
    const budgeted = format("get_portfolio_summary", { text: "x".repeat(3000) }, 500);
    expect(budgeted.tooLarge).toBe(true);
    expect(JSON.parse(budgeted.content).error.code).toBe("RESULT_TOO_LARGE");
  });
});
