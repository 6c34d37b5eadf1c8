// Loan evaluation: recomputes a loan's derived figures (payment, remaining
// principal, interest, cost, end date, history point) from its inputs at a
// valuation date. Three engines: an annuity for fixed-rate amortizing loans,
// interest-only for fixed-rate bullet loans, and the manual engine that copies
// what the user entered. Evaluation never fails.

import { toPrimaryCurrency } from "./conversion";
import { hasIsoDateShape, isIsoDate, todayIsoDate } from "./dates";
import { normalizeCurrencyCode, roundToCents } from "./money";
import type { LoanHistoryPoint, LoanKind, Loan, LoanPaymentFrequency, RateKind, ValuationContext } from "./types";

/** Only fixed-rate amortizing and bullet loans can be computed automatically. */
export function supportsAutomaticLoanTracking(loanKind: LoanKind | string, rateKind: RateKind | string): boolean {
  return (loanKind === "amortizing" || loanKind === "bullet") && rateKind === "fixed";
}

/** Payments a year of a loan's payment frequency (12 for anything unknown). */
export function paymentsPerYear(frequency: LoanPaymentFrequency | string): number {
  switch (frequency) {
    case "quarterly":
      return 4;
    case "semi_annual":
      return 2;
    case "annual":
      return 1;
    default:
      return 12;
  }
}

function parseUtcDate(value: unknown): { year: number; month: number; day: number } | undefined {
  if (!isIsoDate(value)) return undefined;
  return { year: Number(value.slice(0, 4)), month: Number(value.slice(5, 7)), day: Number(value.slice(8, 10)) };
}

/**
 * Whole months from start to end: 12 x year difference + month difference,
 * plus 1 once the end's day of month reaches the start's. 0 when either date
 * is invalid or the end is not after the start. A start on 15 January gives
 * 1 on 16 January, 1 on 14 February and 2 on 15 February.
 */
export function monthsBetween(start: string, end: string): number {
  const from = parseUtcDate(start);
  const to = parseUtcDate(end);
  if (from === undefined || to === undefined || end <= start) return 0;
  const months = 12 * (to.year - from.year) + (to.month - from.month) + (to.day >= from.day ? 1 : 0);
  return Math.max(0, months);
}

/**
 * The date n months later, read at midnight UTC; a day missing from the target
 * month rolls over into the next one (31 January + 1 month = 3 March, or
 * 2 March in a leap year). "" for an invalid date.
 */
export function addMonthsUtc(date: string, months: number): string {
  const parsed = parseUtcDate(date);
  if (parsed === undefined || !Number.isFinite(months)) return "";
  const moved = new Date(0);
  moved.setUTCFullYear(parsed.year, parsed.month - 1 + Math.trunc(months), parsed.day);
  if (Number.isNaN(moved.getTime())) return "";
  const year = moved.getUTCFullYear();
  if (year < 0 || year > 9999) return "";
  return moved.toISOString().slice(0, 10);
}

function nonNegative(value: unknown): number {
  const number = typeof value === "number" ? value : Number(value);
  return Number.isFinite(number) && number > 0 ? number : 0;
}

function durationOf(value: unknown): number {
  const number = typeof value === "number" ? value : Number(value);
  if (!Number.isFinite(number) || number === 0) return 1;
  return Math.max(1, Math.trunc(number));
}

interface EngineInputs {
  readonly principal: number;
  readonly annualRate: number;
  readonly insurance: number;
  readonly durationMonths: number;
  readonly paymentsPerYear: number;
  readonly startDate: string;
  readonly endDate: string;
  readonly valuationDate: string;
  readonly manualRemainingPrincipal: number;
  readonly manualPaymentAmount: number;
  readonly manualExpectedEndDate: string;
}

interface EngineResult {
  readonly durationMonths: number;
  readonly paymentAmount: number;
  readonly remainingPrincipal: number;
  readonly repaidPrincipal: number;
  readonly paidInterest: number;
  readonly remainingInterest: number;
  readonly cumulativeInterest: number;
  readonly totalCreditCost: number;
  readonly estimatedEndDate: string;
}

function annuityEngine(inputs: EngineInputs): EngineResult {
  const { principal: P, durationMonths: D, paymentsPerYear: p } = inputs;
  const periodMonths = 12 / p;
  const elapsedMonths = Math.min(D, monthsBetween(inputs.startDate, inputs.valuationDate));
  const r = inputs.annualRate / 100 / p;
  const n = Math.max(1, Math.ceil(D / periodMonths));
  const k = Math.min(n, Math.floor(elapsedMonths / periodMonths));
  const instalment = r === 0 ? P / n : (P * r) / (1 - (1 + r) ** -n);
  const growth = (1 + r) ** k;
  const remaining = r === 0 ? Math.max(0, P - instalment * k) : Math.max(0, P * growth - (instalment * (growth - 1)) / r);
  const totalInterest = instalment * n - P;
  const paidInterest = Math.max(0, instalment * k - (P - remaining));
  return {
    durationMonths: D,
    paymentAmount: instalment + inputs.insurance,
    remainingPrincipal: remaining,
    repaidPrincipal: Math.max(0, P - remaining),
    paidInterest,
    remainingInterest: Math.max(0, totalInterest - paidInterest),
    cumulativeInterest: paidInterest,
    totalCreditCost: totalInterest + inputs.insurance * n,
    estimatedEndDate: addMonthsUtc(inputs.startDate, D),
  };
}

