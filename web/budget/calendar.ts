// Occurrence calendar of budget schedules and their monthly-average weights.
//
// Dates ("YYYY-MM-DD") and months ("YYYY-MM") are calendar values without a
// time zone; all arithmetic is done on the UTC calendar with plain day
// numbers. Defaults that speak of "today" use the current UTC date.

import { utcIsoDate } from "../document";
import type { IncomeExpense, RealEstateAsset } from "../document";

/** What the calendar reads of an entry, a transfer, a resolved entry or an expense line. */
export interface BudgetSchedule {
  readonly frequency: string;
  readonly nextOccurrence: string;
  readonly lastOccurrence?: string;
  readonly excludedOccurrences?: readonly string[];
  /** End of a loan (resolved loan entries): weighs in `isEntryActiveInMonth`. */
  readonly endDate?: string;
}

// ---------------------------------------------------------------------------
// Calendar arithmetic on day numbers (days since 1970-01-01)

interface CivilDate {
  readonly year: number;
  readonly month: number; // 1..12
  readonly day: number; // 1..31
}


function isLeapYear(year: number): boolean {
  return year % 4 === 0 && (year % 100 !== 0 || year % 400 === 0);
}

export function daysInMonth(year: number, month: number): number {
  switch (month) {
    case 2:
      return isLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return 31;
  }
}

function dayNumber(year: number, month: number, day: number): number {
  const y = month <= 2 ? year - 1 : year;
  const era = Math.floor(y / 400);
  const yearOfEra = y - era * 400;
  const shiftedMonth = (month + 9) % 12;
  const dayOfYear = Math.floor((153 * shiftedMonth + 2) / 5) + day - 1;
  const dayOfEra = yearOfEra * 365 + Math.floor(yearOfEra / 4) - Math.floor(yearOfEra / 100) + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

function pad(value: number, width: number): string {
  return String(value).padStart(width, "0");
}

function formatMonth(year: number, month: number): string {
  return `${pad(year, 4)}-${pad(month, 2)}`;
}

function digitAt(text: string, index: number): number {
  const code = text.charCodeAt(index) - 48;
  return code >= 0 && code <= 9 ? code : Number.NaN;
}

function fourDigits(text: string, index: number): number {
  return digitAt(text, index) * 1000 + digitAt(text, index + 1) * 100 + digitAt(text, index + 2) * 10 + digitAt(text, index + 3);
}

function twoDigits(text: string, index: number): number {
  return digitAt(text, index) * 10 + digitAt(text, index + 1);
}

// Parsed by hand rather than with a regular expression: these run for every
// schedule of every month computation, and a hand parser allocates nothing.

/** A "YYYY-MM-DD" text naming an existing day, as its parts. */
function parseRealDate(value: unknown): CivilDate | undefined {
  if (typeof value !== "string" || value.length !== 10 || value.charCodeAt(4) !== 45 || value.charCodeAt(7) !== 45) return undefined;
  const year = fourDigits(value, 0);
  const month = twoDigits(value, 5);
  const day = twoDigits(value, 8);
  // NaN fails every comparison below.
  if (!(year >= 0 && month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month))) return undefined;
  return { year, month, day };
}

/** A "YYYY-MM" text with a month number 01 to 12, as its parts. */
function parseMonth(value: unknown): { readonly year: number; readonly month: number } | undefined {
  if (typeof value !== "string" || value.length !== 7 || value.charCodeAt(4) !== 45) return undefined;
  const year = fourDigits(value, 0);
  const month = twoDigits(value, 5);
  if (!(year >= 0 && month >= 1 && month <= 12)) return undefined;
  return { year, month };
}

const dayTexts: readonly string[] = Array.from({ length: 32 }, (_, day) => String(day).padStart(2, "0"));

/** True for a "YYYY-MM-DD" text that names an existing day (2025-02-30 does not). */
export function isRealBudgetDate(value: unknown): value is string {
  return parseRealDate(value) !== undefined;
}

/** True for a "YYYY-MM" text with a month number 01 to 12. */
export function isBudgetMonth(value: unknown): value is string {
  return parseMonth(value) !== undefined;
}

/** Today's date on the UTC calendar, the default date of the budget dialogs. */
export function todayUtcDate(): string {
  return utcIsoDate();
}

/** The month of a date text (its first seven characters). */
export function monthOfDate(date: string): string {
  return date.slice(0, 7);
}

/** The first day of a month, "YYYY-MM-01". */
export function firstDayOfMonth(month: string): string {
  return `${month}-01`;
}

