// Net-wealth variations: month-end net wealth year by year with the monthly
// and yearly change as amount and rate (`netVoreviVariations`, also read by
// the assistant and MCP tool `get_net_vorevi_variations`), and the assets
// that gained or lost most over an evolution period (`evolutionTopFlop`).

import { buildHistorySeries, localIsoDate, toJournalDate } from "../document";
import type { AssetFamily, EvolutionPeriod, HistoryPoint, VoreviDocument } from "../document";
import { periodStartDate } from "./evolution";
import { isFiniteNumber } from "./internal";
import { cachedValuationSnapshot } from "./snapshotCache";

export interface VariationMonth {
  /** 0 for January to 11 for December. */
  readonly month: number;
  /** Net wealth of the month-end point (the last point dated in that month), or null. */
  readonly value: number | null;
  /** Net wealth of the previous month's month-end point, or null. */
  readonly referenceValue: number | null;
  readonly change: number | null;
  readonly rate: number | null;
  /** Date of the month-end point, when there is one. */
  readonly date?: string;
}

export interface VariationYear {
  readonly year: number;
  /** Always 12, January first. */
  readonly months: readonly VariationMonth[];
  readonly strongestMonthlyRise: VariationMonth | null;
  readonly strongestMonthlyFall: VariationMonth | null;
  /** Net wealth of the last point of the year. */
  readonly value: number;
  readonly referenceValue: number | null;
  readonly change: number | null;
  readonly rate: number | null;
}

/** b - a when both are finite numbers, else null. */
export function variationChange(a: number | null | undefined, b: number | null | undefined): number | null {
  return isFiniteNumber(a) && isFiniteNumber(b) ? b - a : null;
}

/** (b - a) / |a| x 100; null when either is missing, a is 0, or the two have opposite signs. */
export function variationRate(a: number | null | undefined, b: number | null | undefined): number | null {
  if (!isFiniteNumber(a) || !isFiniteNumber(b) || a === 0 || a * b < 0) return null;
  return ((b - a) / Math.abs(a)) * 100;
}

/** "unavailable" for null, "positive" above 0, "negative" below 0, "neutral" for 0. */
export function variationToneClass(rate: number | null): "unavailable" | "positive" | "negative" | "neutral" {
  if (rate === null) return "unavailable";
  return rate > 0 ? "positive" : rate < 0 ? "negative" : "neutral";
}

const datePattern = /^\d{4}-\d{2}-\d{2}$/;

function hasHoldings(snapshot: HistoryPoint): boolean {
  return (snapshot.assets ?? []).length > 0 || (snapshot.liabilities ?? []).length > 0;
}

/** The month-end net wealth of every year with history, newest year first. */
export function netVoreviVariations(document: VoreviDocument, now: Date = new Date()): VariationYear[] {
  const journal = document.propertyJournal;
  const today = journal !== undefined ? toJournalDate(now) : localIsoDate(now);
  const source: readonly HistoryPoint[] = journal !== undefined ? buildHistorySeries(journal, document.primaryCurrency, today) : (document.history ?? []);
  const byDate = new Map<string, number>();
  for (const point of source) {
    if (typeof point?.date !== "string" || !datePattern.test(point.date) || point.date > today || !isFiniteNumber(point.totalValue)) continue;
    byDate.set(point.date, point.totalValue);
  }
  if (journal === undefined && !byDate.has(today)) {
    const snapshot = cachedValuationSnapshot(document, today);
    if (hasHoldings(snapshot) && isFiniteNumber(snapshot.totalValue)) byDate.set(today, snapshot.totalValue);
  }
  const dates = [...byDate.keys()].sort();
  const monthEnd = new Map<string, { date: string; value: number }>();
  const yearEnd = new Map<number, number>();
  for (const date of dates) {
    const value = byDate.get(date) as number;
    monthEnd.set(date.slice(0, 7), { date, value });
    yearEnd.set(Number(date.slice(0, 4)), value);
  }
  const currentYear = Number(today.slice(0, 4));
  const years = [...yearEnd.keys()].sort((a, b) => b - a);
  return years.map((year) => {
    const months: VariationMonth[] = [];
    for (let month = 0; month < 12; month += 1) {
      const key = `${year}-${String(month + 1).padStart(2, "0")}`;
      const previousKey = month === 0 ? `${year - 1}-12` : `${year}-${String(month).padStart(2, "0")}`;
      const end = monthEnd.get(key);
      const value = end?.value ?? null;
      const referenceValue = monthEnd.get(previousKey)?.value ?? null;
      months.push({
        month,
        value,
        referenceValue,
        change: variationChange(referenceValue, value),
        rate: variationRate(referenceValue, value),
        ...(end !== undefined ? { date: end.date } : {}),
      });
    }
    let referenceValue: number | null = yearEnd.get(year - 1) ?? null;
    if (referenceValue === null && year === currentYear) referenceValue = months.find((entry) => entry.rate !== null)?.referenceValue ?? null;
    const value = yearEnd.get(year) as number;
    let rise: VariationMonth | null = null;
    let fall: VariationMonth | null = null;
    for (const entry of months) {
      if (entry.change === null || entry.date === undefined) continue;
      if (entry.change > 0 && (rise === null || entry.change > (rise.change as number))) rise = entry;
      if (entry.change < 0 && (fall === null || entry.change < (fall.change as number))) fall = entry;
    }
    return {
      year,
      months,
      strongestMonthlyRise: rise,
      strongestMonthlyFall: fall,
      value,
      referenceValue,
      change: variationChange(referenceValue, value),
      rate: variationRate(referenceValue, value),
    };
  });
}

