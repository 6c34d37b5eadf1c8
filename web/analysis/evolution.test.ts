import { describe, expect, it } from "vitest";
import { recordDocumentInJournal } from "../document";
import type { EvolutionPeriod, HistoryPoint, SnapshotAssetEntry } from "../document";
import {
  downsampleDates,
  downsamplePoints,
  passiveIncomeEvolutionPoints,
  passiveIncomeEvolutionSeries,
  passiveIncomeEvolutionViews,
  periodPoints,
  periodStartDate,
  samplingBucketKey,
  samplingGranularity,
  voreviEvolutionPoints,
  voreviEvolutionSeries,
} from "./evolution";
import { at, deepFreeze, document, historyPoint, owner, savings } from "./testFixtures";

function daily(first: string, count: number, make: (date: string, index: number) => Partial<HistoryPoint> = () => ({})): HistoryPoint[] {
  const start = Date.parse(`${first}T00:00:00Z`);
  return Array.from({ length: count }, (_, index) => {
    const date = new Date(start + index * 86_400_000).toISOString().slice(0, 10);
    return historyPoint(date, make(date, index));
  });
}

const asset = (id: string, family: SnapshotAssetEntry["family"], value: number, income?: number): SnapshotAssetEntry =>
  income === undefined ? { id, family, value } : { id, family, value, passiveIncomeAnnualNet: income };

describe("periodStartDate", () => {
  it.each<[EvolutionPeriod, string, string]>([
    ["1_month", "2025-03-31", "2025-03-01"],
    ["year_to_date", "2025-01-01", "2025-01-01"],
    ["year_to_date", "2025-08-20", "2025-01-01"],
    ["1_day", "2025-03-01", "2025-02-28"],
    ["7_days", "2025-03-10", "2025-03-04"],
    ["1_year", "2025-03-10", "2024-03-11"],
    ["5_years", "2025-03-10", "2020-03-11"],
    ["all", "2025-03-10", "0000-01-01"],
  ])("%s on %s starts on %s", (period, today, expected) => {
    expect(periodStartDate(period, at(today))).toBe(expected);
  });
});

describe("periodPoints", () => {
  const history = daily("2025-02-01", 40, (_, index) => ({ totalValue: 100 + index, assets: [asset("a", "savings", 100 + index)] }));
  const base = document({ savingsAccountAssets: [savings("a", 500)], history });
  const today = at("2025-03-20");

  it("shows nothing when the history begins inside the period, except for all", () => {
    expect(periodPoints(base, "3_months", today)).toEqual([]);
    const all = periodPoints(base, "all", today);
    expect(all).toHaveLength(41);
    expect(all[all.length - 1]).toMatchObject({ date: "2025-03-20", totalValue: 500 });
  });

  it("carries the latest earlier value to the start and names its date", () => {
    const gap = document({ savingsAccountAssets: [savings("a", 500)], history: [historyPoint("2025-02-08", { totalValue: 7 }), ...history.slice(30)] });
    const points = periodPoints(gap, "1_month", today); // starts on 2025-02-18
    expect(points[0]).toMatchObject({ date: "2025-02-18", totalValue: 7, referenceDate: "2025-02-08" });
    expect(points.map((point) => point.date).slice(1, 3)).toEqual(["2025-03-03", "2025-03-04"]);
    expect(points[points.length - 1]).toMatchObject({ date: "2025-03-20", totalValue: 500 });
  });

  it("keeps a point dated on the start as it is", () => {
    const points = periodPoints(base, "7_days", at("2025-03-12")); // starts on 2025-03-06, which the history holds
    expect(points[0]).toMatchObject({ date: "2025-03-06", totalValue: 133 });
    expect(points[0].referenceDate).toBeUndefined();
    expect(points.map((point) => point.date)).toEqual(["2025-03-06", "2025-03-07", "2025-03-08", "2025-03-09", "2025-03-10", "2025-03-11", "2025-03-12"]);
    expect(points[6].totalValue).toBe(500); // today's valuation replaces the recorded point of today
  });

  it("reads the journal's daily history and today's journalled point when the document has a journal", () => {
    const first = recordDocumentInJournal(document({ savingsAccountAssets: [savings("a", 100)] }), at("2025-03-01"));
    const later = recordDocumentInJournal({ ...first, savingsAccountAssets: [savings("a", 250)] }, at("2025-03-05"));
    const points = periodPoints(deepFreeze(later), "7_days", at("2025-03-08"));
    expect(points.map((point) => [point.date, point.totalValue])).toEqual([
      ["2025-03-02", 100],
      ["2025-03-03", 100],
      ["2025-03-04", 100],
      ["2025-03-05", 250],
      ["2025-03-06", 250],
      ["2025-03-07", 250],
      ["2025-03-08", 250],
    ]);
    expect(periodPoints(later, "7_days", at("2025-03-06"))).toEqual([]); // the journal begins after 2025-02-28
  });
});

