// The passive-income analysis: income per asset with its location, totals and
// yields, breakdowns by family, support and owner, the steps of income that
// loan endings free, the estimate of when the monthly goal is reached and its
// explanation, and the changes since yesterday, last month and 1 January.

import {
  assetIncomeBeforeLoans,
  assetKey,
  debtAllocationByAsset,
  evaluatePersonalLoan,
  evaluateRealEstateLoan,
  grossAssetValue,
  isIsoDate,
  localIsoDate,
  paymentsPerYear,
  toPrimaryCurrency,
} from "../document";
import type { AnyAsset, AssetFamily, HistoryPoint, Loan, ValuationContext, VoreviDocument } from "../document";
import { addDaysToIsoDate } from "../document";
import { calendarMonthsFrom, dateParts, finiteOr0, firstDayOfMonthAfter, formatDate, isFiniteNumber, localMidnight, shiftMonthsClamped } from "./internal";
import { estimateMonthlyTrend, trendLookbackStart, type DatedValue } from "./trend";

const epsilon = 0.000001;
const maximumEstimateMonths = 1200;

export interface IncomeRowLocation {
  readonly depositaryId: string;
  readonly depositaryName: string;
  readonly depositaryImageDataUrl: string;
  readonly supportId: string;
  readonly supportName: string;
}

export interface AssetIncomeRow extends IncomeRowLocation {
  readonly id: string;
  readonly family: AssetFamily;
  readonly name: string;
  readonly annualIncome: number;
  readonly annualIncomeBeforeLoans: number;
  readonly grossValue: number;
  readonly netValue: number;
  readonly monthlyIncome: number;
}

export interface FamilyIncome {
  readonly family: AssetFamily;
  readonly annualIncome: number;
  readonly monthlyIncome: number;
  readonly percent: number;
}

export interface FamilyYield {
  readonly family: AssetFamily;
  readonly grossValue: number;
  readonly netValue: number;
  readonly generatingNetValue: number;
  readonly annualIncome: number;
  readonly annualIncomeBeforeLoans: number;
  readonly grossYield: number;
  readonly netYield: number;
  readonly generatingYield: number;
}

export interface SupportIncomeContribution extends IncomeRowLocation {
  readonly annualIncome: number;
  readonly monthlyIncome: number;
}

export interface PassiveIncomeAnalysis {
  readonly totalAnnualIncome: number;
  readonly totalMonthlyIncome: number;
  readonly totalAnnualIncomeBeforeLoans: number;
  readonly totalMonthlyIncomeBeforeLoans: number;
  readonly totalGrossValue: number;
  readonly totalNetValue: number;
  readonly generatingAssetsNetValue: number;
  readonly grossGlobalYield: number;
  readonly globalNetYield: number;
  readonly generatingAssetsYield: number;
  readonly incomeGeneratingAssetCount: number;
  readonly bestContributor: AssetIncomeRow | null;
  readonly familyBreakdown: readonly FamilyIncome[];
  readonly yieldBreakdown: readonly FamilyYield[];
  readonly assetContributions: readonly AssetIncomeRow[];
  readonly supportContributions: readonly SupportIncomeContribution[];
}

export interface OwnerIncome {
  readonly id: string;
  readonly name: string;
  readonly monthlyIncome: number;
  readonly annualIncome: number;
}

export interface OwnerIncomeValues {
  readonly netValue: number;
  readonly grossValue: number;
  readonly annualIncomeBeforeLoans: number;
}

export interface LoanEndIncomeStep {
  readonly date: string;
  readonly monthlyIncrease: number;
  readonly assetNames: readonly string[];
}

export interface IncomeMilestone {
  readonly date: string;
  readonly assetNames: readonly string[];
  readonly projectedMonthlyIncome: number;
}

export interface LoanContext {
  readonly hasKnownLoans: boolean;
  readonly hasIncomeLinkedLoans: boolean;
}