/** Month index (year x 12 + month number - 1) of a valid month, else undefined. */
export function monthIndex(month: string): number | undefined {
  const parsed = parseMonth(month);
  return parsed === undefined ? undefined : parsed.year * 12 + parsed.month - 1;
}

function monthFromIndex(index: number): string {
  return formatMonth(Math.floor(index / 12), (index % 12) + 1);
}

/** The following month; a text that is not "YYYY-MM" comes back unchanged. */
export function nextMonthKey(month: string): string {
  const index = monthIndex(month);
  return index === undefined ? month : monthFromIndex(index + 1);
}

/** The month `count` months after `month` (before, when negative); unchanged when not a month. */
export function addMonthsToMonthKey(month: string, count: number): string {
  const index = monthIndex(month);
  return index === undefined ? month : monthFromIndex(index + Math.trunc(count));
}

/** Whole months from `from` to `to` (negative when `to` is earlier); undefined for malformed months. */
export function monthsBetweenMonthKeys(from: string, to: string): number | undefined {
  const a = monthIndex(from);
  const b = monthIndex(to);
  return a === undefined || b === undefined ? undefined : b - a;
}

// ---------------------------------------------------------------------------
// Frequencies

const stepDays: Readonly<Record<string, number>> = Object.freeze(
  Object.assign(Object.create(null) as Record<string, number>, { daily: 1, weekly: 7, biweekly: 14 }),
);

const periodMonths: Readonly<Record<string, number>> = Object.freeze(
  Object.assign(Object.create(null) as Record<string, number>, { monthly: 1, quarterly: 3, semiannual: 6, annual: 12 }),
);

/** The Gregorian mean year the budget's monthly averages use. */
export const budgetMeanYearDays = 365.2425;

/** Factor by which one occurrence's amount weighs in a month's average. */
export const budgetMonthlyFactors: Readonly<Record<string, number>> = Object.freeze(
  Object.assign(Object.create(null) as Record<string, number>, {
    once: 0,
    daily: budgetMeanYearDays / 12,
    weekly: budgetMeanYearDays / 7 / 12,
    biweekly: budgetMeanYearDays / 14 / 12,
    monthly: 1,
    quarterly: 1 / 3,
    semiannual: 1 / 6,
    annual: 1 / 12,
  }),
);

/** Monthly factor of a frequency; an unknown frequency weighs like `annual`, as the calendar treats it. */
export function budgetMonthlyFactor(frequency: string): number {
  const factor = budgetMonthlyFactors[frequency];
  return factor === undefined ? 1 / 12 : factor;
}

// ---------------------------------------------------------------------------
// Occurrences

/**
 * The dates of `month` on which the schedule has an occurrence, ascending.
 * Fixed-step schedules jump to their first step in the month by one
 * division; month-based schedules test one candidate (the anchor day clamped
 * to the month's length). Dates after `lastOccurrence` and excluded dates are
 * left out.
 */
export function occurrencesInMonth(schedule: BudgetSchedule, month: string): string[] {
  const target = parseMonth(month);
  const anchor = parseRealDate(schedule.nextOccurrence);
  if (target === undefined || anchor === undefined) return [];
  const start = dayNumber(target.year, target.month, 1);
  const end = start + daysInMonth(target.year, target.month);
  const first = dayNumber(anchor.year, anchor.month, anchor.day);
  if (first >= end) return [];

  const candidates: string[] = [];
  const frequency = schedule.frequency;
  const step = stepDays[frequency];
  if (frequency === "once") {
    if (first >= start) candidates.push(schedule.nextOccurrence);
  } else if (step !== undefined) {
    const steps = first >= start ? 0 : Math.ceil((start - first) / step);
    for (let day = first + steps * step; day < end; day += step) candidates.push(`${month}-${dayTexts[day - start + 1]}`);
  } else {
    const period = periodMonths[frequency] ?? 12;
    const k = target.year * 12 + target.month - (anchor.year * 12 + anchor.month);
    if (k >= 0 && k % period === 0) {
      const day = Math.min(anchor.day, daysInMonth(target.year, target.month));
      if (dayNumber(target.year, target.month, day) >= first) candidates.push(`${month}-${dayTexts[day]}`);
    }
  }

  const last = schedule.lastOccurrence;
  const excluded = schedule.excludedOccurrences;
  if ((last === undefined || last === "") && (excluded === undefined || excluded.length === 0)) return candidates;
  const excludedSet = excluded !== undefined && excluded.length > 0 ? new Set(excluded) : undefined;
  return candidates.filter(
    (date) => (last === undefined || last === "" || date <= last) && (excludedSet === undefined || !excludedSet.has(date)),
  );
}