describe("sampling", () => {
  it.each([
    [92, "daily"],
    [93, "weekly"],
    [365, "weekly"],
    [366, "fortnightly"],
    [1095, "fortnightly"],
    [1826, "monthly"],
    [1827, "quarterly"],
    [5479, "quarterly"],
    [5480, "yearly"],
  ])("a span of %d days is %s", (days, granularity) => {
    expect(samplingGranularity(days)).toBe(granularity);
  });

  it("uses the ISO week year across a year boundary", () => {
    expect(samplingBucketKey("2025-12-29", "weekly")).toBe(samplingBucketKey("2026-01-04", "weekly"));
    expect(samplingBucketKey("2025-12-29", "weekly")).toBe("2026-W1");
    expect(samplingBucketKey("2025-12-28", "weekly")).toBe("2025-W52");
    expect(samplingBucketKey("2025-03-15", "fortnightly")).not.toBe(samplingBucketKey("2025-03-16", "fortnightly"));
    expect(samplingBucketKey("2025-03-31", "quarterly")).not.toBe(samplingBucketKey("2025-04-01", "quarterly"));
  });

  it("keeps every point of a daily span and the last point of each bucket otherwise, with the first and last point", () => {
    const shortSpan = daily("2025-01-01", 93);
    expect(downsamplePoints(shortSpan)).toHaveLength(93);
    const weekly = downsamplePoints(deepFreeze(daily("2025-01-01", 100)));
    expect(weekly[0].date).toBe("2025-01-01");
    expect(weekly[1].date).toBe("2025-01-05"); // last day (Sunday) of the first ISO week
    expect(weekly[weekly.length - 1].date).toBe("2025-04-10");
    expect(weekly.length).toBeLessThanOrEqual(16);
  });

  it("thins a century of days to about a hundred points", () => {
    const points = downsamplePoints(daily("1926-01-01", 36_600));
    expect(points.length).toBeGreaterThan(95);
    expect(points.length).toBeLessThanOrEqual(103);
    expect(points.map((point) => point.date)).toEqual([...points.map((point) => point.date)].sort());
  });

  it("returns fewer than two points as they are", () => {
    const one = [historyPoint("2025-01-01")];
    expect(downsamplePoints(one)).toEqual(one);
  });

  it("thins distinct sorted dates and keeps the requested ones", () => {
    const dates = daily("2025-01-01", 200).map((point) => point.date);
    const thinned = downsampleDates([...dates, ...dates.slice(0, 10)].reverse(), ["2025-02-11", "2030-01-01"]);
    expect(thinned).toContain("2025-02-11");
    expect(thinned).not.toContain("2030-01-01");
    expect(thinned[0]).toBe("2025-01-01");
    expect(thinned[thinned.length - 1]).toBe(dates[dates.length - 1]);
    expect(new Set(thinned).size).toBe(thinned.length);
  });
});