export type PassiveIncomeGoalEstimate =
  | { readonly status: "reached" }
  | {
      readonly status: "estimated";
      readonly monthsRemaining: number;
      /** First day of the target month, "YYYY-MM-01" (local calendar). */
      readonly targetDate: string;
      readonly monthlyTrend: number;
      readonly projectedMonthlyIncome: number;
      readonly cause: "trend" | "combined" | "loan";
      readonly decisiveMilestone?: IncomeMilestone;
      readonly previousMilestone?: IncomeMilestone;
    }
  | {
      readonly status: "unavailable";
      readonly reason?: "insufficient_history" | "non_positive_trend_known_steps";
      readonly loanContext?: LoanContext;
      readonly maximumKnownMonthlyIncome?: number;
    };

export interface PeriodChange {
  /** Date of the point the change is measured from; null without one. */
  readonly referenceDate: string | null;
  /** Monthly income of that point; null without one. */
  readonly referenceValue: number | null;
  readonly amount: number | null;
  readonly rate: number | null;
}

export interface PassiveIncomePeriodStats {
  readonly today: PeriodChange;
  readonly month: PeriodChange;
  readonly year: PeriodChange;
}

// ---------------------------------------------------------------------------
// Income rows

function text(value: unknown): string {
  return typeof value === "string" ? value : "";
}

/** Where an asset is held: its support and the support's depositary ("" for what is absent). */
export function assetLocation(document: VoreviDocument, supportId: unknown): IncomeRowLocation {
  return locationIndex(document).locate(supportId);
}

interface LocationIndex {
  locate(supportId: unknown): IncomeRowLocation;
}

function locationIndex(document: VoreviDocument): LocationIndex {
  const supports = new Map((document.supports ?? []).map((support) => [support.id, support] as const));
  const depositaries = new Map((document.depositaries ?? []).map((depositary) => [depositary.id, depositary] as const));
  return {
    locate(supportId: unknown): IncomeRowLocation {
      const support = typeof supportId === "string" ? supports.get(supportId) : undefined;
      const depositary = support !== undefined ? depositaries.get(support.depositaryId) : undefined;
      return {
        depositaryId: text(depositary?.id),
        depositaryName: text(depositary?.name),
        depositaryImageDataUrl: text(depositary?.imageDataUrl),
        supportId: text(support?.id),
        supportName: text(support?.name),
      };
    },
  };
}

/** Annual loan payments (insurance included) weighing on each asset, one share per loan, keyed by asset key. */
function loanPaymentsByAsset(context: ValuationContext): Map<string, number> {
  const payments = new Map<string, number>();
  const add = (loan: Loan): void => {
    const associations = loan.associatedAssets ?? [];
    if (associations.length === 0) return;
    const share = loan.paymentAmount / Math.max(1, associations.length);
    const annual = toPrimaryCurrency(context, share, loan.currency) * paymentsPerYear(loan.paymentFrequency);
    const seen = new Set<string>();
    for (const entry of associations) {
      const key = assetKey(entry.family, entry.id);
      if (seen.has(key)) continue;
      seen.add(key);
      payments.set(key, (payments.get(key) ?? 0) + annual);
    }
  };
  for (const loan of context.realEstateLoanLiabilities ?? []) add(evaluateRealEstateLoan(context, loan));
  for (const loan of context.personalLoanLiabilities ?? []) add(evaluatePersonalLoan(context, loan));
  return payments;
}

function incomeCollections(document: VoreviDocument): { family: AssetFamily; assets: readonly AnyAsset[] }[] {
  return [
    { family: "real_estate", assets: (document.realEstateAssets ?? []).filter((asset) => asset.category !== "primary_residence" && asset.category !== "secondary_residence") },
    { family: "scpi", assets: document.scpiAssets ?? [] },
    { family: "securities", assets: document.securitiesAssets ?? [] },
    { family: "crypto", assets: document.cryptoAssets ?? [] },
    { family: "savings", assets: document.savingsAccountAssets ?? [] },
    { family: "cash_investments", assets: document.cashInvestmentAssets ?? [] },
    { family: "other_assets", assets: document.otherAssets ?? [] },
  ];
}