/** Occurrences of a transfer, its frequency defaulting to `monthly` and its first date to today (UTC). */
export function transferOccurrencesInMonth(
  transfer: { readonly frequency?: string; readonly nextOccurrence?: string; readonly lastOccurrence?: string; readonly excludedOccurrences?: readonly string[] },
  month: string,
): string[] {
  return occurrencesInMonth(
    {
      frequency: transfer.frequency || "monthly",
      nextOccurrence: transfer.nextOccurrence || todayUtcDate(),
      lastOccurrence: transfer.lastOccurrence,
      excludedOccurrences: transfer.excludedOccurrences,
    },
    month,
  );
}

function earlierEnd(schedule: BudgetSchedule): string | undefined {
  const last = schedule.lastOccurrence || undefined;
  const end = schedule.endDate || undefined;
  if (last === undefined) return end;
  if (end === undefined) return last;
  return end < last ? end : last;
}

/**
 * Whether a schedule weighs in the monthly average of `month`: every month
 * from the month of `nextOccurrence` to the month of its end (the earlier of
 * `lastOccurrence` and `endDate`), also months without an occurrence of a
 * quarterly or annual schedule and months whose occurrence was deleted. In
 * the month of its end it counts only when an occurrence falls on or before
 * that end. `once` schedules never count.
 */
export function isEntryActiveInMonth(schedule: BudgetSchedule, month: string): boolean {
  if (schedule.frequency === "once") return false;
  if (!isBudgetMonth(month)) return false;
  const last = earlierEnd(schedule);
  if (last !== undefined && monthOfDate(last) < month) return false;
  if (monthOfDate(schedule.nextOccurrence) > month) return false;
  if (last === undefined || monthOfDate(last) !== month) return true;
  return (
    occurrencesInMonth({ frequency: schedule.frequency, nextOccurrence: schedule.nextOccurrence, lastOccurrence: last }, month)
      .length > 0
  );
}

/** One occurrence's amount times its monthly factor when the schedule is active in the month, else 0. */
export function monthlyAverageAmount(entry: BudgetSchedule & { readonly amount: number }, month: string): number {
  return isEntryActiveInMonth(entry, month) ? entry.amount * budgetMonthlyFactor(entry.frequency) : 0;
}

// ---------------------------------------------------------------------------
// Forward scans for the dialogs' default dates

const scanMonths = 240;

function firstOccurrenceOnOrAfter(schedule: BudgetSchedule, today: string): string | undefined {
  const startMonth = monthOfDate(today);
  if (!isBudgetMonth(startMonth)) return undefined;
  let month = startMonth;
  for (let index = 0; index < scanMonths; index += 1) {
    for (const date of occurrencesInMonth(schedule, month)) if (date >= today) return date;
    month = nextMonthKey(month);
  }
  return undefined;
}

/**
 * The next date on which a residence's charges fall: the earliest next
 * occurrence (from `today` on, at most 240 months ahead) of its positive
 * expense lines that carry a date, or, when none carries one, of all its
 * positive lines anchored on `fallbackDate`; `fallbackDate` when none falls.
 */
export function nextResidenceExpenseDate(
  residence: Pick<RealEstateAsset, "incomeExpenses">,
  fallbackDate: string,
  today: string = todayUtcDate(),
): string {
  const positive = (residence.incomeExpenses ?? []).filter((line: IncomeExpense) => line.amount > 0);
  const dated = positive.filter((line) => typeof line.nextOccurrence === "string" && line.nextOccurrence !== "");
  const lines = dated.length > 0 ? dated : positive;
  let best: string | undefined;
  for (const line of lines) {
    const candidate = firstOccurrenceOnOrAfter(
      { frequency: line.frequency, nextOccurrence: dated.length > 0 ? (line.nextOccurrence as string) : fallbackDate },
      today,
    );
    if (candidate !== undefined && (best === undefined || candidate < best)) best = candidate;
  }
  return best ?? fallbackDate;
}

/** The next payment date of a resolved loan entry from today on (240 months at most), or "—". */
export function nextLoanPaymentDate(resolvedLoanEntry: BudgetSchedule, today: string = todayUtcDate()): string {
  return firstOccurrenceOnOrAfter(resolvedLoanEntry, today) ?? "—";
}
