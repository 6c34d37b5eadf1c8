import { describe, expect, it } from "vitest";
import { estimateVoreviGoal, goalAmountCeiling, goalAmountStep } from "./voreviGoal";
import { at, deepFreeze, historyPoint } from "./testFixtures";

const now = at("2025-06-15");

/** One point on the 15th of each of the last `count` months, growing by `step` a month up to `last`. */
function monthlyHistory(count: number, last: number, step: number) {
  return deepFreeze(
    Array.from({ length: count }, (_, index) => {
      const month = 6 - count + index; // months before June 2025
      const date = new Date(Date.UTC(2025, month - 1, 15)).toISOString().slice(0, 10);
      return historyPoint(date, { totalValue: last - step * (count - index) });
    }),
  );
}

describe("goalAmountCeiling", () => {
  it.each([
    [82_000, 90_000],
    [100_000, 150_000],
    [96_000, 100_000],
    [1_000, 1_500],
    [3_900, 5_000],
    [0, 10_000],
    [-5, 10_000],
    [Number.NaN, 10_000],
    [Number.POSITIVE_INFINITY, 10_000],
    [999_999_999_999, 999_999_999_999],
  ])("%d gives %d", (amount, expected) => {
    expect(goalAmountCeiling(amount)).toBe(expected);
  });
});

describe("goalAmountStep", () => {
  it.each([
    [250_000, 10_000],
    [8_000, 1_000],
    [1_000_000, 100_000],
    [999_999, 10_000],
    [0, 1_000],
    [Number.NaN, 1_000],
  ])("%d gives %d", (amount, expected) => {
    expect(goalAmountStep(amount)).toBe(expected);
  });
});

describe("estimateVoreviGoal", () => {
  it("is reached when the current value is at least the goal", () => {
    expect(estimateVoreviGoal([], 50_000, 50_000, now)).toEqual({ status: "reached" });
  });

  it("has no estimate without a goal or with fewer than three monthly samples", () => {
    expect(estimateVoreviGoal(monthlyHistory(6, 10_000, 500), 10_000, 0, now)).toEqual({ status: "insufficient_history" });
    expect(estimateVoreviGoal(monthlyHistory(1, 10_000, 500), 10_000, 20_000, now)).toEqual({ status: "insufficient_history" });
  });

  it("has no estimate for a flat or falling trend, or one that needs more than 1200 months", () => {
    expect(estimateVoreviGoal(monthlyHistory(6, 10_000, 0), 10_000, 20_000, now)).toEqual({ status: "non_positive_trend" });
    expect(estimateVoreviGoal(monthlyHistory(6, 10_000, -300), 10_000, 20_000, now)).toEqual({ status: "non_positive_trend" });
    expect(estimateVoreviGoal(monthlyHistory(6, 10_000, 1), 10_000, 20_000, now)).toEqual({ status: "non_positive_trend" });
  });

  it("counts the months at the recent trend and dates the target on the first day of that month", () => {
    const estimate = estimateVoreviGoal(monthlyHistory(6, 10_000, 1_000), 10_000, 20_000, now);
    expect(estimate.status).toBe("estimated");
    if (estimate.status !== "estimated") return;
    expect(estimate.monthlyTrend).toBeGreaterThan(900);
    expect(estimate.monthsRemaining).toBe(Math.max(1, Math.ceil(10_000 / estimate.monthlyTrend)));
    expect(estimate.targetDate).toBe(
      new Date(Date.UTC(2025, 5 + estimate.monthsRemaining, 1)).toISOString().slice(0, 10),
    );
  });
});
