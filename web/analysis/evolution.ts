// Data side of the dated charts: evolution periods and views, the history
// points of a period (with the value carried in from before its start), the
// thinning of long histories to about a hundred points, and the series drawn
// for net wealth and for monthly passive income.

import { addDaysToIsoDate, buildHistorySeries, historyPointFromJournal, localIsoDate, toJournalDate } from "../document";
import type { AssetFamily, EvolutionPeriod, HistoryPoint, SnapshotAssetEntry, VoreviDocument } from "../document";
import { dayNumber, isFiniteNumber, ownValue } from "./internal";
import { cachedValuationSnapshot } from "./snapshotCache";

/** The periods in display order (the document model's list). */
export { evolutionPeriods } from "../document";

/** Views of the wealth evolution; besides them "owner:" followed by an owner id. */
export const evolutionViews = Object.freeze([
  "assets",
  "real_estate",
  "securities",
  "savings",
  "cash_investments",
  "scpi",
  "precious_metals",
  "other_assets",
  "crypto",
  "asset_types",
] as const);

export const evolutionFamilyColors: Readonly<Record<AssetFamily, string>> = Object.freeze({
  savings: "#a27f28",
  cash_investments: "#4f9a91",
  real_estate: "#4f8b63",
  scpi: "#916d50",
  securities: "#4a78a8",
  crypto: "#8f6ab0",
  precious_metals: "#b28c3f",
  other_assets: "#9b6b4f",
});

/** Order of the stacked `asset_types` series. */
export const evolutionFamilies: readonly AssetFamily[] = Object.freeze([
  "savings",
  "cash_investments",
  "real_estate",
  "scpi",
  "securities",
  "crypto",
  "precious_metals",
  "other_assets",
]);

/** Families that produce passive income, in the order of the passive-income series and views. */
export const passiveIncomeFamilies: readonly AssetFamily[] = Object.freeze([
  "real_estate",
  "scpi",
  "securities",
  "crypto",
  "savings",
  "cash_investments",
  "other_assets",
]);

export const ownerSeriesColor = "#7b5941";
export const assetsSeriesColor = "#234f3a";
export const passiveIncomeSeriesColor = "#b47c16";

/** A history point of a period; `referenceDate` names the earlier point whose values it carries to the period's start. */
export interface PeriodPoint extends HistoryPoint {
  readonly referenceDate?: string;
}

export interface ChartSeriesPoint {
  readonly date: string;
  readonly value: number;
}

export interface ChartSeries {
  readonly id: string;
  readonly label: string;
  readonly color: string;
  readonly points: readonly ChartSeriesPoint[];
  readonly strokeDasharray?: string;
  readonly hideFromChart?: boolean;
  readonly hideFromLegend?: boolean;
  readonly hidePoints?: boolean;
}

export type SamplingGranularity = "daily" | "weekly" | "fortnightly" | "monthly" | "quarterly" | "yearly";

export interface PassiveIncomeEvolutionViewOption {
  readonly id: string;
  readonly ownerName?: string;
}

const ownerPrefix = "owner:";

function ownerIdOf(view: string): string | undefined {
  return typeof view === "string" && view.startsWith(ownerPrefix) ? view.slice(ownerPrefix.length) : undefined;
}

function isAssetFamilyCode(value: string): value is AssetFamily {
  return Object.prototype.hasOwnProperty.call(evolutionFamilyColors, value);
}

function compareDates(a: { readonly date: string }, b: { readonly date: string }): number {
  return a.date < b.date ? -1 : a.date > b.date ? 1 : 0;
}

/** The points in date order: the list itself when it already is (the usual case), else a sorted copy. */
function sortedByDate<T extends { readonly date: string }>(points: readonly T[]): readonly T[] {
  for (let index = 1; index < points.length; index += 1) {
    if (points[index - 1].date > points[index].date) return [...points].sort(compareDates);
  }
  return points;
}

// ---------------------------------------------------------------------------
// Periods

const periodDays: Readonly<Partial<Record<EvolutionPeriod, number>>> = Object.freeze({
  "7_days": 7,
  "1_month": 31,
  "3_months": 92,
  "6_months": 183,
  "1_year": 365,
  "3_years": 1095,
  "5_years": 1826,
});

/** First local calendar date of a period that ends today. */
export function periodStartDate(period: EvolutionPeriod, today: Date = new Date()): string {
  const todayDate = localIsoDate(today);
  if (period === "all") return "0000-01-01";
  if (period === "year_to_date") return `${todayDate.slice(0, 4)}-01-01`;
  if (period === "1_day") return addDaysToIsoDate(todayDate, -1);
  const days = Object.prototype.hasOwnProperty.call(periodDays, period) ? periodDays[period] : undefined;
  if (days === undefined) throw new Error(`Unknown evolution period: ${String(period)}`);
  return addDaysToIsoDate(todayDate, -(days - 1));
}

