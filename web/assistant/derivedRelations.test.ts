import { describe, expect, it } from "vitest";
import { deriveArithmeticRelations } from "./derivedRelations";
import { envelopeOf } from "./testContract";

const allocationData = (items: object[], patch: object = {}) => ({
  groupBy: "family",
  ownerId: null,
  offset: 0,
  partial: false,
  total: 1000,
  totalItemCount: items.length,
  hasMore: false,
  items,
  ...patch,
});
const row = (id: string, value: number) => ({ id, label: id.toUpperCase(), value, missingCurrencies: [] });

describe("frame", () => {
  it("is absent without computable relations, and ignores earlier revisions", () => {
    expect(deriveArithmeticRelations([])).toBeUndefined();
    expect(deriveArithmeticRelations([{ tool: "get_mcp_status", result: envelopeOf({}) }])).toBeUndefined();
    const stale = { tool: "get_portfolio_summary", result: envelopeOf({ derived: { netVorevi: 1, grossVorevi: 2, debt: 1 } }, 3) };
    const fresh = { tool: "list_owners", result: envelopeOf({ items: [{ id: "o", name: "Ann" }], hasMore: false }) };
    const relations = deriveArithmeticRelations([stale, fresh]);
    expect(relations?.grossVsNetStructure).toBeUndefined();
    expect(relations).toMatchObject({ sourceTools: ["list_owners"], primaryCurrency: "EUR", referenceDate: "2026-03-15", listedOwnerSnapshot: [{ id: "o", name: "Ann" }] });
  });
});

describe("allocation relations", () => {
  it("gives prefixes, the family snapshot and complements, with absent financial families counted 0", () => {
    const relations = deriveArithmeticRelations([
      { tool: "get_portfolio_allocation", result: envelopeOf(allocationData([row("real_estate", 600), row("securities", 300), row("savings", 100)])) },
    ]);
    expect(relations?.rankedAllocationPrefixes).toMatchObject({
      scope: "portfolio-gross-assets",
      complete: true,
      prefixes: [
        { count: 1, value: 600, percentage: 60 },
        { count: 2, value: 900, percentage: 90 },
        { count: 3, value: 1000, percentage: 100 },
      ],
    });
    const snapshot = relations?.familyAllocationSnapshot as Record<string, unknown>;
    expect(snapshot.familyComplements).toEqual([
      { excludedFamilyId: "real_estate", excludedFamilyLabel: "REAL_ESTATE", excludedValue: 600, value: 400, percentage: 40 },
      { excludedFamilyId: "securities", excludedFamilyLabel: "SECURITIES", excludedValue: 300, value: 700, percentage: 70 },
      { excludedFamilyId: "savings", excludedFamilyLabel: "SAVINGS", excludedValue: 100, value: 900, percentage: 90 },
    ]);
    expect(snapshot.familySetComplements).toEqual([
      { excludedSetId: "financial_investments", excludedFamilyIds: ["securities", "scpi", "crypto", "precious_metals"], excludedValue: 300, value: 700, percentage: 70 },
    ]);
  });

  it.each([
    ["values out of order", allocationData([row("a", 100), row("b", 900)])],
    ["a missing conversion", allocationData([row("a", 900), { ...row("b", 100), missingCurrencies: ["USD"] }])],
  ])("derives nothing from %s", (_name, data) => {
    expect(deriveArithmeticRelations([{ tool: "get_portfolio_allocation", result: envelopeOf(data) }])).toBeUndefined();
  });

  it("marks a partial page incomplete and takes no snapshot", () => {
    const data = allocationData([row("a", 500), row("b", 300)], { groupBy: "asset", hasMore: true, totalItemCount: 5 });
    const relations = deriveArithmeticRelations([{ tool: "get_portfolio_allocation", result: envelopeOf(data) }]);
    expect(relations?.rankedAllocationPrefixes).toMatchObject({ complete: false });
    expect(relations?.completeAssetAllocation).toBeUndefined();
  });
});