/**
 * The income rows of a valuation context (loans evaluated at its
 * `historicalCalculationDate`, else today): one per asset that can produce
 * income, residences and precious metals excepted.
 */
export function assetIncomeRowsAt(document: VoreviDocument, context: ValuationContext = document): AssetIncomeRow[] {
  const locations = locationIndex(document);
  const allocation = debtAllocationByAsset(context);
  const payments = loanPaymentsByAsset(context);
  const rows: AssetIncomeRow[] = [];
  for (const { family, assets } of incomeCollections(document)) {
    for (const asset of assets) {
      const key = assetKey(family, asset.id);
      const before = assetIncomeBeforeLoans(context, family, asset) ?? 0;
      const reducedByLoans = family === "real_estate" || family === "scpi";
      const annualIncome = reducedByLoans ? before - (payments.get(key) ?? 0) : before;
      const grossValue = grossAssetValue(context, family, asset);
      rows.push({
        id: asset.id,
        family,
        name: text(asset.name),
        ...locations.locate(asset.supportId),
        annualIncome,
        annualIncomeBeforeLoans: before,
        grossValue,
        netValue: grossValue - (allocation.get(key) ?? 0),
        monthlyIncome: annualIncome / 12,
      });
    }
  }
  return rows;
}

/** One income row per asset that can produce income (residences and precious metals have none). */
export function assetIncomeRows(document: VoreviDocument): AssetIncomeRow[] {
  return assetIncomeRowsAt(document);
}

function ratio(numerator: number, denominator: number): number {
  return denominator > 0 ? numerator / denominator : 0;
}

// Made on first use: building a collator costs milliseconds, and this module loads at start-up.
let accentInsensitiveCollator: Intl.Collator | undefined;
const accentInsensitive = (): Intl.Collator => (accentInsensitiveCollator ??= new Intl.Collator(undefined, { sensitivity: "base" }));

/** Income by family (positive families only, largest first), with each family's share. */
export function familyIncomeBreakdown(rows: readonly AssetIncomeRow[]): FamilyIncome[] {
  const totals = new Map<AssetFamily, number>();
  for (const row of rows) totals.set(row.family, (totals.get(row.family) ?? 0) + row.annualIncome);
  const positive = [...totals].filter(([, annual]) => annual > 0);
  const sum = positive.reduce((total, [, annual]) => total + annual, 0);
  if (!(sum > 0)) return [];
  return positive
    .map(([family, annualIncome]) => ({ family, annualIncome, monthlyIncome: annualIncome / 12, percent: (annualIncome / sum) * 100 }))
    .sort((a, b) => b.annualIncome - a.annualIncome);
}

/** Values, incomes and yields per family, in order of first appearance; families with nothing are left out. */
export function familyYieldBreakdown(rows: readonly AssetIncomeRow[]): FamilyYield[] {
  const byFamily = new Map<AssetFamily, { gross: number; net: number; generating: number; income: number; before: number }>();
  for (const row of rows) {
    let entry = byFamily.get(row.family);
    if (entry === undefined) {
      entry = { gross: 0, net: 0, generating: 0, income: 0, before: 0 };
      byFamily.set(row.family, entry);
    }
    const net = Math.max(0, row.netValue);
    entry.gross += Math.max(0, row.grossValue);
    entry.net += net;
    if (Math.abs(row.annualIncome) > epsilon) entry.generating += net;
    entry.income += row.annualIncome;
    entry.before += row.annualIncomeBeforeLoans;
  }
  const result: FamilyYield[] = [];
  for (const [family, entry] of byFamily) {
    const listed =
      entry.gross !== 0 || entry.net !== 0 || entry.generating !== 0 || Math.abs(entry.income) > epsilon || Math.abs(entry.before) > epsilon;
    if (!listed) continue;
    result.push({
      family,
      grossValue: entry.gross,
      netValue: entry.net,
      generatingNetValue: entry.generating,
      annualIncome: entry.income,
      annualIncomeBeforeLoans: entry.before,
      grossYield: ratio(entry.before, entry.gross),
      netYield: ratio(entry.income, entry.net),
      generatingYield: ratio(entry.income, entry.generating),
    });
  }
  return result;
}

