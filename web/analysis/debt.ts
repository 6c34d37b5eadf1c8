// Health of the debt: five metrics (debt ratio, loan-to-value, income burden,
// variable-rate exposure, concentration on one loan), each scored against
// three thresholds, a weighted score with its level and conclusion, and the
// data the analysis still misses.

import {
  assetKey,
  currentMonthKey,
  evaluatePersonalLoan,
  evaluateRealEstateLoan,
  isIsoDate,
  localIsoDate,
  paymentsPerYear,
  supportsAutomaticLoanTracking,
  toPrimaryCurrency,
} from "../document";
import type { Loan, ValuationContext, VoreviDocument } from "../document";
import { computeBudgetMonth } from "../budget";
import { grossAssetItems, grossValuesByAssetKey, piecewiseLinear } from "./concentration";
import { averageMonthDays } from "./trend";
import { clamp, dayNumber, finiteOr0 } from "./internal";
import { investmentGoalPlanner } from "./goals";

export type DebtMetricName = "debtRatio" | "ltv" | "incomeBurden" | "variableRate" | "concentration";
export type DebtRisk = "low" | "medium" | "high" | "critical";
export type DebtLevel = "excellent" | "controlled" | "correct" | "watch" | "high" | "critical";
export type DebtConclusion =
  | "debt_free"
  | "missing_income_data"
  | "variable_exposure"
  | "concentrated"
  | "high_income_burden"
  | "high_debt"
  | "low_income_burden"
  | "healthy"
  | "watch";

export interface DebtMetric {
  readonly value: number | null;
  readonly score: number | null;
  readonly radarValue: number;
  readonly risk: DebtRisk | null;
}

export interface DebtDataGap {
  readonly loanName: string;
  readonly missingFields: readonly ("estimatedEndDate" | "automaticRepaymentHistory")[];
}

export interface DebtAnalysis {
  readonly score: number;
  readonly level: DebtLevel;
  readonly conclusion: DebtConclusion;
  readonly metrics: Readonly<Record<DebtMetricName, DebtMetric>>;
  readonly loanCount: number;
  readonly totalDebt: number;
  readonly monthlyPayments: number;
  readonly monthlyBudgetIncome: number | null;
  readonly remainingInterest: number | null;
  readonly averageRemainingMonths: number | null;
  readonly dataGaps: readonly DebtDataGap[];
  readonly isDebtFree: boolean;
}

interface MetricRule {
  readonly thresholds: readonly [number, number, number];
  readonly weight: number;
}

export const debtMetricRules: Readonly<Record<DebtMetricName, MetricRule>> = Object.freeze({
  debtRatio: { thresholds: [25, 40, 60], weight: 0.3 },
  ltv: { thresholds: [50, 70, 85], weight: 0.25 },
  incomeBurden: { thresholds: [20, 30, 40], weight: 0.2 },
  variableRate: { thresholds: [10, 30, 60], weight: 0.15 },
  concentration: { thresholds: [35, 50, 70], weight: 0.1 },
});

const metricNames: readonly DebtMetricName[] = ["debtRatio", "ltv", "incomeBurden", "variableRate", "concentration"];

/** Score of a metric value: 100 at 0, 80 at a, 60 at b, 30 at c, 0 at 100 and beyond. */
export function debtMetricScore(value: number, thresholds: readonly [number, number, number]): number {
  const [a, b, c] = thresholds;
  const x = Math.min(100, Math.max(0, value));
  return clamp(
    piecewiseLinear(
      [
        [0, 100],
        [a, 80],
        [b, 60],
        [c, 30],
        [100, 0],
      ],
      x,
    ),
    0,
    100,
  );
}

export function debtMetricRisk(value: number, thresholds: readonly [number, number, number]): DebtRisk {
  const [a, b, c] = thresholds;
  if (value <= a) return "low";
  if (value <= b) return "medium";
  if (value <= c) return "high";
  return "critical";
}

function metric(name: DebtMetricName, value: number | null): DebtMetric {
  if (value === null || Number.isNaN(value)) return { value: null, score: null, radarValue: 0, risk: null };
  const { thresholds } = debtMetricRules[name];
  return {
    value,
    score: debtMetricScore(value, thresholds),
    radarValue: clamp(value, 0, 100),
    risk: debtMetricRisk(value, thresholds),
  };
}

export function debtLevel(score: number): DebtLevel {
  if (score >= 90) return "excellent";
  if (score >= 80) return "controlled";
  if (score >= 65) return "correct";
  if (score >= 50) return "watch";
  if (score >= 30) return "high";
  return "critical";
}

function isHighOrCritical(risk: DebtRisk | null): boolean {
  return risk === "high" || risk === "critical";
}