/**
 * The history points of a period, today's point included: every point of
 * `all`, else the points from the period's start on, with a point dated on the
 * start that carries the latest earlier value. Empty when the history begins
 * after the start.
 */
export function periodPoints(document: VoreviDocument, period: EvolutionPeriod, today: Date = new Date()): PeriodPoint[] {
  const journal = document.propertyJournal;
  const todayDate = journal !== undefined ? toJournalDate(today) : localIsoDate(today);
  const todayPoint: HistoryPoint =
    journal !== undefined
      ? historyPointFromJournal(journal, todayDate, document.primaryCurrency)
      : cachedValuationSnapshot(document, todayDate);
  const source = journal !== undefined ? buildHistorySeries(journal, document.primaryCurrency, todayDate) : (document.history ?? []);
  // The past points before today, then today's point in place of any recorded for today.
  const merged: PeriodPoint[] = [];
  for (const point of sortedByDate(source)) if (typeof point.date === "string" && point.date < todayDate) merged.push(point);
  merged.push(todayPoint);
  if (period === "all") return merged;

  const start = periodStartDate(period, today);
  let carried: PeriodPoint | undefined;
  for (const point of merged) {
    if (point.date > start) break;
    carried = point;
  }
  if (carried === undefined) return [];
  const byDate = new Map<string, PeriodPoint>();
  for (const point of merged) if (point.date >= start) byDate.set(point.date, point);
  const startPoint: PeriodPoint = carried.date < start ? { ...carried, date: start, referenceDate: carried.date } : carried;
  byDate.set(start, startPoint);
  byDate.set(todayDate, todayPoint);
  return [...byDate.values()].sort(compareDates);
}

function hasAsset(point: HistoryPoint): boolean {
  return Array.isArray(point.assets) && point.assets.length > 0;
}

function ownerEntry(point: HistoryPoint, ownerId: string) {
  return (point.owners ?? []).find((owner) => owner.ownerId === ownerId);
}

/** The period points that a wealth view can draw, thinned to a readable count. */
export function voreviEvolutionPoints(
  document: VoreviDocument,
  period: EvolutionPeriod,
  view: string,
  today: Date = new Date(),
): PeriodPoint[] {
  const ownerId = ownerIdOf(view);
  const points = periodPoints(document, period, today).filter((point) => {
    if (view === "assets") return isFiniteNumber(point.totalValue);
    if (ownerId !== undefined) return ownerEntry(point, ownerId) !== undefined;
    return hasAsset(point);
  });
  return downsamplePoints(points);
}

function hasIncome(entry: { readonly passiveIncomeAnnualNet?: number } | undefined): boolean {
  return entry !== undefined && isFiniteNumber(entry.passiveIncomeAnnualNet);
}

/** The period points that a passive-income view can draw, thinned to a readable count. */
export function passiveIncomeEvolutionPoints(
  document: VoreviDocument,
  period: EvolutionPeriod,
  view: string,
  today: Date = new Date(),
): PeriodPoint[] {
  const ownerId = ownerIdOf(view);
  const points = periodPoints(document, period, today).filter((point) => {
    if (view === "all") return isFiniteNumber(point.passiveIncomeAnnualNet);
    if (ownerId !== undefined) return hasIncome(ownerEntry(point, ownerId));
    return (point.assets ?? []).some((asset) => hasIncome(asset));
  });
  return downsamplePoints(points);
}

// ---------------------------------------------------------------------------
// Downsampling

/** Granularity of a span of days: up to 92 daily, 365 weekly, 1095 fortnightly, 1826 monthly, 5479 quarterly, then yearly. */
export function samplingGranularity(days: number): SamplingGranularity {
  const span = Math.round(days);
  if (span <= 92) return "daily";
  if (span <= 365) return "weekly";
  if (span <= 1095) return "fortnightly";
  if (span <= 1826) return "monthly";
  if (span <= 5479) return "quarterly";
  return "yearly";
}

/** ISO 8601 week of a day number: the year of the week's Thursday and the week number. */
function isoWeek(day: number): { readonly year: number; readonly week: number } {
  // 1970-01-01 (day 0) was a Thursday: weekday 1 = Monday .. 7 = Sunday.
  const weekday = ((((day + 3) % 7) + 7) % 7) + 1;
  const thursday = day + 4 - weekday;
  const thursdayDate = new Date(thursday * 86_400_000);
  const year = thursdayDate.getUTCFullYear();
  const yearStart = new Date(0);
  yearStart.setUTCFullYear(year, 0, 1);
  const firstDay = Math.round(yearStart.getTime() / 86_400_000);
  return { year, week: Math.floor((thursday - firstDay) / 7) + 1 };
}

