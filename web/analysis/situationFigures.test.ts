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