/** The entries the tool answers: those of the asked years (finite numbers only), else the five newest. */
export function variationsForTool(variations: readonly VariationYear[], years: unknown): VariationYear[] {
  const asked = Array.isArray(years) ? years.filter((year): year is number => typeof year === "number" && Number.isFinite(year)) : [];
  if (asked.length > 0) return variations.filter((entry) => asked.includes(entry.year));
  return variations.slice(0, 5);
}

export interface TopFlopEntry {
  readonly id: string;
  readonly family: AssetFamily;
  readonly name: string;
  readonly familyLabel: string;
  readonly amount: number;
  readonly rate: number;
}

const topFlopFamilies: readonly { readonly family: AssetFamily; readonly collection: keyof VoreviDocument }[] = [
  { family: "real_estate", collection: "realEstateAssets" },
  { family: "scpi", collection: "scpiAssets" },
  { family: "securities", collection: "securitiesAssets" },
  { family: "crypto", collection: "cryptoAssets" },
  { family: "precious_metals", collection: "preciousMetalAssets" },
  { family: "savings", collection: "savingsAccountAssets" },
  { family: "cash_investments", collection: "cashInvestmentAssets" },
  { family: "other_assets", collection: "otherAssets" },
];

function sortedPoints(points: readonly HistoryPoint[]): readonly HistoryPoint[] {
  for (let index = 1; index < points.length; index += 1) {
    if ((points[index - 1] as HistoryPoint).date > (points[index] as HistoryPoint).date) {
      return [...points].sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
    }
  }
  return points;
}

function displayName(family: AssetFamily, asset: { name?: string; symbol?: string; code?: string }): string {
  const pick = (...values: (string | undefined)[]) => values.find((value) => typeof value === "string" && value.trim() !== "") ?? "";
  if (family === "securities") return pick(asset.name, asset.symbol);
  if (family === "crypto") return pick(asset.name, asset.symbol, asset.code);
  return pick(asset.name);
}

/** The five assets that gained most and the five that lost most over a period, for a wealth view. */
export function evolutionTopFlop(
  document: VoreviDocument,
  view: string,
  period: EvolutionPeriod,
  familyLabels: Readonly<Record<string, string>>,
  now: Date = new Date(),
): { top: TopFlopEntry[]; flop: TopFlopEntry[] } {
  if (view.startsWith("owner:")) return { top: [], flop: [] };
  const snapshot = cachedValuationSnapshot(document, localIsoDate(now));
  // The candidates: the assets of the view's families that have a current value, by family and id.
  const candidates = new Map<string, Map<string, { family: AssetFamily; asset: { id: string; name?: string; symbol?: string; code?: string }; value?: number; start?: number }>>();
  for (const { family, collection } of topFlopFamilies) {
    if (view !== "assets" && view !== "asset_types" && view !== family) continue;
    const byId = new Map<string, { family: AssetFamily; asset: { id: string; name?: string; symbol?: string; code?: string }; value?: number; start?: number }>();
    for (const asset of (document[collection] as readonly { id: string; name?: string; symbol?: string; code?: string }[] | undefined) ?? []) byId.set(asset.id, { family, asset });
    candidates.set(family, byId);
  }
  let wanted = 0;
  for (const entry of snapshot.assets ?? []) {
    const candidate = candidates.get(entry.family)?.get(entry.id);
    if (candidate !== undefined && candidate.value === undefined && isFiniteNumber(entry.value)) {
      candidate.value = entry.value;
      wanted += 1;
    }
  }
  // The start value of each asset: its value in the first point that holds it (all), else in the latest
  // point on or before the period's start that holds it. The scan stops once every candidate has one.
  const history = sortedPoints(document.history ?? []);
  const start = period === "all" ? undefined : periodStartDate(period, now);
  const take = (point: HistoryPoint): void => {
    for (const entry of point.assets ?? []) {
      const candidate = candidates.get(entry.family)?.get(entry.id);
      if (candidate === undefined || candidate.value === undefined || candidate.start !== undefined) continue;
      candidate.start = entry.value;
      wanted -= 1;
    }
  };
  if (start === undefined) {
    for (let index = 0; index < history.length && wanted > 0; index += 1) take(history[index] as HistoryPoint);
  } else {
    let last = history.length - 1;
    while (last >= 0 && (history[last] as HistoryPoint).date > start) last -= 1;
    for (let index = last; index >= 0 && wanted > 0; index -= 1) take(history[index] as HistoryPoint);
  }
  const entries: TopFlopEntry[] = [];
  for (const byId of candidates.values()) {
    for (const { family, asset, value, start: startValue } of byId.values()) {
      if (!isFiniteNumber(value) || !isFiniteNumber(startValue) || !(startValue > 0)) continue;
      const amount = value - startValue;
      if (amount === 0) continue;
      entries.push({ id: asset.id, family, name: displayName(family, asset), familyLabel: familyLabels[family] ?? family, amount, rate: (amount / startValue) * 100 });
    }
  }
  const top = entries.filter((entry) => entry.amount > 0).sort((a, b) => b.amount - a.amount).slice(0, 5);
  const flop = entries.filter((entry) => entry.amount < 0).sort((a, b) => a.amount - b.amount).slice(0, 5);
  return { top, flop };
}