function hasDateShape(date: string): boolean {
  return typeof date === "string" && date.length === 10 && date[4] === "-" && date[7] === "-";
}

/** A key that tells the sampling buckets of a date apart (on the date's UTC calendar fields). */
export function samplingBucketKey(date: string, granularity: SamplingGranularity): string {
  if (!hasDateShape(date)) return date;
  switch (granularity) {
    case "yearly":
      return date.slice(0, 4);
    case "quarterly":
      return `${date.slice(0, 4)}-Q${Math.floor((Number(date.slice(5, 7)) - 1) / 3) + 1}`;
    case "monthly":
      return date.slice(0, 7);
    case "fortnightly":
      return `${date.slice(0, 7)}-${Number(date.slice(8, 10)) <= 15 ? 1 : 2}`;
    case "weekly": {
      const { year, week } = isoWeek(dayNumber(date));
      return `${year}-W${week}`;
    }
    default:
      return date;
  }
}

function spanDays(first: string, last: string): number {
  return dayNumber(last) - dayNumber(first);
}

/**
 * Keeps the last item of each bucket plus the first and the last item (and
 * the items dated on a date of `keep`); items sorted by date. Of several items
 * of one date the later one stands for it.
 */
function thinSorted<T extends { readonly date: string }>(sorted: readonly T[], keep: ReadonlySet<string> | undefined): T[] {
  if (sorted.length < 2) return [...sorted];
  const granularity = samplingGranularity(spanDays(sorted[0].date, sorted[sorted.length - 1].date));
  if (granularity === "daily") return [...sorted];
  const result: T[] = [];
  const last = sorted.length - 1;
  let key = samplingBucketKey(sorted[0].date, granularity);
  for (let index = 0; index <= last; index += 1) {
    const item = sorted[index];
    const nextKey = index < last ? samplingBucketKey(sorted[index + 1].date, granularity) : "";
    const lastOfBucket = index === last || nextKey !== key;
    if (index === 0 || lastOfBucket || (keep !== undefined && keep.has(item.date))) {
      if (result.length > 0 && result[result.length - 1].date === item.date) result[result.length - 1] = item;
      else result.push(item);
    }
    key = nextKey;
  }
  return result;
}

/** Thins points to the granularity their span calls for; fewer than 2 points come back as they are. */
export function downsamplePoints<T extends { readonly date: string }>(points: readonly T[]): T[] {
  if (points.length < 2) return [...points];
  return thinSorted(sortedByDate(points), undefined);
}

/** The same thinning on distinct sorted dates; each date of `keep` that is in the list is kept too. */
export function downsampleDates(dates: readonly string[], keep?: readonly string[]): string[] {
  const distinct = [...new Set(dates.filter((date) => typeof date === "string"))].sort();
  const kept = keep === undefined ? undefined : new Set(keep);
  return thinSorted(
    distinct.map((date) => ({ date })),
    kept,
  ).map((item) => item.date);
}

// ---------------------------------------------------------------------------
// Series

function labelOf(labels: Readonly<Record<string, string>> | undefined, key: string): string {
  const label = ownValue(labels, key);
  return typeof label === "string" ? label : key;
}

function familySum(assets: readonly SnapshotAssetEntry[], family: AssetFamily): number {
  let total = 0;
  for (const asset of assets) if (asset.family === family) total += asset.value;
  return total;
}

function pushFinite(target: ChartSeriesPoint[], date: string, value: number): void {
  if (Number.isFinite(value)) target.push({ date, value });
}

/** The series of a wealth view: the owner's net value, the stacked families, the total or one family. */
export function voreviEvolutionSeries(
  view: string,
  points: readonly PeriodPoint[],
  labels: Readonly<Record<string, string>> = {},
): ChartSeries[] {
  const ownerId = ownerIdOf(view);
  if (ownerId !== undefined) {
    const values: ChartSeriesPoint[] = [];
    for (const point of points) {
      const owner = ownerEntry(point, ownerId);
      if (owner !== undefined) pushFinite(values, point.date, owner.netValue);
    }
    return [{ id: view, label: view, color: ownerSeriesColor, points: values }];
  }
  if (view === "asset_types") {
    return evolutionFamilies.map((family) => {
      const values: ChartSeriesPoint[] = [];
      for (const point of points) if (hasAsset(point)) pushFinite(values, point.date, familySum(point.assets, family));
      return { id: family, label: labelOf(labels, family), color: evolutionFamilyColors[family], points: values };
    });
  }
  const values: ChartSeriesPoint[] = [];
  if (view === "assets") {
    for (const point of points) pushFinite(values, point.date, point.totalValue);
    return [{ id: view, label: labelOf(labels, view), color: assetsSeriesColor, points: values }];
  }
  const family = isAssetFamilyCode(view) ? view : undefined;
  if (family !== undefined) {
    for (const point of points) if (hasAsset(point)) pushFinite(values, point.date, familySum(point.assets, family));
  }
  return [{ id: view, label: labelOf(labels, view), color: family !== undefined ? evolutionFamilyColors[family] : assetsSeriesColor, points: values }];
}