function hasIncomeEntries(document: VoreviDocument): boolean {
  const savings = new Set((document.savingsAccountAssets ?? []).map((account) => account.id));
  return (document.budgets ?? []).some(
    (budget) => savings.has(budget.accountId) && (budget.entries ?? []).some((entry) => entry.kind === "income"),
  );
}

function monthlyBudgetIncome(document: VoreviDocument, date: Date): number | null {
  if (!hasIncomeEntries(document)) return null;
  const month = computeBudgetMonth(document, currentMonthKey(date), { goalPlanner: investmentGoalPlanner });
  const average = month.global.monthlyAverage;
  if (average.partial) return null;
  return Math.max(0, finiteOr0(average.externalIncome));
}

interface KeptLoan {
  readonly loan: Loan;
  readonly principal: number;
}

/** The loans still owing something at the day, each with its remaining principal in the primary currency. */
function keptLoans(document: VoreviDocument, context: ValuationContext): KeptLoan[] {
  const kept: KeptLoan[] = [];
  const keep = (loan: Loan): void => {
    const principal = finiteOr0(loan.remainingPrincipalInPrimaryCurrency);
    if (principal > 0) kept.push({ loan, principal });
  };
  for (const loan of document.realEstateLoanLiabilities ?? []) keep(evaluateRealEstateLoan(context, loan));
  for (const loan of document.personalLoanLiabilities ?? []) keep(evaluatePersonalLoan(context, loan));
  return kept;
}

interface DebtTotals {
  readonly totalDebt: number;
  readonly monthlyPayments: number;
  /** Variable-rate principal, mixed-rate loans counting half. */
  readonly variableDebt: number;
  readonly largestLoan: number;
}

function debtTotals(context: ValuationContext, kept: readonly KeptLoan[]): DebtTotals {
  let totalDebt = 0;
  let monthlyPayments = 0;
  let variableDebt = 0;
  let largestLoan = 0;
  for (const { loan, principal } of kept) {
    totalDebt += principal;
    monthlyPayments += (finiteOr0(toPrimaryCurrency(context, loan.paymentAmount, loan.currency)) * paymentsPerYear(loan.paymentFrequency)) / 12;
    if (loan.rateKind === "variable") variableDebt += principal;
    else if (loan.rateKind === "mixed") variableDebt += principal * 0.5;
    largestLoan = Math.max(largestLoan, principal);
  }
  return { totalDebt, monthlyPayments, variableDebt, largestLoan };
}

interface AssetCoverage {
  readonly grossAssetValue: number;
  /** Gross value of the distinct assets some loan finances. */
  readonly financedTotal: number;
  /** Principal of the loans that finance at least one asset with a value. */
  readonly financedDebt: number;
}

function assetCoverage(document: VoreviDocument, kept: readonly KeptLoan[]): AssetCoverage {
  const grossValues = grossValuesByAssetKey(grossAssetItems(document));
  let grossAssetValue = 0;
  for (const value of grossValues.values()) grossAssetValue += value;
  const financed = new Set<string>();
  let financedTotal = 0;
  let financedDebt = 0;
  for (const { loan, principal } of kept) {
    let financesAsset = false;
    for (const reference of loan.associatedAssets ?? []) {
      const key = assetKey(reference.family, reference.id);
      const value = grossValues.get(key) ?? 0;
      if (!(value > 0)) continue;
      financesAsset = true;
      if (financed.has(key)) continue;
      financed.add(key);
      financedTotal += value;
    }
    if (financesAsset) financedDebt += principal;
  }
  return { grossAssetValue, financedTotal, financedDebt };
}

function debtMetrics(totals: DebtTotals, coverage: AssetCoverage, income: number | null): Record<DebtMetricName, DebtMetric> {
  const { totalDebt, monthlyPayments } = totals;
  const values: Record<DebtMetricName, number | null> = {
    debtRatio: coverage.grossAssetValue > 0 ? (totalDebt / coverage.grossAssetValue) * 100 : totalDebt > 0 ? 100 : 0,
    ltv: coverage.financedTotal > 0 ? (coverage.financedDebt / coverage.financedTotal) * 100 : null,
    incomeBurden: monthlyPayments === 0 || income === null ? null : income === 0 ? Number.POSITIVE_INFINITY : (monthlyPayments / income) * 100,
    variableRate: totalDebt > 0 ? (totals.variableDebt / totalDebt) * 100 : 0,
    concentration: totalDebt > 0 ? (totals.largestLoan / totalDebt) * 100 : 0,
  };
  const metrics = {} as Record<DebtMetricName, DebtMetric>;
  for (const name of metricNames) metrics[name] = metric(name, values[name]);
  return metrics;
}

