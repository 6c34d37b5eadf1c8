import { describe, expect, it } from "vitest";
import type { HistoryPoint } from "../document";
import {
  aggregatePerformance,
  displayedHighestVoreviValue,
  historyReferenceDates,
  periodPerformance,
  recordHighUpdates,
  remainingToGoal,
  voreviGoalProgress,
  voreviHistoryStats,
} from "./situationFigures";

const point = (date: string, totalValue: number): HistoryPoint => ({ date, totalValue, passiveIncomeAnnualNet: 0, assets: [], liabilities: [], owners: [] });

describe("aggregatePerformance", () => {
  it("sums the gains over what was paid", () => {
    expect(aggregatePerformance([{ amount: 100, purchaseValue: 1000 }, { amount: -50, purchaseValue: 1000 }])).toEqual({ amount: 50, rate: 2.5 });
  });
  it("is null, not 0 %, when nothing was paid", () => {
    expect(aggregatePerformance([])).toBeNull();
    expect(aggregatePerformance([{ amount: 10, purchaseValue: 0 }])).toBeNull();
  });
});

describe("period figures", () => {
  it.each([
    ["2026-03-15", { today: "2026-03-14", month: "2026-02-28", year: "2026-01-01" }],
    ["2024-03-01", { today: "2024-02-29", month: "2024-02-29", year: "2024-01-01" }],
    ["2026-01-01", { today: "2025-12-31", month: "2025-12-31", year: "2026-01-01" }],
  ])("on %s the references are %j", (today, expected) => {
    expect(historyReferenceDates(today)).toEqual(expected);
  });

  it("measures from the latest positive point on or before the reference, whatever the order of the history", () => {
    const history = [point("2026-02-28", 0), point("2026-02-20", 800), point("2026-01-31", 500), point("2026-03-01", 2000)];
    expect(periodPerformance(history, 1000, "2026-02-28")).toEqual({ amount: 200, rate: 25 });
    expect(periodPerformance(history, 1000, "2026-01-30")).toBeNull();
  });

  it("uses a point dated 1 January for this year on 1 January, and answers insufficient history per period only", () => {
    const stats = voreviHistoryStats([point("2026-01-01", 900)], 1000, new Date(2026, 0, 1, 12));
    expect(stats.map((stat) => [stat.key, stat.label, stat.performance])).toEqual([
      ["today", "portfolio.today", null],
      ["month", "portfolio.thisMonth", null],
      ["year", "portfolio.thisYear", { amount: 100, rate: expect.closeTo(11.111, 3) }],
    ]);
  });
});

describe("wealth goal", () => {
  it.each([
    [50_000, 100_000, 50, 50_000],
    [100_000, 100_000, 100, 0],
    [150_000, 100_000, 100, 0],
    [-10_000, 100_000, 0, 110_000],
    [10_000, 0, 0, 0],
  ])("net wealth %d against a goal of %d: progress %d, remainder %d", (net, goal, progress, remaining) => {
    expect(voreviGoalProgress(net, goal)).toBe(progress);
    expect(remainingToGoal(net, goal)).toBe(remaining);
  });
});

describe("record highs", () => {
  const stored = { highestVoreviValue: 100_000, highestVoreviValueDate: "2025-06-01", highestPassiveIncomeMonthlyNet: 500, highestPassiveIncomeMonthlyNetDate: "2025-06-01" };
  const now = new Date(2026, 2, 15, 10, 30);

  it("writes a new net-wealth record with today's date and the time of the change", () => {
    expect(recordHighUpdates(stored, 120_000, 6_000, now)).toEqual({ highestVoreviValue: 120_000, highestVoreviValueDate: "2026-03-15", updatedAt: now.toISOString() });
  });

  it("writes a new passive-income record from the annual income divided by twelve", () => {
    expect(recordHighUpdates(stored, 90_000, 7_200, now)).toEqual({ highestPassiveIncomeMonthlyNet: 600, highestPassiveIncomeMonthlyNetDate: "2026-03-15", updatedAt: now.toISOString() });
  });

  it("changes nothing at or below the records, and never records a value that is not a number", () => {
    expect(recordHighUpdates(stored, 100_000, 6_000, now)).toBeNull();
    expect(recordHighUpdates(stored, Number.NaN, Number.NaN, now)).toBeNull();
  });

  it("shows the current value when it is above the stored record", () => {
    expect(displayedHighestVoreviValue(100_000, 120_000)).toBe(120_000);
    expect(displayedHighestVoreviValue(100_000, 90_000)).toBe(100_000);
  });
});

// ---------------------------------------------------------------------------
// computeSituationFigures

import { grossAssetsValue, netVorevi } from "../document";
import type { AllocationView, VoreviDocument } from "../document";
import {
  at,
  crypto,
  depositary,
  document as eurDocument,
  manualLoan,
  metal,
  owner,
  rates,
  realEstate,
  savings,
  scpi,
  security,
  support,
} from "./testFixtures";
import { computeSituationFigures, type SituationLabels } from "./situationFigures";

