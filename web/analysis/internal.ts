// Small helpers shared by the analysis modules (not part of the public surface):
// calendar arithmetic on "YYYY-MM-DD" texts, numeric guards and safe lookups in
// maps keyed by stored text.

import { localIsoDate } from "../document";

/** A finite number, else 0. */
export function finiteOr0(value: unknown): number {
  return typeof value === "number" && Number.isFinite(value) ? value : 0;
}

/** True for a number that is finite. */
export function isFiniteNumber(value: unknown): value is number {
  return typeof value === "number" && Number.isFinite(value);
}

export function clamp(value: number, minimum: number, maximum: number): number {
  return Math.min(maximum, Math.max(minimum, value));
}

export { ownValue } from "../shared/objects";

/** Plain ordering of texts by UTF-16 code units (ids, keys, dates). */
export function compareText(a: string, b: string): number {
  return a < b ? -1 : a > b ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Calendar

const dateShape = /^(\d{4})-(\d{2})-(\d{2})$/;

export interface DateParts {
  readonly year: number;
  readonly month: number;
  readonly day: number;
}

/** Year, month and day of a "YYYY-MM-DD" text as written (no calendar check). */
export function dateParts(value: unknown): DateParts | undefined {
  if (typeof value !== "string") return undefined;
  const match = dateShape.exec(value);
  if (match === null) return undefined;
  return { year: Number(match[1]), month: Number(match[2]), day: Number(match[3]) };
}

function pad(value: number, width: number): string {
  return String(value).padStart(width, "0");
}

export function formatDate(year: number, month: number, day: number): string {
  return `${pad(year, 4)}-${pad(month, 2)}-${pad(day, 2)}`;
}

const dayMs = 86_400_000;

/** Days since 1970-01-01 of a "YYYY-MM-DD" date read on the UTC calendar; NaN when unreadable. */
export function dayNumber(date: string): number {
  const parts = dateParts(date);
  if (parts === undefined) return Number.NaN;
  const moment = new Date(0);
  moment.setUTCFullYear(parts.year, parts.month - 1, parts.day);
  return Math.round(moment.getTime() / dayMs);
}

function daysInMonth(year: number, month: number): number {
  const moment = new Date(0);
  moment.setUTCFullYear(year, month, 0);
  return moment.getUTCDate();
}

/** The first day ("YYYY-MM-01") of the month that lies `months` months after the local month of `now`. */
export function firstDayOfMonthAfter(now: Date, months: number): string {
  const parts = dateParts(localIsoDate(now)) as DateParts;
  const index = parts.year * 12 + (parts.month - 1) + Math.trunc(months);
  return formatDate(Math.floor(index / 12), (index % 12) + 1, 1);
}

/** The same day `months` months earlier or later, kept within the target month (29 February -> 28 February). */
export function shiftMonthsClamped(date: string, months: number): string {
  const parts = dateParts(date) as DateParts;
  const index = parts.year * 12 + (parts.month - 1) + Math.trunc(months);
  const year = Math.floor(index / 12);
  const month = (index % 12) + 1;
  return formatDate(year, month, Math.min(parts.day, daysInMonth(year, month)));
}

/** Local midnight of a "YYYY-MM-DD" date, as a moment; undefined when unreadable. */
export function localMidnight(date: string): Date | undefined {
  const parts = dateParts(date);
  if (parts === undefined) return undefined;
  const moment = new Date(2000, 0, 1, 0, 0, 0, 0);
  moment.setFullYear(parts.year, parts.month - 1, parts.day);
  return Number.isNaN(moment.getTime()) ? undefined : moment;
}

/** Whole months from the local month of `now` to the month of a date: (years x 12) + months. */
export function calendarMonthsFrom(now: Date, date: string): number {
  const from = dateParts(localIsoDate(now)) as DateParts;
  const to = dateParts(date);
  if (to === undefined) return Number.NaN;
  return (to.year - from.year) * 12 + (to.month - from.month);
}
