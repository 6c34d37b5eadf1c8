// Amount and date formatting of the budget page: amounts in the locale's
// currency format (or the mask while the document hides its values), dates
// formatted on the UTC calendar so that a date text shows as the same day.

import { toBcp47Locale, type Locale } from "../../i18n/locales";
import { uiText } from "../../dialogs/texts";

export interface BudgetFormat {
  readonly masked: boolean;
  readonly mask: string;
  /** An amount in a currency ("••••" while values are hidden). */
  readonly amount: (value: number, currency: string) => string;
  /** Two-digit day and month, four-digit year. */
  readonly ledgerDate: (date: string) => string;
  /** The locale's medium date style. */
  readonly mediumDate: (date: string) => string;
  /** Day, short month and year. */
  readonly shortDate: (date: string) => string;
  /** Long day, month and year. */
  readonly longDate: (date: string) => string;
  /** Long month and year of "YYYY-MM". */
  readonly longMonth: (month: string) => string;
  /** Short month and year of "YYYY-MM". */
  readonly shortMonth: (month: string) => string;
}

const formats = new Map<string, Intl.NumberFormat | Intl.DateTimeFormat>();

function cached<T extends Intl.NumberFormat | Intl.DateTimeFormat>(key: string, make: () => T): T {
  let format = formats.get(key);
  if (format === undefined) {
    format = make();
    formats.set(key, format);
  }
  return format as T;
}

function utcDate(date: string): Date | undefined {
  const match = /^(\d{4})-(\d{2})(?:-(\d{2}))?$/.exec(date);
  if (match === null) return undefined;
  return new Date(Date.UTC(Number(match[1]), Number(match[2]) - 1, match[3] === undefined ? 15 : Number(match[3]), 12));
}

export function createBudgetFormat(locale: Locale, masked: boolean): BudgetFormat {
  const tag = toBcp47Locale(locale);
  const mask = uiText(locale, "privacy.obfuscatedValue") || "••••";
  const dateWith = (name: string, options: Intl.DateTimeFormatOptions) => (date: string) => {
    const value = utcDate(date);
    if (value === undefined) return date;
    return cached(`${tag}|${name}`, () => new Intl.DateTimeFormat(tag, { ...options, timeZone: "UTC" })).format(value);
  };
  return {
    masked,
    mask,
    amount: (value, currency) => {
      if (masked) return mask;
      const code = currency.trim().toUpperCase();
      try {
        return cached(`${tag}|cur|${code}`, () => new Intl.NumberFormat(tag, { style: "currency", currency: code, minimumFractionDigits: 2, maximumFractionDigits: 2 })).format(value);
      } catch {
        return `${cached(`${tag}|num`, () => new Intl.NumberFormat(tag, { minimumFractionDigits: 2, maximumFractionDigits: 2 })).format(value)} ${code}`;
      }
    },
    ledgerDate: dateWith("ledger", { day: "2-digit", month: "2-digit", year: "numeric" }),
    mediumDate: dateWith("medium", { dateStyle: "medium" }),
    shortDate: dateWith("short", { day: "numeric", month: "short", year: "numeric" }),
    longDate: dateWith("long", { day: "numeric", month: "long", year: "numeric" }),
    longMonth: dateWith("longMonth", { month: "long", year: "numeric" }),
    shortMonth: dateWith("shortMonth", { month: "short", year: "numeric" }),
  };
}