/** Income grouped by depositary and support (rows with an income), largest first, then by depositary and support name. */
export function supportIncomeContributions(rows: readonly AssetIncomeRow[]): SupportIncomeContribution[] {
  const groups = new Map<string, { first: AssetIncomeRow; annualIncome: number; monthlyIncome: number }>();
  for (const row of rows) {
    if (!(Math.abs(row.annualIncome) > epsilon)) continue;
    const depositaryKey = row.depositaryId !== "" ? `id:${row.depositaryId}` : `name:${row.depositaryName}`;
    const supportKey = row.supportId !== "" ? `id:${row.supportId}` : `name:${row.supportName}`;
    const key = `${depositaryKey}\u0000${supportKey}`;
    const group = groups.get(key);
    if (group === undefined) groups.set(key, { first: row, annualIncome: row.annualIncome, monthlyIncome: row.monthlyIncome });
    else {
      group.annualIncome += row.annualIncome;
      group.monthlyIncome += row.monthlyIncome;
    }
  }
  return [...groups.values()]
    .map(({ first, annualIncome, monthlyIncome }) => ({
      depositaryId: first.depositaryId,
      depositaryName: first.depositaryName,
      depositaryImageDataUrl: first.depositaryImageDataUrl,
      supportId: first.supportId,
      supportName: first.supportName,
      annualIncome,
      monthlyIncome,
    }))
    .sort(
      (a, b) =>
        b.annualIncome - a.annualIncome ||
        accentInsensitive().compare(a.depositaryName, b.depositaryName) ||
        accentInsensitive().compare(a.supportName, b.supportName),
    );
}

function analysisOfRows(rows: readonly AssetIncomeRow[]): PassiveIncomeAnalysis {
  let totalAnnualIncome = 0;
  let totalBefore = 0;
  let totalGrossValue = 0;
  let totalNetValue = 0;
  let generatingValue = 0;
  let generatingCount = 0;
  let best: AssetIncomeRow | null = null;
  for (const row of rows) {
    totalAnnualIncome += row.annualIncome;
    totalBefore += row.annualIncomeBeforeLoans;
    totalGrossValue += Math.max(0, row.grossValue);
    totalNetValue += Math.max(0, row.netValue);
    if (Math.abs(row.annualIncome) > epsilon) generatingValue += Math.max(0, row.netValue);
    if (row.annualIncome > 0) generatingCount += 1;
    if (best === null || row.monthlyIncome > best.monthlyIncome) best = row;
  }
  return {
    totalAnnualIncome,
    totalMonthlyIncome: totalAnnualIncome / 12,
    totalAnnualIncomeBeforeLoans: totalBefore,
    totalMonthlyIncomeBeforeLoans: totalBefore / 12,
    totalGrossValue,
    totalNetValue,
    generatingAssetsNetValue: generatingValue,
    grossGlobalYield: ratio(totalBefore, totalGrossValue),
    globalNetYield: ratio(totalAnnualIncome, totalNetValue),
    generatingAssetsYield: ratio(totalAnnualIncome, generatingValue),
    incomeGeneratingAssetCount: generatingCount,
    bestContributor: best,
    familyBreakdown: familyIncomeBreakdown(rows),
    yieldBreakdown: familyYieldBreakdown(rows),
    assetContributions: rows,
    supportContributions: supportIncomeContributions(rows),
  };
}

/** The passive-income analysis of a valuation context (see `assetIncomeRowsAt`). */
export function passiveIncomeAnalysisAt(document: VoreviDocument, context: ValuationContext = document): PassiveIncomeAnalysis {
  return analysisOfRows(assetIncomeRowsAt(document, context));
}