/** 100 without debt; otherwise the weighted mean of the scored metrics, rounded. */
function debtScore(totalDebt: number, metrics: Readonly<Record<DebtMetricName, DebtMetric>>): number {
  if (totalDebt <= 0) return 100;
  let weighted = 0;
  let weights = 0;
  for (const name of metricNames) {
    const metricScore = metrics[name].score;
    if (metricScore === null) continue;
    weighted += debtMetricRules[name].weight * metricScore;
    weights += debtMetricRules[name].weight;
  }
  return weights > 0 ? Math.round(weighted / weights) : 0;
}

/** The first conclusion that applies, in priority order. */
function debtConclusion(totalDebt: number, metrics: Readonly<Record<DebtMetricName, DebtMetric>>, score: number): DebtConclusion {
  if (totalDebt === 0) return "debt_free";
  if (metrics.incomeBurden.score === null) return "missing_income_data";
  if (isHighOrCritical(metrics.variableRate.risk)) return "variable_exposure";
  if (isHighOrCritical(metrics.concentration.risk)) return "concentrated";
  if (isHighOrCritical(metrics.incomeBurden.risk)) return "high_income_burden";
  if (metrics.debtRatio.risk === "critical" || metrics.ltv.risk === "critical") return "high_debt";
  if (metrics.incomeBurden.risk === "low") return "low_income_burden";
  return score >= 80 ? "healthy" : "watch";
}

/** The interest still due, known only when every loan is tracked automatically with an amortizing or bullet schedule. */
function remainingInterestOf(context: ValuationContext, kept: readonly KeptLoan[]): number | null {
  const computable = kept.every(
    ({ loan }) =>
      loan.trackingMode === "automatic" &&
      supportsAutomaticLoanTracking(loan.loanKind, loan.rateKind) &&
      (loan.loanKind === "amortizing" || loan.loanKind === "bullet"),
  );
  if (!computable) return null;
  let remainingInterest = 0;
  for (const { loan } of kept) remainingInterest += finiteOr0(toPrimaryCurrency(context, loan.remainingInterest, loan.currency));
  return remainingInterest;
}

/** The principal-weighted remaining term of the dated loans, and what each loan lacks. */
function remainingTerm(kept: readonly KeptLoan[], day: string): { readonly averageRemainingMonths: number | null; readonly dataGaps: DebtDataGap[] } {
  const today = dayNumber(day);
  let weightedMonths = 0;
  let monthWeights = 0;
  let dated = 0;
  const dataGaps: DebtDataGap[] = [];
  for (const { loan, principal } of kept) {
    const hasEnd = isIsoDate(loan.estimatedEndDate);
    if (hasEnd) {
      const months = Math.max(0, (dayNumber(loan.estimatedEndDate) - today) / averageMonthDays);
      weightedMonths += months * principal;
      monthWeights += principal;
      dated += 1;
    }
    const missingFields: ("estimatedEndDate" | "automaticRepaymentHistory")[] = [];
    if (!hasEnd) missingFields.push("estimatedEndDate");
    if (loan.trackingMode !== "automatic") missingFields.push("automaticRepaymentHistory");
    if (missingFields.length > 0) {
      const name = typeof loan.name === "string" && loan.name !== "" ? loan.name : loan.id;
      dataGaps.push({ loanName: name, missingFields });
    }
  }
  return { averageRemainingMonths: dated > 0 && monthWeights > 0 ? weightedMonths / monthWeights : null, dataGaps };
}

/**
 * The debt analysis at a date: loans are evaluated at that date's local
 * calendar day, the budget income is the monthly average of that date's month,
 * and remaining terms are counted from that day.
 */
export function computeDebtAnalysis(document: VoreviDocument, date: Date = new Date()): DebtAnalysis {
  const day = localIsoDate(date);
  const context: ValuationContext = { ...document, historicalCalculationDate: day };
  const kept = keptLoans(document, context);
  const totals = debtTotals(context, kept);
  const income = monthlyBudgetIncome(document, date);
  const metrics = debtMetrics(totals, assetCoverage(document, kept), income);
  const score = debtScore(totals.totalDebt, metrics);
  const term = remainingTerm(kept, day);
  return {
    score,
    level: debtLevel(score),
    conclusion: debtConclusion(totals.totalDebt, metrics, score),
    metrics,
    loanCount: kept.length,
    totalDebt: totals.totalDebt,
    monthlyPayments: totals.monthlyPayments,
    monthlyBudgetIncome: income,
    remainingInterest: kept.length > 0 ? remainingInterestOf(context, kept) : 0,
    averageRemainingMonths: term.averageRemainingMonths,
    dataGaps: term.dataGaps,
    isDebtFree: totals.totalDebt === 0,
  };
}