describe("wealth evolution", () => {
  const points = deepFreeze([
    historyPoint("2025-01-01", {
      totalValue: 300,
      assets: [asset("a", "savings", 100), asset("b", "real_estate", 200)],
      owners: [{ ownerId: "o1", netValue: 150 }],
    }),
    historyPoint("2025-01-02", { totalValue: 310, assets: [] }),
    historyPoint("2025-01-03", { totalValue: Number.NaN, assets: [asset("a", "savings", 120)], owners: [{ ownerId: "o1", netValue: 60 }] }),
  ]);

  it("draws the total, one family, the stacked families and an owner", () => {
    expect(voreviEvolutionSeries("assets", points, { assets: "All" })).toEqual([
      {
        id: "assets",
        label: "All",
        color: "#234f3a",
        points: [
          { date: "2025-01-01", value: 300 },
          { date: "2025-01-02", value: 310 },
        ],
      },
    ]);
    expect(voreviEvolutionSeries("real_estate", points)[0]).toMatchObject({
      color: "#4f8b63",
      points: [
        { date: "2025-01-01", value: 200 },
        { date: "2025-01-03", value: 0 },
      ],
    });
    const stacked = voreviEvolutionSeries("asset_types", points, { savings: "Savings" });
    expect(stacked.map((series) => series.id)).toEqual(["savings", "cash_investments", "real_estate", "scpi", "securities", "crypto", "precious_metals", "other_assets"]);
    expect(stacked[0]).toMatchObject({ label: "Savings", color: "#a27f28", points: [{ value: 100 }, { value: 120 }] });
    expect(voreviEvolutionSeries("owner:o1", points)).toEqual([
      {
        id: "owner:o1",
        label: "owner:o1",
        color: "#7b5941",
        points: [
          { date: "2025-01-01", value: 150 },
          { date: "2025-01-03", value: 60 },
        ],
      },
    ]);
  });

  it("keeps only the points the view can draw", () => {
    const history = [
      historyPoint("2025-03-01", { totalValue: 10, assets: [], owners: [] }),
      historyPoint("2025-03-02", { totalValue: 20, assets: [asset("a", "savings", 20)], owners: [{ ownerId: "o1", netValue: 20 }] }),
    ];
    const doc = document({ owners: [owner("o1")], primaryOwnerId: "o1", savingsAccountAssets: [savings("a", 30)], history });
    const today = at("2025-03-03");
    expect(voreviEvolutionPoints(doc, "all", "assets", today).map((point) => point.date)).toEqual(["2025-03-01", "2025-03-02", "2025-03-03"]);
    expect(voreviEvolutionPoints(doc, "all", "savings", today).map((point) => point.date)).toEqual(["2025-03-02", "2025-03-03"]);
    expect(voreviEvolutionPoints(doc, "all", "owner:o1", today).map((point) => point.date)).toEqual(["2025-03-02", "2025-03-03"]);
    expect(voreviEvolutionPoints(doc, "all", "owner:gone", today)).toEqual([]);
  });
});

describe("passive-income evolution", () => {
  const points = deepFreeze([
    historyPoint("2025-01-01", {
      passiveIncomeAnnualNet: 1200,
      assets: [asset("a", "savings", 100, 1200), asset("m", "precious_metals", 50)],
      owners: [{ ownerId: "o1", netValue: 0, passiveIncomeAnnualNet: 600 }],
    }),
    historyPoint("2025-01-02", { passiveIncomeAnnualNet: 2400, assets: [asset("a", "savings", 100, 1200), asset("r", "real_estate", 100, 1200)] }),
    historyPoint("2025-01-03", { passiveIncomeAnnualNet: Number.NaN, assets: [asset("m", "precious_metals", 50)] }),
  ]);

  it("draws monthly values: the whole, an owner, and families (0 where only others have income)", () => {
    expect(passiveIncomeEvolutionSeries(points, "all", "All")[0]).toEqual({
      id: "all",
      label: "All",
      color: "#b47c16",
      points: [
        { date: "2025-01-01", value: 100 },
        { date: "2025-01-02", value: 200 },
      ],
    });
    expect(passiveIncomeEvolutionSeries(points, "owner:o1", "Owner")[0].points).toEqual([{ date: "2025-01-01", value: 50 }]);
    const families = passiveIncomeEvolutionSeries(points, "asset_types", "Types", { real_estate: "Real estate" });
    expect(families.map((series) => series.id)).toEqual(["real_estate", "savings"]);
    expect(families[0]).toMatchObject({
      label: "Real estate",
      points: [
        { date: "2025-01-01", value: 0 },
        { date: "2025-01-02", value: 100 },
      ],
    });
    expect(passiveIncomeEvolutionSeries(points, "crypto", "Crypto")).toEqual([]);
  });

  it("offers all, asset types, the families and the owners that had income", () => {
    const history = [
      historyPoint("2025-03-01", {
        passiveIncomeAnnualNet: 120,
        assets: [asset("a", "savings", 10, 120), asset("s", "scpi", 10, 0)],
        owners: [
          { ownerId: "o1", netValue: 0, passiveIncomeAnnualNet: 0 },
          { ownerId: "o2", netValue: 0, passiveIncomeAnnualNet: 60 },
          { ownerId: "gone", netValue: 0, passiveIncomeAnnualNet: 60 },
        ],
      }),
    ];
    const doc = document({ owners: [owner("o1", "Ann"), owner("o2", "Bob")], primaryOwnerId: "o1", history });
    expect(passiveIncomeEvolutionViews(doc, at("2025-03-02"))).toEqual([
      { id: "all" },
      { id: "asset_types" },
      { id: "savings" },
      { id: "owner:o2", ownerName: "Bob" },
      { id: "owner:gone", ownerName: "" },
    ]);
    expect(passiveIncomeEvolutionPoints(doc, "all", "owner:o2", at("2025-03-02")).map((point) => point.date)).toEqual(["2025-03-01", "2025-03-02"]);
    expect(passiveIncomeEvolutionPoints(doc, "all", "owner:nobody", at("2025-03-02"))).toEqual([]);
  });
});
