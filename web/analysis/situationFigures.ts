// Figures of the situation page that depend only on the net wealth, the
// history and the stored goal and records: aggregated gains, the changes
// since yesterday, the end of last month and the start of the year, the goal
// progress and the record highs.
import { addDaysToIsoDate, localIsoDate } from "../document";
import type { HistoryPoint } from "../document";

export interface Performance {
  readonly amount: number;
  readonly rate: number;
}

/** One asset's unrealised gain and what was paid for it, both in the primary currency. */
export interface GainPair {
  readonly amount: number;
  readonly purchaseValue: number;
}

export type HistoryStatKey = "today" | "month" | "year";

export interface HistoryStat {
  readonly key: HistoryStatKey;
  /** Message key of the label. */
  readonly label: "portfolio.today" | "portfolio.thisMonth" | "portfolio.thisYear";
  readonly performance: Performance | null;
}

/** Sums the gains; null when nothing with a positive purchase value is left. */
export function aggregatePerformance(pairs: readonly GainPair[]): Performance | null {
  let amount = 0;
  let purchase = 0;
  for (const pair of pairs) {
    amount += pair.amount;
    purchase += pair.purchaseValue;
  }
  if (!(purchase > 0)) return null;
  return { amount, rate: (amount / purchase) * 100 };
}

/**
 * Reference dates of the three period figures for a local calendar date:
 * the day before, the last day of the previous month and 1 January.
 */
export function historyReferenceDates(today: string): Record<HistoryStatKey, string> {
  return {
    today: addDaysToIsoDate(today, -1),
    month: addDaysToIsoDate(`${today.slice(0, 8)}01`, -1),
    year: `${today.slice(0, 4)}-01-01`,
  };
}

/** Change of the net wealth since the latest history point on or before the reference date whose value is positive. */
export function periodPerformance(history: readonly HistoryPoint[], totalVoreviValue: number, referenceDate: string): Performance | null {
  let found: HistoryPoint | null = null;
  for (const point of history) {
    if (point.date > referenceDate || !(point.totalValue > 0)) continue;
    if (found === null || point.date >= found.date) found = point;
  }
  if (found === null) return null;
  const amount = totalVoreviValue - found.totalValue;
  return { amount, rate: (amount / found.totalValue) * 100 };
}

export function voreviHistoryStats(history: readonly HistoryPoint[], totalVoreviValue: number, now: Date = new Date()): HistoryStat[] {
  const references = historyReferenceDates(localIsoDate(now));
  const labels = { today: "portfolio.today", month: "portfolio.thisMonth", year: "portfolio.thisYear" } as const;
  return (["today", "month", "year"] as const).map((key) => ({
    key,
    label: labels[key],
    performance: periodPerformance(history, totalVoreviValue, references[key]),
  }));
}

/** Progress towards the wealth goal, 0 to 100; 0 without a positive goal. */
export function voreviGoalProgress(totalVoreviValue: number, voreviGoal: number): number {
  if (!(voreviGoal > 0)) return 0;
  return Math.min(100, Math.max(0, (totalVoreviValue / voreviGoal) * 100));
}

export function remainingToGoal(totalVoreviValue: number, voreviGoal: number): number {
  return Math.max(0, voreviGoal - totalVoreviValue);
}

export interface RecordFields {
  readonly highestVoreviValue: number;
  readonly highestVoreviValueDate: string;
  readonly highestPassiveIncomeMonthlyNet: number;
  readonly highestPassiveIncomeMonthlyNetDate: string;
}

/**
 * The record fields to write when the current net wealth or monthly passive
 * income exceeds the stored record (with today's local date and `updatedAt`),
 * or null when neither does. The workspace writes them into the open document
 * directly, without an undo step, and marks it unsaved.
 */
export function recordHighUpdates(
  stored: RecordFields,
  totalVoreviValue: number,
  annualPassiveIncome: number,
  now: Date = new Date(),
): (Partial<RecordFields> & { readonly updatedAt: string }) | null {
  const today = localIsoDate(now);
  const monthly = annualPassiveIncome / 12;
  const changes: Partial<Record<keyof RecordFields, number | string>> = {};
  if (Number.isFinite(totalVoreviValue) && totalVoreviValue > stored.highestVoreviValue) {
    changes.highestVoreviValue = totalVoreviValue;
    changes.highestVoreviValueDate = today;
  }
  if (Number.isFinite(monthly) && monthly > stored.highestPassiveIncomeMonthlyNet) {
    changes.highestPassiveIncomeMonthlyNet = monthly;
    changes.highestPassiveIncomeMonthlyNetDate = today;
  }
  if (Object.keys(changes).length === 0) return null;
  return { ...(changes as Partial<RecordFields>), updatedAt: now.toISOString() };
}

/** The record shown: never below the current value. */
export function displayedHighestVoreviValue(highestVoreviValue: number, totalVoreviValue: number): number {
  return Math.max(highestVoreviValue, totalVoreviValue);
}