describe("listed assets", () => {
  const asset = (id: string, value: number) => ({ id, name: id, derived: { primaryCurrencyValue: value, primaryCurrency: "EUR" } });
  it("ranks equal values by id", () => {
    const relations = deriveArithmeticRelations([
      { tool: "get_portfolio_summary", result: envelopeOf({ derived: { netVorevi: 250, grossVorevi: 350, debt: 100, entityCounts: { assets: 3 }, currencyConversionState: "available", unavailableCurrencyPairs: [] } }) },
      { tool: "list_assets", result: envelopeOf({ items: [asset("b", 100), asset("c", 150), asset("a", 50)].map((item, index) => (index === 2 ? { ...item, derived: { primaryCurrencyValue: 100, primaryCurrency: "EUR" } } : item)), total: 3, hasMore: false, nextCursor: null, limit: 10 }) },
    ]);
    const ranking = relations?.listedAssetRanking as { items: { id: string }[]; prefixes: { percentage: number }[] };
    expect(ranking.items.map((item) => item.id)).toEqual(["c", "a", "b"]);
    expect(ranking.prefixes.map((prefix) => prefix.percentage)).toEqual([(150 / 350) * 100, (250 / 350) * 100, 100]);
  });
});

describe("history and records", () => {
  it("compares a 29 February summary with 1 March of the previous year", () => {
    const summary = { ...envelopeOf({ derived: { netVorevi: 120 } }), referenceDate: "2024-02-29" };
    const history = { ...envelopeOf({ items: [{ date: "2023-03-01", totalValue: 100 }, { date: "2023-02-28", totalValue: 90 }] }), referenceDate: "2024-02-29" };
    const relations = deriveArithmeticRelations([
      { tool: "get_vorevi_history", result: history },
      { tool: "get_portfolio_summary", result: summary },
    ]);
    expect(relations?.currentNetVoreviVsOneYearAgo).toEqual({
      historicalDate: "2023-03-01",
      historicalValue: 100,
      currentDate: "2024-02-29",
      currentValue: 120,
      amountChange: 20,
      percentageChange: 20,
      currency: "EUR",
    });
    expect(relations?.historySupportedConclusions).toMatchObject({ startDate: "2023-02-28", endDate: "2023-03-01", netVorevi: { amountChange: 10 } });
  });

  it("compares income and wealth with their records", () => {
    const relations = deriveArithmeticRelations([
      {
        tool: "get_portfolio_summary",
        result: envelopeOf({
          derived: { netVorevi: 900, highestVoreviDistance: 100, highestVoreviDistancePercent: 10 },
          persisted: { highestVoreviValue: 1000, highestVoreviValueDate: "2026-03-05", highestPassiveIncomeMonthlyNet: 200, highestPassiveIncomeMonthlyNetDate: "2025-03-15" },
        }),
      },
      { tool: "get_passive_income_analysis", result: envelopeOf({ totals: { totalMonthlyIncome: 150, totalAnnualIncome: 1800 }, partial: true }) },
    ]);
    expect(relations?.voreviRecordElapsedTime).toEqual({ recordDate: "2026-03-05", referenceDate: "2026-03-15", elapsedDays: 10 });
    expect(relations?.passiveIncomeRecordElapsedTime).toMatchObject({ elapsedDays: 365 });
    expect(relations?.passiveIncomeRecordComparison).toMatchObject({ amountBelowRecord: 50, percentageBelowRecord: 25, amountChangeFromRecord: -50, percentageChangeFromRecord: -25 });
    expect(relations?.incomeVsVoreviRecordComparison).toMatchObject({ fartherFromRecord: "passiveIncome" });
  });
});

