import { describe, expect, it } from "vitest";
import { averageMonthDays, estimateMonthlyTrend, median, robustMonthlySlope, trendSamplePoints, weightedLinearFit } from "./trend";
import { at, deepFreeze } from "./testFixtures";

const today = at("2025-06-15");

describe("trendSamplePoints", () => {
  it("keeps the latest point of each month, one earlier point within 45 days, and the current value for this month", () => {
    const points = deepFreeze([
      { date: "2024-04-20", value: 1 }, // before the 45-day lookback (2024-05-01)
      { date: "2024-05-02", value: 2 },
      { date: "2024-05-20", value: 3 }, // latest before the window start 2024-06-15
      { date: "2024-06-16", value: 4 },
      { date: "2024-06-30", value: 5 },
      { date: "2024-09-10", value: 6 },
      { date: "2024-09-01", value: 7 },
      { date: "2025-06-01", value: 8 }, // replaced by the current value
      { date: "2025-06-20", value: 9 }, // after today
      { date: "2025-02-30", value: 10 }, // no such day
      { date: "2025-03-10", value: Number.NaN },
    ]);
    expect(trendSamplePoints(points, 100, today)).toEqual([
      { date: "2024-05-20", value: 3 },
      { date: "2024-06-30", value: 5 },
      { date: "2024-09-10", value: 6 },
      { date: "2025-06-15", value: 100 },
    ]);
  });

  it("places the earlier point under its own month, replacing that month's point", () => {
    const sample = trendSamplePoints(
      [
        { date: "2024-06-10", value: 1 },
        { date: "2024-06-20", value: 2 },
      ],
      3,
      today,
    );
    expect(sample).toEqual([
      { date: "2024-06-10", value: 1 },
      { date: "2025-06-15", value: 3 },
    ]);
  });
});

describe("estimateMonthlyTrend", () => {
  it("needs three samples: two past months and the current value give a slope, one past month none", () => {
    const twoMonths = [
      { date: "2025-04-15", value: 1000 },
      { date: "2025-05-15", value: 1100 },
    ];
    const slope = estimateMonthlyTrend(twoMonths, 1200, today);
    expect(slope).not.toBeNull();
    expect(slope as number).toBeGreaterThan(90);
    expect(slope as number).toBeLessThan(110);
    expect(estimateMonthlyTrend(twoMonths.slice(1), 1200, today)).toBeNull();
  });

  it("gives the exact slope of values lying on a line", () => {
    const start = new Date(Date.UTC(2024, 6, 15));
    const points = Array.from({ length: 11 }, (_, index) => {
      const date = new Date(Date.UTC(2024, 6 + index, 15)).toISOString().slice(0, 10);
      const days = (Date.parse(`${date}T00:00:00Z`) - start.getTime()) / 86_400_000;
      return { date, value: 500 + 20 * (days / averageMonthDays) };
    });
    const days = (Date.parse("2025-06-15T00:00:00Z") - start.getTime()) / 86_400_000;
    expect(estimateMonthlyTrend(points, 500 + 20 * (days / averageMonthDays), today)).toBeCloseTo(20, 9);
  });

  it("is 0 for a flat series", () => {
    const points = ["2025-01-15", "2025-02-15", "2025-03-15", "2025-04-15"].map((date) => ({ date, value: 5000 }));
    expect(estimateMonthlyTrend(points, 5000, today)).toBeCloseTo(0, 9);
  });

  it("is exactly 0, without a rounding residue, for every flat level", () => {
    // Eleven monthly points and the current value at one level: weighted means of such
    // values used to leave residues like 1.5e-29, which callers took for a positive trend.
    const dates = Array.from({ length: 11 }, (_, index) => new Date(Date.UTC(2024, 6 + index, 15)).toISOString().slice(0, 10));
    const residues: number[] = [];
    for (let level = 1; level <= 2000; level += 1) {
      const slope = estimateMonthlyTrend(dates.map((date) => ({ date, value: level })), level, today);
      if (slope !== 0) residues.push(level);
    }
    for (const level of [0.1, 1234.56, 987_654_321.12, -250]) {
      const slope = estimateMonthlyTrend(dates.map((date) => ({ date, value: level })), level, today);
      if (slope !== 0) residues.push(level);
    }
    expect(residues).toEqual([]);
  });

  it("lets a single outlier month move the robust slope far less than a least-squares fit", () => {
    const months = ["2024-07", "2024-08", "2024-09", "2024-10", "2024-11", "2024-12", "2025-01", "2025-02", "2025-03", "2025-04", "2025-05"];
    const points = months.map((month, index) => ({ date: `${month}-15`, value: 10_000 + 1_000 * index + (month === "2025-03" ? 60_000 : 0) }));
    const current = 10_000 + 1_000 * months.length;
    const sample = trendSamplePoints(points, current, today);
    const plain = weightedLinearFit(
      sample.map((point) => ({ x: (Date.parse(point.date) - Date.parse(sample[0].date)) / 86_400_000 / averageMonthDays, y: point.value })),
      sample.map(() => 1),
    );
    const robust = estimateMonthlyTrend(points, current, today) as number;
    const trueSlope = 1_000; // one step of 1,000 a month
    expect(Math.abs(robust - trueSlope)).toBeLessThan(Math.abs((plain?.slope as number) - trueSlope) / 5);
  });
});

describe("the fit's building blocks", () => {
  it.each([
    [[3, 1, 2], 2],
    [[4, 1, 3, 2], 2.5],
    [[7], 7],
  ])("median of %j is %d", (values, expected) => {
    expect(median(values)).toBe(expected);
  });

  it("has no line when the weights sum to 0 or x does not vary", () => {
    const points = [
      { x: 0, y: 1 },
      { x: 1, y: 2 },
    ];
    expect(weightedLinearFit(points, [0, 0])).toBeNull();
    expect(weightedLinearFit([{ x: 2, y: 1 }, { x: 2, y: 5 }], [1, 1])).toBeNull();
    expect(weightedLinearFit(points, [1, 1])).toEqual({ slope: 1, intercept: 1 });
  });

  it.each([3, 1000, 1999.5])("fits a horizontal line exactly through values all equal to %d", (level) => {
    const xs = [0, 1.0185, 2.037, 3.0062, 4.0246, 5.0102, 6.0287, 7.0472, 8.0164, 9.0021, 10.0205, 11.0062];
    const weights = xs.map((x) => 0.5 ** ((11.0062 - x) / 6));
    expect(weightedLinearFit(xs.map((x) => ({ x, y: level })), weights)).toEqual({ slope: 0, intercept: level });
  });

  it("gives no slope for an empty sample", () => {
    expect(robustMonthlySlope([])).toBeNull();
  });
});
