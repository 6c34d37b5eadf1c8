// Catalogue lookups of the entity dialogs. Keys are typed, so a text that the
// catalogue lacks fails the type check rather than showing an empty string.

import type { Locale } from "../i18n/locales";
import { toBcp47Locale } from "../i18n/locales";
import { message, type MessageKey, type PlaceholderValues } from "../i18n/messages";
import { fillMessage } from "../i18n/plural";
import type { LabelTable } from "../i18n/labels";

export function t(locale: Locale, key: MessageKey, values?: PlaceholderValues): string {
  const text = message(locale, key) ?? "";
  return values === undefined ? text : fillMessage(locale, text, values);
}

/** The label of a stored value from one of the label tables; the value itself when the table has none. */
export function labelOf(table: LabelTable, locale: Locale, value: string): string {
  const labels = table[locale];
  return labels !== undefined && Object.prototype.hasOwnProperty.call(labels, value) ? labels[value] : value;
}

/**
 * An amount as a currency with exactly two decimals (the narrow symbol when
 * asked); when the code cannot be formatted, the number with two decimals, a
 * blank and the code.
 */
export function formatMoney(locale: Locale, amount: number, currency: string, narrow = false): string {
  // An amount that rounds to zero cents (a negated 0 among them) shows as 0, never "-0.00".
  const value = Number.isFinite(amount) && Math.abs(amount) >= 0.005 ? amount : 0;
  try {
    return new Intl.NumberFormat(toBcp47Locale(locale), {
      style: "currency",
      currency,
      currencyDisplay: narrow ? "narrowSymbol" : "symbol",
      minimumFractionDigits: 2,
      maximumFractionDigits: 2,
    }).format(value);
  } catch {
    return `${formatNumber(locale, value, 2, 2)} ${currency}`.trim();
  }
}

export function formatNumber(locale: Locale, value: number, minimumFractionDigits: number, maximumFractionDigits: number): string {
  return new Intl.NumberFormat(toBcp47Locale(locale), { minimumFractionDigits, maximumFractionDigits }).format(
    Number.isFinite(value) ? value : 0,
  );
}

/** A date "YYYY-MM-DD" in the locale's medium style, read at noon local time. */
export function formatIsoDate(locale: Locale, iso: string): string {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(iso);
  if (match === null) return iso;
  const date = new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3]), 12);
  return new Intl.DateTimeFormat(toBcp47Locale(locale), { dateStyle: "medium" }).format(date);
}