/** The document's annual passive income by asset, family, support and owner, with its yields. */
export function passiveIncomeAnalysis(document: VoreviDocument): PassiveIncomeAnalysis {
  return analysisOfRows(assetIncomeRows(document));
}

// ---------------------------------------------------------------------------
// Owners

interface ShareIndex {
  /** The owner shares of a support, each redirected to the primary owner when its owner is gone; absent owners dropped. */
  sharesOf(supportId: string): readonly { readonly ownerId: string; readonly percentage: number }[];
}

function shareIndex(document: VoreviDocument): ShareIndex {
  const owners = new Set((document.owners ?? []).map((owner) => owner.id));
  const primary = typeof document.primaryOwnerId === "string" && owners.has(document.primaryOwnerId) ? document.primaryOwnerId : undefined;
  const supports = new Map((document.supports ?? []).map((support) => [support.id, support] as const));
  const whole = primary !== undefined ? [{ ownerId: primary, percentage: 100 }] : [];
  return {
    sharesOf(supportId: string) {
      const ownerships = supports.get(supportId)?.ownerships ?? [];
      if (ownerships.length === 0) return whole;
      const shares: { ownerId: string; percentage: number }[] = [];
      for (const share of ownerships) {
        const ownerId = owners.has(share.ownerId) ? share.ownerId : primary;
        if (ownerId !== undefined) shares.push({ ownerId, percentage: finiteOr0(share.percentage) });
      }
      return shares;
    },
  };
}

/** Each owner's share of the rows' income (owners with an income only, in document order). */
export function passiveIncomeByOwner(document: VoreviDocument, rows: readonly AssetIncomeRow[] = assetIncomeRows(document)): OwnerIncome[] {
  const shares = shareIndex(document);
  const annual = new Map<string, number>();
  for (const row of rows) {
    if (!(Math.abs(row.annualIncome) > epsilon)) continue;
    for (const share of shares.sharesOf(row.supportId)) {
      annual.set(share.ownerId, (annual.get(share.ownerId) ?? 0) + (row.annualIncome * share.percentage) / 100);
    }
  }
  const result: OwnerIncome[] = [];
  for (const owner of document.owners ?? []) {
    const income = annual.get(owner.id) ?? 0;
    if (Math.abs(income) > epsilon) result.push({ id: owner.id, name: text(owner.name), monthlyIncome: income / 12, annualIncome: income });
  }
  return result;
}

/** Each owner's share of the rows' values (clamped at 0) and income before loans, over the rows with an income. */
export function ownerIncomeValues(
  document: VoreviDocument,
  rows: readonly AssetIncomeRow[] = assetIncomeRows(document),
): Map<string, OwnerIncomeValues> {
  const shares = shareIndex(document);
  const values = new Map<string, { netValue: number; grossValue: number; annualIncomeBeforeLoans: number }>();
  for (const row of rows) {
    if (!(Math.abs(row.annualIncome) > epsilon)) continue;
    for (const share of shares.sharesOf(row.supportId)) {
      let entry = values.get(share.ownerId);
      if (entry === undefined) {
        entry = { netValue: 0, grossValue: 0, annualIncomeBeforeLoans: 0 };
        values.set(share.ownerId, entry);
      }
      const part = share.percentage / 100;
      entry.netValue += Math.max(0, row.netValue) * part;
      entry.grossValue += Math.max(0, row.grossValue) * part;
      entry.annualIncomeBeforeLoans += row.annualIncomeBeforeLoans * part;
    }
  }
  return values;
}

// ---------------------------------------------------------------------------
// Loan endings

