// Robust estimate of the monthly trend of a dated value (net wealth, monthly
// passive income): a monthly sample of the last twelve months, fitted by a
// weighted line whose weights halve every six months back from the latest
// sample, then refitted four times with Huber weights so that a single
// exceptional month (a large one-off deposit) barely moves the slope.

import { isIsoDate, localIsoDate } from "../document";
import { addDaysToIsoDate } from "../document";
import { dayNumber, isFiniteNumber, shiftMonthsClamped } from "./internal";

export interface DatedValue {
  readonly date: string;
  readonly value: number;
}

export interface TrendLine {
  readonly slope: number;
  readonly intercept: number;
}

/** Days in an average month (365.25 / 12). */
export const averageMonthDays = 365.25 / 12;

const halfLifeMonths = 6;
const robustPasses = 4;
const huberConstant = 1.345;
const madToSigma = 1.4826;
const lookbackDays = 45;

/** The first date a trend sample can use: 45 days before the same day twelve months ago. */
export function trendLookbackStart(today: Date = new Date()): string {
  return addDaysToIsoDate(shiftMonthsClamped(localIsoDate(today), -12), -lookbackDays);
}

/**
 * The monthly sample the trend is fitted on: the latest valid point of each
 * calendar month from the same day twelve months ago, at most one earlier
 * point (the latest within 45 days before that window, placed under its own
 * month), and the current value dated today in place of the current month's
 * point; sorted by date. Points with an invalid date, a date after today or
 * a value that is not finite are ignored.
 */
export function trendSamplePoints(points: readonly DatedValue[], currentValue: number, today: Date = new Date()): DatedValue[] {
  const todayDate = localIsoDate(today);
  const windowStart = shiftMonthsClamped(todayDate, -12);
  const lookbackStart = addDaysToIsoDate(windowStart, -lookbackDays);
  let earlier: DatedValue | undefined;
  const byMonth = new Map<string, DatedValue>();
  for (const point of points) {
    if (point === null || typeof point !== "object") continue;
    const { date, value } = point;
    // Dates compare as text: anything before the lookback or after today is ignored unread.
    if (typeof date !== "string" || date < lookbackStart || date > todayDate) continue;
    if (!isIsoDate(date) || !isFiniteNumber(value)) continue;
    if (date < windowStart) {
      if (earlier === undefined || date >= earlier.date) earlier = { date, value };
      continue;
    }
    const month = date.slice(0, 7);
    const kept = byMonth.get(month);
    if (kept === undefined || date >= kept.date) byMonth.set(month, { date, value });
  }
  if (earlier !== undefined) byMonth.set(earlier.date.slice(0, 7), earlier);
  if (isFiniteNumber(currentValue)) byMonth.set(todayDate.slice(0, 7), { date: todayDate, value: currentValue });
  return [...byMonth.values()].sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
}

/** The middle value of the sorted values, or the mean of the two middle ones; NaN for none. */
export function median(values: readonly number[]): number {
  if (values.length === 0) return Number.NaN;
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

/**
 * Weighted least-squares line through {x, y}; null when the weights sum to 0
 * or x does not vary. The values are taken relative to the first one, so that
 * equal values give a slope of exactly 0: their weighted mean, computed in
 * floating point, can differ from them in the last bit and would leave a
 * residue (1e-29 and the like) that callers would read as a trend.
 */
export function weightedLinearFit(
  points: readonly { readonly x: number; readonly y: number }[],
  weights: readonly number[],
): TrendLine | null {
  const origin = points.length > 0 ? points[0].y : 0;
  let total = 0;
  let sumX = 0;
  let sumY = 0;
  for (let index = 0; index < points.length; index += 1) {
    const weight = weights[index];
    total += weight;
    sumX += weight * points[index].x;
    sumY += weight * (points[index].y - origin);
  }
  if (!(total > 0)) return null;
  const meanX = sumX / total;
  const meanY = sumY / total;
  let sxx = 0;
  let sxy = 0;
  for (let index = 0; index < points.length; index += 1) {
    const dx = points[index].x - meanX;
    sxx += weights[index] * dx * dx;
    sxy += weights[index] * dx * (points[index].y - origin - meanY);
  }
  if (!(sxx > 2 ** -52)) return null;
  const slope = sxy / sxx;
  return { slope, intercept: origin + meanY - slope * meanX };
}

/**
 * Slope per month of a dated sample: a weighted line (half-life of six months
 * ending at the last sample) refitted four times with Huber weights around
 * the median residual. Null when no line can be fitted.
 */
export function robustMonthlySlope(sample: readonly DatedValue[]): number | null {
  if (sample.length === 0) return null;
  const firstDay = dayNumber(sample[0].date);
  const points = sample.map((point) => ({ x: (dayNumber(point.date) - firstDay) / averageMonthDays, y: point.value }));
  const lastX = points[points.length - 1].x;
  const baseWeights = points.map((point) => 0.5 ** ((lastX - point.x) / halfLifeMonths));
  let line = weightedLinearFit(points, baseWeights);
  for (let pass = 0; pass < robustPasses && line !== null; pass += 1) {
    const fitted = line;
    const residuals = points.map((point) => point.y - (fitted.intercept + fitted.slope * point.x));
    const center = median(residuals);
    const spread = median(residuals.map((residual) => Math.abs(residual - center)));
    const scale = huberConstant * Math.max(madToSigma * spread, 1);
    const weights = residuals.map((residual, index) => {
      const distance = Math.abs(residual - center);
      return baseWeights[index] * (distance <= scale ? 1 : scale / distance);
    });
    line = weightedLinearFit(points, weights);
  }
  return line === null ? null : line.slope;
}

/** The robust monthly slope of the trend sample, or null when the sample has fewer than 3 points. */
export function estimateMonthlyTrend(points: readonly DatedValue[], currentValue: number, today: Date = new Date()): number | null {
  const sample = trendSamplePoints(points, currentValue, today);
  if (sample.length < 3) return null;
  return robustMonthlySlope(sample);
}