/** Monthly value of a family's passive income at a point: the sum of its assets that have one, 0 when only others have one, else none. */
function familyIncomeAt(point: HistoryPoint, family: AssetFamily): number | undefined {
  let total = 0;
  let found = false;
  let anyIncome = false;
  for (const asset of point.assets ?? []) {
    if (!hasIncome(asset)) continue;
    anyIncome = true;
    if (asset.family === family) {
      found = true;
      total += asset.passiveIncomeAnnualNet as number;
    }
  }
  if (found) return total;
  return anyIncome ? 0 : undefined;
}

/** The monthly passive-income series of a view (annual amounts / 12). */
export function passiveIncomeEvolutionSeries(
  points: readonly PeriodPoint[],
  view: string,
  label: string,
  familyLabels: Readonly<Record<string, string>> = {},
): ChartSeries[] {
  if (view === "all") {
    const values: ChartSeriesPoint[] = [];
    for (const point of points) if (isFiniteNumber(point.passiveIncomeAnnualNet)) values.push({ date: point.date, value: point.passiveIncomeAnnualNet / 12 });
    return [{ id: "all", label, color: passiveIncomeSeriesColor, points: values }];
  }
  const ownerId = ownerIdOf(view);
  if (ownerId !== undefined) {
    const values: ChartSeriesPoint[] = [];
    for (const point of points) {
      const owner = ownerEntry(point, ownerId);
      if (hasIncome(owner)) values.push({ date: point.date, value: (owner?.passiveIncomeAnnualNet as number) / 12 });
    }
    return [{ id: view, label, color: ownerSeriesColor, points: values }];
  }
  const families = view === "asset_types" ? passiveIncomeFamilies : passiveIncomeFamilies.filter((family) => family === view);
  const series: ChartSeries[] = [];
  for (const family of families) {
    const values: ChartSeriesPoint[] = [];
    for (const point of points) {
      const income = familyIncomeAt(point, family);
      if (income !== undefined) values.push({ date: point.date, value: income / 12 });
    }
    if (values.every((entry) => entry.value === 0)) continue;
    series.push({ id: family, label: labelOf(familyLabels, family), color: evolutionFamilyColors[family], points: values });
  }
  return series;
}

/** The passive-income views worth offering: all, asset types, the families and the owners that had income. */
export function passiveIncomeEvolutionViews(document: VoreviDocument, today: Date = new Date()): PassiveIncomeEvolutionViewOption[] {
  const points = downsamplePoints(periodPoints(document, "all", today));
  const familiesWithIncome = new Set<string>();
  const ownersWithIncome = new Set<string>();
  const otherOwners: string[] = [];
  const documentOwners = new Set((document.owners ?? []).map((owner) => owner.id));
  for (const point of points) {
    for (const asset of point.assets ?? []) {
      if (hasIncome(asset) && asset.passiveIncomeAnnualNet !== 0) familiesWithIncome.add(asset.family);
    }
    for (const owner of point.owners ?? []) {
      if (!hasIncome(owner) || owner.passiveIncomeAnnualNet === 0 || ownersWithIncome.has(owner.ownerId)) continue;
      ownersWithIncome.add(owner.ownerId);
      if (!documentOwners.has(owner.ownerId)) otherOwners.push(owner.ownerId);
    }
  }
  const views: PassiveIncomeEvolutionViewOption[] = [{ id: "all" }, { id: "asset_types" }];
  for (const family of passiveIncomeFamilies) if (familiesWithIncome.has(family)) views.push({ id: family });
  for (const owner of document.owners ?? []) {
    if (ownersWithIncome.has(owner.id)) views.push({ id: `${ownerPrefix}${owner.id}`, ownerName: owner.name });
  }
  for (const ownerId of otherOwners) views.push({ id: `${ownerPrefix}${ownerId}`, ownerName: "" });
  return views;
}