/** The monthly income that loan endings free, grouped by end date, ascending. */
export function loanEndIncomeSteps(document: VoreviDocument, now: Date = new Date()): LoanEndIncomeStep[] {
  const context: ValuationContext = { ...document, historicalCalculationDate: localIsoDate(now) };
  const rowNames = new Map<string, string>();
  for (const row of assetIncomeRowsAt(document, context)) rowNames.set(assetKey(row.family, row.id), row.name);
  const groups = new Map<string, { monthlyIncrease: number; assetNames: string[] }>();
  const consider = (loan: Loan): void => {
    const end = loan.estimatedEndDate;
    const endMoment = isIsoDate(end) ? localMidnight(end) : undefined;
    if (endMoment === undefined || endMoment.getTime() <= now.getTime()) return;
    const associations = loan.associatedAssets ?? [];
    if (associations.length === 0) return;
    const linked = associations.filter((entry) => rowNames.has(assetKey(entry.family, entry.id)));
    if (linked.length === 0) return;
    const relief = (toPrimaryCurrency(context, loan.paymentAmount, loan.currency) * paymentsPerYear(loan.paymentFrequency) * linked.length) / associations.length;
    if (!Number.isFinite(relief) || !(relief > 0)) return;
    let group = groups.get(end);
    if (group === undefined) {
      group = { monthlyIncrease: 0, assetNames: [] };
      groups.set(end, group);
    }
    group.monthlyIncrease += relief / 12;
    for (const entry of linked) {
      const name = rowNames.get(assetKey(entry.family, entry.id)) as string;
      if (!group.assetNames.includes(name)) group.assetNames.push(name);
    }
  };
  for (const loan of document.realEstateLoanLiabilities ?? []) consider(evaluateRealEstateLoan(context, loan));
  for (const loan of document.personalLoanLiabilities ?? []) consider(evaluatePersonalLoan(context, loan));
  return [...groups]
    .sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0))
    .map(([date, group]) => ({ date, monthlyIncrease: group.monthlyIncrease, assetNames: group.assetNames }));
}

// ---------------------------------------------------------------------------
// Goal estimate

function hasRecordedIncome(point: HistoryPoint): boolean {
  return isFiniteNumber(point.passiveIncomeAnnualNet) && point.passiveIncomeAnnualNet !== 0;
}

/** True when the current month and the months of recorded non-zero income of the last twelve months make at least 3 months. */
export function hasRecentIncomeHistory(history: readonly HistoryPoint[], now: Date = new Date()): boolean {
  const today = localIsoDate(now);
  const start = shiftMonthsClamped(today, -12);
  const months = new Set<string>([today.slice(0, 7)]);
  for (const point of history ?? []) {
    if (typeof point.date !== "string" || point.date < start || point.date > today || !hasRecordedIncome(point)) continue;
    months.add(point.date.slice(0, 7));
  }
  return months.size >= 3;
}

interface FutureStep {
  readonly step: LoanEndIncomeStep;
  readonly month: number;
}

/**
 * When the monthly goal is reached from the current income, the robust trend
 * of recorded income and the income that known loan endings free.
 */