describe("passive income", () => {
  const incomeData = (incomes: number[], total: number) => ({
    groupBy: "asset",
    partial: false,
    unavailableCurrencyPairs: [],
    totals: { totalAnnualIncome: total, totalMonthlyIncome: total / 12 },
    groups: { items: incomes.map((annualIncome, index) => ({ family: "securities", id: `a${index}`, name: `A${index}`, annualIncome })), total: incomes.length, hasMore: false, nextCursor: null, limit: 10 },
  });
  it("partitions income that sums to the total", () => {
    const relations = deriveArithmeticRelations([{ tool: "get_passive_income_analysis", result: envelopeOf(incomeData([60, 40], 100)) }]);
    expect(relations?.passiveIncomePartition).toMatchObject({ groups: [{ annualIncome: 60, otherAnnualIncome: 40, percentage: 60, otherPercentage: 40 }, { annualIncome: 40 }] });
  });
  it("gives row shares, not a partition, for groups summing to 99.99 of 100", () => {
    const relations = deriveArithmeticRelations([{ tool: "get_passive_income_analysis", result: envelopeOf({ ...incomeData([60, 39.99], 100), groups: { ...incomeData([60, 39.99], 100).groups, total: 3 } }) }]);
    expect(relations?.passiveIncomePartition).toBeUndefined();
    expect(relations?.passiveIncomeRowShares).toMatchObject({ scope: "observed-groups-of-global-annual-passive-income" });
  });
});

describe("financing and ownership", () => {
  const assets = {
    items: [
      { id: "flat", family: "real_estate", name: "Flat", supportId: "s1", derived: { primaryCurrencyValue: 300000, primaryCurrency: "EUR" } },
      { id: "garage", family: "real_estate", name: "Garage", supportId: "s1", derived: { primaryCurrencyValue: 20000, primaryCurrency: "EUR" } },
      { id: "loose", family: "other_assets", name: "Watch", supportId: "", supportOwnershipCount: 1, derived: { primaryCurrencyValue: 0, primaryCurrency: "EUR" } },
    ],
    total: 3,
    hasMore: false,
    nextCursor: null,
    limit: 10,
  };
  const liabilities = {
    items: [{ id: "loan", name: "Mortgage", associatedAssets: [{ family: "real_estate", id: "flat" }, { family: "real_estate", id: "garage" }], derived: { remainingPrincipalInPrimaryCurrency: 100000 } }],
    hasMore: false,
  };
  const supports = { items: [{ id: "s1", name: "Bank", ownerships: [{ ownerId: "o1", percentage: 60 }, { ownerId: "o2", percentage: 40 }], relationCounts: { assets: 2 } }], hasMore: false };
  const owners = { items: [{ id: "o1", name: "Ann" }, { id: "o2", name: "Bob" }], hasMore: false };

  it("attributes half of a two-asset loan to each asset and splits it among owners", () => {
    const relations = deriveArithmeticRelations([
      { tool: "list_assets", result: envelopeOf(assets) },
      { tool: "list_liabilities", result: envelopeOf(liabilities) },
      { tool: "list_supports", result: envelopeOf(supports) },
      { tool: "list_owners", result: envelopeOf(owners) },
    ]);
    expect(relations?.financedAssetComparisons).toEqual([
      { family: "real_estate", id: "flat", name: "Flat", value: 300000, associatedLiabilityPrincipal: 50000, liabilities: [{ id: "loan", name: "Mortgage", principal: 50000 }], percentageFinanced: (50000 / 300000) * 100 },
      { family: "real_estate", id: "garage", name: "Garage", value: 20000, associatedLiabilityPrincipal: 50000, liabilities: [{ id: "loan", name: "Mortgage", principal: 50000 }], percentageFinanced: 250 },
    ]);
    expect(relations?.debtFinancedOwnership).toEqual({
      attributedPrincipal: 100000,
      owners: [
        { ownerId: "o1", ownerName: "Ann", associatedLiabilityPrincipal: 60000, percentage: 60 },
        { ownerId: "o2", ownerName: "Bob", associatedLiabilityPrincipal: 40000, percentage: 40 },
      ],
    });
    expect(relations?.ownedAssetsWithoutStructure).toEqual([{ assetName: "Watch", supportId: null, ownershipCount: 1 }]);
    const keys = Object.keys(relations ?? {});
    expect(keys.indexOf("listedAssetSnapshot")).toBeLessThan(keys.indexOf("financedAssetComparisons"));
    expect(keys.indexOf("financedAssetComparisons")).toBeLessThan(keys.indexOf("debtFinancedOwnership"));
  });
});
