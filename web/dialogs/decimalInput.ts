// Reading and showing decimal numbers typed as text: a comma or a point as
// the decimal separator (never both, never two), no grouping, no blanks. In
// an interface language whose decimal separator is the point (English), the
// comma groups thousands instead: "450,000" is 450000 and "1,5" is no number.

import { toBcp47Locale, type Locale } from "../i18n/locales";

/** Largest value a number field accepts when it names no maximum: 2^53 - 1. */
export const maximumFieldValue = Number.MAX_SAFE_INTEGER;

/** The decimal separator of an interface language ("." or ","). */
export function decimalSeparatorOf(locale: Locale): "." | "," {
  try {
    const part = new Intl.NumberFormat(toBcp47Locale(locale)).formatToParts(1.5).find((entry) => entry.type === "decimal");
    return part?.value === "." ? "." : ",";
  } catch {
    return ",";
  }
}

/**
 * The number a text stands for, or undefined when it is not a number. With a `locale` whose decimal separator
 * is the point, a comma is read only as a thousands separator in well-formed groups ("1,234,567.5").
 */
export function parseDecimalInput(text: string, locale?: Locale): number | undefined {
  if (locale !== undefined && decimalSeparatorOf(locale) === ".") {
    const value = text.trim().replace(/\u2212/g, "-");
    if (!value.includes(",")) return parseDecimalInput(value);
    if (!/^[+-]?\d{1,3}(,\d{3})+(\.\d*)?$/.test(value)) return undefined;
    return parseDecimalInput(value.replace(/,/g, ""));
  }
  const value = text.trim().replace(/\u2212/g, "-");
  if (value === "" || value === "-" || value === "." || value === ",") return undefined;
  if (/\s/.test(value)) return undefined;
  const commas = value.split(",").length - 1;
  const points = value.split(".").length - 1;
  if (commas + points > 1) return undefined;
  const normalized = value.replace(",", ".");
  // Decimal notation only (an exponent is accepted); "0x10" or "0b1" are not numbers here.
  if (!/^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/i.test(normalized)) return undefined;
  const parsed = Number(normalized);
  return Number.isFinite(parsed) ? parsed : undefined;
}

export function clampFieldValue(value: number, min: number, max: number | undefined): number {
  const upper = max ?? maximumFieldValue;
  return Math.min(Math.max(value, min), upper);
}

/** The shown text of a value: fixed decimals with `precision`, else the shortest decimal text. */
export function formatDecimalValue(value: number, precision?: number): string {
  if (!Number.isFinite(value)) return "";
  if (precision !== undefined && precision >= 0) return value.toFixed(Math.min(100, Math.trunc(precision)));
  return Object.is(value, -0) ? "0" : String(value);
}

/**
 * Whether a text the interface language refuses would be a number under the other convention ("1,5" in
 * English): the field then asks for the language's separator instead of reading it as 0.
 */
export function isForeignDecimalText(text: string, locale: Locale | undefined): boolean {
  return locale !== undefined && parseDecimalInput(text, locale) === undefined && parseDecimalInput(text) !== undefined;
}