export function estimatePassiveIncomeGoal(
  history: readonly HistoryPoint[],
  currentMonthlyIncome: number,
  goal: number,
  steps: readonly LoanEndIncomeStep[],
  now: Date = new Date(),
  loanContext?: LoanContext,
): PassiveIncomeGoalEstimate {
  const income = currentMonthlyIncome;
  if (goal > 0 && income >= goal) return { status: "reached" };
  if (!(goal > 0)) return { status: "unavailable" };

  const lookbackStart = trendLookbackStart(now);
  const points: DatedValue[] = [];
  for (const point of history ?? []) {
    if (typeof point.date === "string" && point.date >= lookbackStart && hasRecordedIncome(point)) {
      points.push({ date: point.date, value: point.passiveIncomeAnnualNet / 12 });
    }
  }
  const slope = estimateMonthlyTrend(points, income, now);
  const trend = slope !== null && slope > 0 ? slope : 0;

  const future: FutureStep[] = [];
  for (const step of steps ?? []) {
    const moment = isIsoDate(step.date) ? localMidnight(step.date) : undefined;
    if (moment === undefined || moment.getTime() <= now.getTime()) continue;
    if (!isFiniteNumber(step.monthlyIncrease) || !(step.monthlyIncrease > 0)) continue;
    future.push({ step, month: Math.max(1, calendarMonthsFrom(now, step.date)) });
  }
  future.sort((a, b) => a.month - b.month || (a.step.date < b.step.date ? -1 : a.step.date > b.step.date ? 1 : 0));
  const increasesUpTo = (month: number): number => {
    let total = 0;
    for (const entry of future) if (entry.month <= month) total += entry.step.monthlyIncrease;
    return total;
  };
  const milestone = (entry: FutureStep): IncomeMilestone => ({
    date: entry.step.date,
    assetNames: entry.step.assetNames,
    projectedMonthlyIncome: income + trend * entry.month + increasesUpTo(entry.month),
  });

  for (let k = 1; k <= maximumEstimateMonths; k += 1) {
    const projected = income + trend * k + increasesUpTo(k);
    if (!(projected >= goal)) continue;
    const base = { status: "estimated" as const, monthsRemaining: k, targetDate: firstDayOfMonthAfter(now, k), monthlyTrend: trend, projectedMonthlyIncome: projected };
    if (income + trend * k >= goal) return { ...base, cause: "trend" };
    const reachedSteps = future.filter((entry) => entry.month <= k);
    const decisive = reachedSteps[reachedSteps.length - 1];
    const previous = reachedSteps.length > 1 ? reachedSteps[reachedSteps.length - 2] : undefined;
    return {
      ...base,
      cause: trend > 0 ? "combined" : "loan",
      ...(decisive !== undefined ? { decisiveMilestone: milestone(decisive) } : {}),
      ...(previous !== undefined ? { previousMilestone: milestone(previous) } : {}),
    };
  }

  const maximumKnownMonthlyIncome = income + future.reduce((total, entry) => total + entry.step.monthlyIncrease, 0);
  const context = loanContext ?? { hasKnownLoans: (steps ?? []).length > 0, hasIncomeLinkedLoans: (steps ?? []).length > 0 };
  if (!hasRecentIncomeHistory(history, now)) {
    return { status: "unavailable", reason: "insufficient_history", loanContext: context, maximumKnownMonthlyIncome };
  }
  if (trend === 0 && future.length > 0) {
    return { status: "unavailable", reason: "non_positive_trend_known_steps", loanContext: context, maximumKnownMonthlyIncome };
  }
  return { status: "unavailable" };
}

// ---------------------------------------------------------------------------
// Explanation

export type MessageLookup = (key: string) => string;
export type MoneyFormatter = (amount: number) => string;

function fill(template: string, values: Readonly<Record<string, string>>): string {
  let result = template;
  for (const [name, value] of Object.entries(values)) result = result.split(`{${name}}`).join(value);
  return result;
}

function monthLabel(date: string, locale: string): string {
  const parts = dateParts(date);
  if (parts === undefined) return date;
  const moment = new Date(2000, 0, 1, 12);
  moment.setFullYear(parts.year, parts.month - 1, 1);
  try {
    return new Intl.DateTimeFormat(locale, { month: "long", year: "numeric" }).format(moment);
  } catch {
    return new Intl.DateTimeFormat("en", { month: "long", year: "numeric" }).format(moment);
  }
}

