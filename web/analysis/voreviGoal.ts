// The overall wealth goal: when the recent trend of net wealth reaches it, and
// the round amounts and steps the goal dialog proposes.

import { maximumAmount } from "../document";
import type { HistoryPoint } from "../document";
import { firstDayOfMonthAfter } from "./internal";
import { estimateMonthlyTrend, trendLookbackStart, trendSamplePoints, type DatedValue } from "./trend";

/** Months beyond which an estimate is not given. */
export const maximumGoalMonths = 1200;

export type VoreviGoalEstimate =
  | { readonly status: "reached" }
  | { readonly status: "insufficient_history" }
  | { readonly status: "non_positive_trend" }
  | {
      readonly status: "estimated";
      readonly monthsRemaining: number;
      /** First day of the target month, "YYYY-MM-01" (local calendar). */
      readonly targetDate: string;
      readonly monthlyTrend: number;
    };

/** When the goal is reached at the robust monthly trend of the history's net wealth. */
export function estimateVoreviGoal(
  history: readonly Pick<HistoryPoint, "date" | "totalValue">[],
  currentValue: number,
  goal: number,
  now: Date = new Date(),
): VoreviGoalEstimate {
  if (goal > 0 && currentValue >= goal) return { status: "reached" };
  if (!(goal > 0)) return { status: "insufficient_history" };
  // Only the last thirteen months or so can enter the sample: leave the rest of a long history unread.
  const lookbackStart = trendLookbackStart(now);
  const points: DatedValue[] = [];
  for (const point of history ?? []) if (typeof point.date === "string" && point.date >= lookbackStart) points.push({ date: point.date, value: point.totalValue });
  if (trendSamplePoints(points, currentValue, now).length < 3) return { status: "insufficient_history" };
  const trend = estimateMonthlyTrend(points, currentValue, now);
  if (trend === null || !(trend > 0)) return { status: "non_positive_trend" };
  const months = Math.max(1, Math.ceil((goal - currentValue) / trend));
  if (!Number.isFinite(months) || months > maximumGoalMonths) return { status: "non_positive_trend" };
  return { status: "estimated", monthsRemaining: months, targetDate: firstDayOfMonthAfter(now, months), monthlyTrend: trend };
}

/** 10 raised to the floor of the decimal logarithm of a positive amount, exact at powers of ten. */
function decade(amount: number): number {
  let power = 10 ** Math.floor(Math.log10(amount));
  if (power * 10 <= amount) power *= 10;
  if (power > amount) power /= 10;
  return power;
}

const ceilingSteps = [1, 1.5, 2, 2.5, 3, 4, 5, 6, 7, 8, 9, 10];

/** A goal with few significant digits just above an amount (10,000 without a positive amount). */
export function goalAmountCeiling(amount: number): number {
  if (!Number.isFinite(amount) || amount <= 0) return 10_000;
  const power = decade(amount);
  const wanted = amount * 1.05;
  const step = ceilingSteps.find((factor) => factor * power >= wanted) ?? 10;
  return Math.min(maximumAmount, step * power);
}

/** Step of the goal dialog's buttons: 1,000, or a tenth of the amount's decade when larger. */
export function goalAmountStep(amount: number): number {
  if (!Number.isFinite(amount) || amount <= 0) return 1_000;
  return Math.max(1_000, decade(amount) / 10);
}