const english: SituationLabels = {
  allocationView: (view: AllocationView) =>
    ({
      assets: "All assets",
      asset_types: "Asset types",
      cash_investments: "Cash investments",
      crypto: "Cryptocurrencies",
      other_assets: "Other assets",
      precious_metals: "Precious metals",
      real_estate: "Real estate assets",
      scpi: "SCPI",
      securities: "Stocks and funds",
      savings: "Savings accounts",
      supports: "Supports",
      institutions: "Holding structures",
      locations: "Holding locations",
      currencies: "Currencies",
      owners: "Owners",
    })[view],
  savingsAccountType: (type) => `account:${type}`,
  realEstatePropertyType: (type) => `property:${type}`,
  realEstateCategory: (category) => `category:${category}`,
  cashInvestmentType: (type) => `investment:${type}`,
  otherAssetType: (type) => `asset:${type}`,
  metal: (value) => `metal:${value}`,
  metalFormat: (format) => `format:${format}`,
  scpiFallback: "REIT funds (SCPI)",
  noSupport: "No support",
  unnamedDepositary: "Unnamed holding structure",
  unknownLocation: "Unknown",
  countryName: (code) => ({ FR: "France", DE: "Germany" })[code],
  currencyOption: (code) => `${code} - option`,
  ownerType: (type) => (type === "company" ? "Company" : "Individual"),
  familyTitle: (id) => `title:${id}`,
  compare: (a, b) => a.localeCompare(b, "en", { sensitivity: "base" }),
};

const figures = (document: VoreviDocument, now = at("2026-06-15")) => computeSituationFigures(document, { labels: english, now });