/** The sentence that explains a goal estimate (message keys of the passive-income page). */
export function passiveIncomeGoalExplanation(
  estimate: PassiveIncomeGoalEstimate,
  currentMonthlyIncome: number,
  goal: number,
  formatMoney: MoneyFormatter,
  locale: string,
  message: MessageLookup,
): string {
  const help = (): string => message("passiveIncome.goalEstimateHelp");
  if (estimate.status === "unavailable") {
    if (estimate.reason === "non_positive_trend_known_steps") {
      return fill(message("passiveIncome.goalUnavailableNonPositiveTrendKnownSteps"), {
        projected: formatMoney(estimate.maximumKnownMonthlyIncome ?? currentMonthlyIncome),
        goal: formatMoney(goal),
      });
    }
    if (estimate.reason === "insufficient_history" && estimate.loanContext !== undefined) {
      const { hasKnownLoans, hasIncomeLinkedLoans } = estimate.loanContext;
      if (hasIncomeLinkedLoans) {
        return fill(message("passiveIncome.goalUnavailableInsufficientKnownSteps"), {
          projected: formatMoney(estimate.maximumKnownMonthlyIncome ?? currentMonthlyIncome),
          goal: formatMoney(goal),
        });
      }
      if (hasKnownLoans) return message("passiveIncome.goalUnavailableInsufficientUnlinkedLoans");
      return fill(message("passiveIncome.goalUnavailableInsufficientNoLoans"), { goal: formatMoney(goal) });
    }
    return help();
  }
  if (estimate.status !== "estimated") return help();
  if (estimate.cause === "trend") {
    return fill(message("passiveIncome.goalExplanationTrend"), { date: monthLabel(estimate.targetDate, locale) });
  }
  const decisive = estimate.decisiveMilestone;
  if (decisive === undefined) return help();
  const previous = estimate.previousMilestone;
  if (previous !== undefined) {
    return fill(message("passiveIncome.goalExplanationAfterMilestone"), {
      previousAssets: previous.assetNames.join(", "),
      previousProjected: formatMoney(previous.projectedMonthlyIncome),
      date: monthLabel(previous.date, locale),
    });
  }
  return fill(message(estimate.cause === "combined" ? "passiveIncome.goalExplanationCombined" : "passiveIncome.goalExplanationLoan"), {
    assets: decisive.assetNames.join(", "),
    date: monthLabel(decisive.date, locale),
    current: formatMoney(currentMonthlyIncome),
    projected: formatMoney(decisive.projectedMonthlyIncome),
  });
}

// ---------------------------------------------------------------------------
// Period changes

function change(reference: HistoryPoint | undefined, income: number): PeriodChange {
  if (reference === undefined) return { referenceDate: null, referenceValue: null, amount: null, rate: null };
  const value = reference.passiveIncomeAnnualNet / 12;
  const amount = income - value;
  return { referenceDate: reference.date, referenceValue: value, amount, rate: value === 0 ? null : (amount / Math.abs(value)) * 100 };
}

function latestOnOrBefore(points: readonly HistoryPoint[], date: string): HistoryPoint | undefined {
  let found: HistoryPoint | undefined;
  for (const point of points) {
    if (typeof point.date !== "string" || point.date > date || !isFiniteNumber(point.passiveIncomeAnnualNet)) continue;
    if (found === undefined || point.date >= found.date) found = point;
  }
  return found;
}

/** The changes of the monthly income since yesterday, since the end of last month and since 1 January. */
export function passiveIncomePeriodStats(
  history: readonly HistoryPoint[],
  currentMonthlyIncome: number,
  today: Date = new Date(),
): PassiveIncomePeriodStats {
  const points = history ?? [];
  const todayDate = localIsoDate(today);
  const parts = dateParts(todayDate) as NonNullable<ReturnType<typeof dateParts>>;
  const yesterday = addDaysToIsoDate(todayDate, -1);
  const endOfPreviousMonth = addDaysToIsoDate(formatDate(parts.year, parts.month, 1), -1);
  const yearStart = formatDate(parts.year, 1, 1);
  const thisYear = points
    .filter((point) => typeof point.date === "string" && point.date >= yearStart && point.date <= todayDate && isFiniteNumber(point.passiveIncomeAnnualNet))
    .sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
  const firstDay = thisYear.find((point) => point.date === yearStart && point.passiveIncomeAnnualNet !== 0);
  const yearReference = firstDay ?? thisYear.find((point) => point.passiveIncomeAnnualNet !== 0);
  return {
    today: change(latestOnOrBefore(points, yesterday), currentMonthlyIncome),
    month: change(latestOnOrBefore(points, endOfPreviousMonth), currentMonthlyIncome),
    year: change(yearReference, currentMonthlyIncome),
  };
}