function bulletEngine(inputs: EngineInputs): EngineResult {
  const p = inputs.paymentsPerYear;
  const months =
    hasIsoDateShape(inputs.startDate) && hasIsoDateShape(inputs.endDate)
      ? Math.max(1, monthsBetween(inputs.startDate, inputs.endDate))
      : inputs.durationMonths;
  const n = Math.max(1, Math.ceil(months / (12 / p)));
  const interest = (inputs.principal * inputs.annualRate) / 100 / p;
  return {
    durationMonths: months,
    paymentAmount: interest + inputs.insurance,
    remainingPrincipal: inputs.principal,
    repaidPrincipal: 0,
    paidInterest: interest * n,
    remainingInterest: 0,
    cumulativeInterest: interest * n,
    totalCreditCost: interest * n + inputs.insurance * n,
    estimatedEndDate: inputs.endDate !== "" ? inputs.endDate : addMonthsUtc(inputs.startDate, months),
  };
}

function manualEngine(inputs: EngineInputs): EngineResult {
  return {
    durationMonths: inputs.durationMonths,
    paymentAmount: inputs.manualPaymentAmount,
    remainingPrincipal: inputs.manualRemainingPrincipal,
    repaidPrincipal: Math.max(0, inputs.principal - inputs.manualRemainingPrincipal),
    paidInterest: 0,
    remainingInterest: 0,
    cumulativeInterest: 0,
    totalCreditCost: 0,
    estimatedEndDate: inputs.manualExpectedEndDate,
  };
}

/** Replaces the point of that date and keeps the list sorted by date. */
function withHistoryPoint(history: readonly LoanHistoryPoint[] | undefined, point: LoanHistoryPoint): LoanHistoryPoint[] {
  const points = (history ?? []).filter((entry) => entry.date !== point.date);
  points.push(point);
  return points.sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
}

function textOf(value: unknown): string {
  return typeof value === "string" ? value : "";
}

/**
 * The loan with its derived figures recomputed. Automatic loans are valued
 * at the context's `historicalCalculationDate` (else today's local date);
 * manual loans at their own valuation date (else today).
 */
export function evaluateRealEstateLoan(context: ValuationContext, loan: Loan): Loan {
  const automaticPossible = supportsAutomaticLoanTracking(loan.loanKind, loan.rateKind);
  const trackingMode = automaticPossible && loan.trackingMode !== "manual" ? "automatic" : "manual";
  let valuationDate: string;
  if (trackingMode === "automatic") {
    valuationDate = context.historicalCalculationDate ?? todayIsoDate();
  } else {
    valuationDate = hasIsoDateShape(loan.valuationDate) ? loan.valuationDate : todayIsoDate();
  }
  const currency = normalizeCurrencyCode(loan.currency);
  const inputs: EngineInputs = {
    principal: nonNegative(loan.initialPrincipal),
    annualRate: nonNegative(loan.annualRate),
    insurance: nonNegative(loan.insuranceAmount),
    durationMonths: durationOf(loan.durationMonths),
    paymentsPerYear: paymentsPerYear(loan.paymentFrequency),
    startDate: textOf(loan.startDate),
    endDate: textOf(loan.endDate),
    valuationDate,
    manualRemainingPrincipal: nonNegative(loan.manualRemainingPrincipal),
    manualPaymentAmount: nonNegative(loan.manualPaymentAmount),
    manualExpectedEndDate: textOf(loan.manualExpectedEndDate),
  };
  let result: EngineResult;
  if (trackingMode === "automatic" && loan.loanKind === "amortizing") result = annuityEngine(inputs);
  else if (trackingMode === "automatic" && loan.loanKind === "bullet") result = bulletEngine(inputs);
  else result = manualEngine(inputs);

  const remainingPrincipalInPrimaryCurrency = toPrimaryCurrency(context, result.remainingPrincipal, currency);
  return {
    ...loan,
    trackingMode,
    valuationDate,
    currency,
    initialPrincipal: inputs.principal,
    annualRate: inputs.annualRate,
    insuranceAmount: inputs.insurance,
    manualRemainingPrincipal: inputs.manualRemainingPrincipal,
    manualPaymentAmount: inputs.manualPaymentAmount,
    manualCurrentRate: nonNegative(loan.manualCurrentRate),
    ...result,
    remainingPrincipalInPrimaryCurrency,
    history: withHistoryPoint(loan.history, {
      date: valuationDate,
      remainingPrincipal: roundToCents(result.remainingPrincipal),
      remainingPrincipalInPrimaryCurrency: roundToCents(remainingPrincipalInPrimaryCurrency),
    }),
  };
}

/** A personal loan is always an amortizing loan (an annuity when automatic). */
export function evaluatePersonalLoan(context: ValuationContext, loan: Loan): Loan {
  const evaluated = evaluateRealEstateLoan(context, { ...loan, family: "real_estate_loans", loanKind: "amortizing" });
  return { ...evaluated, family: "personal_loans", loanKind: "amortizing" };
}