describe("computeSituationFigures", () => {
  it("gives the net and gross wealth of the valuation, loans evaluated once", () => {
    const document = eurDocument({
      realEstateAssets: [realEstate("h", 300_000, { purchasePrice: 250_000, netRentalIncomeReceived: 10_000 })],
      savingsAccountAssets: [savings("s", 12_000)],
      realEstateLoanLiabilities: [
        manualLoan("carried", 100_000, { associatedAssets: [{ family: "real_estate", id: "h" }] }),
        manualLoan("free", 5_000),
      ],
    });
    const result = figures(document);
    expect(result.totalVoreviValue).toBe(netVorevi(document));
    expect(result.totalVoreviValue).toBe(207_000);
    expect(result.grossVoreviValue).toBe(grossAssetsValue(document));
    // A mortgaged property: value net of its debt + rent received - purchase price.
    expect(result.familyPerformance.real_estate).toEqual({ amount: 200_000 + 10_000 - 250_000, rate: -16 });
    expect(result.familySummaries["real-estate-loans"].value).toBe(105_000);
  });

  it("leaves an asset whose currency has no rate out of the gains and flags the conversion", () => {
    const document = eurDocument({
      securitiesAssets: [
        security("eur", 10, 120, { purchasePrice: 100 }),
        security("usd", 10, 500, { purchasePrice: 100, currency: "USD" }),
      ],
    });
    const result = figures(document);
    expect(result.currencyConversionUnavailable).toBe(true);
    expect(result.voreviPerformance).toEqual({ amount: 200, rate: 20 });
    expect(figures({ ...document, exchangeRates: rates({ USD_EUR: 0.5 }) }).voreviPerformance).toEqual({ amount: 200 + 2000, rate: (2200 / 1500) * 100 });
  });

  it("shows no gain (not 0 %) when no purchase value is positive", () => {
    const result = figures(eurDocument({ securitiesAssets: [security("a", 10, 120, { purchasePrice: 0 })] }));
    expect(result.voreviPerformance).toBeNull();
  });

  it("reads the period changes, the goal and the displayed record", () => {
    const document = eurDocument({
      savingsAccountAssets: [savings("s", 1_200)],
      voreviGoal: 1_000,
      highestVoreviValue: 900,
      history: [historyPointAt("2025-12-31", 800), historyPointAt("2026-05-31", 1_000), historyPointAt("2026-06-14", 1_100)],
    });
    const result = figures(document);
    // "This year" compares with the last point on or before 1 January.
    expect(result.voreviHistoryStats.map((stat) => stat.performance?.amount ?? null)).toEqual([100, 200, 400]);
    expect(figures({ ...document, history: document.history.slice(1) }).voreviHistoryStats[2]?.performance).toBeNull();
    expect(result.voreviGoalProgress).toBe(100);
    expect(result.remainingToGoal).toBe(0);
    expect(result.voreviGoalEstimate).toEqual({ status: "reached" });
    expect(result.displayedHighestVoreviValue).toBe(1_200);
  });

  it("offers family views only for families that have an asset, sorted by label", () => {
    const result = figures(eurDocument({ savingsAccountAssets: [savings("s", 100)], cryptoAssets: [crypto("c", 1, 10)] }));
    expect(result.sortedAllocationViews).toEqual([
      "assets",
      "asset_types",
      "crypto",
      "currencies",
      "locations",
      "institutions",
      "owners",
      "savings",
      "supports",
    ]);
    expect(figures(eurDocument({ allocationView: "scpi" })).allocationView).toBe("assets");
  });

  it("makes one tile of SCPI codes that differ in case and blanks, labelled with the first", () => {
    const document = eurDocument({
      allocationView: "scpi",
      scpiAssets: [scpi("a", 10, 200, { name: "Alpha", code: " ABC " }), scpi("b", 5, 200, { name: "Other name", code: "abc" }), scpi("c", 1, 50, { code: "" })],
    });
    const result = figures(document);
    expect(result.treemapItems).toEqual([
      { id: "scpi-code-abc", label: "Alpha", detail: "", value: 3_000, color: "#7b5941" },
      { id: "scpi-c", label: "Fund c", detail: "", value: 50, color: "#a98261" },
    ]);
    expect(result.treemapTotalValue).toBe(3_050);
    // The same crypto assets are two tiles in the assets view and one in the crypto view.
    const coins = eurDocument({ cryptoAssets: [crypto("x", 1, 100, { code: "BTC" }), crypto("y", 1, 50, { code: "btc" })] });
    expect(figures(coins).treemapItems.map((item) => item.id)).toEqual(["crypto-x", "crypto-y"]);
    expect(figures({ ...coins, allocationView: "crypto" }).treemapItems.map((item) => [item.id, item.value])).toEqual([["crypto-code-btc", 150]]);
  });

  it("counts a property under its own country and other assets under their holding structure's", () => {
    const document = eurDocument({
      allocationView: "locations",
      depositaries: [depositary("d", { countryCode: "DE" })],
      supports: [support("sup", { depositaryId: "d" })],
      realEstateAssets: [realEstate("h", 1_000, { countryCode: "FR", supportId: "sup" })],
      savingsAccountAssets: [savings("s", 400, { supportId: "sup" }), savings("loose", 50)],
      preciousMetalAssets: [metal("m", { supportId: "sup" })],
    });
    expect(figures(document).treemapItems.map(({ id, label, value, countryCode }) => ({ id, label, value, countryCode }))).toEqual([
      { id: "location-FR", label: "France", value: 1_000, countryCode: "FR" },
      { id: "location-DE", label: "Germany", value: 400, countryCode: "DE" },
    ]);
  });

  it("lists the only owner in the owners view and adds owner evolution views from two owners on", () => {
    const one = eurDocument({ allocationView: "owners", owners: [owner("o1", "Ann")], primaryOwnerId: "o1", savingsAccountAssets: [savings("s", 300)] });
    expect(figures(one).treemapItems).toEqual([{ id: "owner-o1", label: "Ann", detail: "Individual", value: 300, color: "#2f6f4e" }]);
    expect(figures(one).availableEvolutionViews).toEqual(["assets", "savings", "asset_types"]);
    const two = { ...one, owners: [owner("o1", "Ann"), owner("o2", "Bob")] };
    expect(figures(two).availableEvolutionViews.slice(-2)).toEqual(["owner:o1", "owner:o2"]);
  });

  it("orders the portfolio's family sections with the row comparison", () => {
    const document = eurDocument({ savingsAccountAssets: [savings("s", 100)], securitiesAssets: [security("x", 1, 900)] });
    const byValue = computeSituationFigures(document, {
      labels: english,
      now: at("2026-06-15"),
      compareRows: (a, b) => b.value - a.value,
    });
    expect(byValue.familyDisplayOrder).toEqual(["securities", "savings"]);
    expect(byValue.familySummaries.securities).toEqual({ label: "title:securities", value: 900 });
  });
});

function historyPointAt(date: string, totalValue: number) {
  return { date, totalValue, passiveIncomeAnnualNet: 0, assets: [], liabilities: [], owners: [], availability: "available" as const };
}

describe("the goal estimate of the figures", () => {
  it("equals the estimate over the whole history, also for a history out of date order", async () => {
    const { estimateVoreviGoal } = await import("./voreviGoal");
    const history = Array.from({ length: 800 }, (_, day) => {
      const date = new Date(2024, 3, 1 + day, 12);
      const iso = `${date.getFullYear()}-${String(date.getMonth() + 1).padStart(2, "0")}-${String(date.getDate()).padStart(2, "0")}`;
      return historyPointAt(iso, 1_000 + day * 10);
    });
    const now = at("2026-06-15");
    const document = eurDocument({ savingsAccountAssets: [savings("s", 9_000)], voreviGoal: 20_000, history });
    const expected = estimateVoreviGoal(history, 9_000, 20_000, now);
    expect(expected.status).toBe("estimated");
    expect(figures(document, now).voreviGoalEstimate).toEqual(expected);
    const shuffled = [...history.slice(400), ...history.slice(0, 400)];
    expect(figures({ ...document, history: shuffled }, now).voreviGoalEstimate).toEqual(expected);
  });
});
