// Reading and showing decimal numbers typed as text, for every number entry.
//
// With an interface language, a text is read with that language's decimal and
// grouping separators: "1.234,5" in German, "1 234,5" in French (a plain, a
// no-break or a narrow no-break space), "1,234.5" in English. Grouping counts
// only in well-formed groups of three digits. A single separator of the other
// kind that cannot be grouping is a decimal point ("1,5" in English is 1.5,
// "1.5" in German too); one followed by exactly three digits ("1.500" in
// French) could mean either and is refused, like any other text that is not a
// plain decimal number (a currency sign, "0x10", two decimal separators).
// Without a language, one comma or one point is the decimal separator and no
// grouping is read.

import { toBcp47Locale, type Locale } from "./locales";

/** Largest value a number field accepts when it names no maximum: 2^53 - 1. */
export const maximumFieldValue = Number.MAX_SAFE_INTEGER;

/** What a typed text stands for: nothing typed, a number, or a text that is not one. */
export type DecimalReading = { readonly kind: "empty" } | { readonly kind: "number"; readonly value: number } | { readonly kind: "refused" };

interface Separators {
  readonly decimal: "." | ",";
  /** Characters that group thousands: the language's own, or the three spaces where it groups with a space. */
  readonly group: readonly string[];
}

const spaceGroupCharacters = [" ", "\u00a0", "\u202f"] as const;
const separatorCache = new Map<Locale, Separators>();

function separatorsOf(locale: Locale): Separators {
  const cached = separatorCache.get(locale);
  if (cached !== undefined) return cached;
  let decimal: "." | "," = ",";
  let group = ".";
  try {
    const parts = new Intl.NumberFormat(toBcp47Locale(locale)).formatToParts(1234567.5);
    decimal = parts.find((part) => part.type === "decimal")?.value === "." ? "." : ",";
    group = parts.find((part) => part.type === "group")?.value ?? (decimal === "." ? "," : ".");
  } catch {
    // An engine without the language's data: comma decimals, point grouping.
  }
  const separators: Separators = { decimal, group: /^\s$/u.test(group) ? spaceGroupCharacters : [group] };
  separatorCache.set(locale, separators);
  return separators;
}

/** The decimal separator of an interface language ("." or ","). */
export function decimalSeparatorOf(locale: Locale): "." | "," {
  return separatorsOf(locale).decimal;
}

const anySeparator = /[.,\u0020\u00a0\u202f]/gu;

/** The digits before and after the decimal separator in the language's own form, or undefined. */
function readOwnForm(body: string, { decimal, group }: Separators): string | undefined {
  const halves = body.split(decimal);
  if (halves.length > 2) return undefined;
  const [whole, fraction = ""] = halves;
  if (!/^\d*$/u.test(fraction)) return undefined;
  if (/^\d*$/u.test(whole)) return `${whole}.${fraction}`;
  const groups = [...whole].map((character) => (group.includes(character) ? "|" : character)).join("").split("|");
  const [first, ...rest] = groups;
  if (!/^[1-9]\d{0,2}$/u.test(first) || !rest.every((entry) => /^\d{3}$/u.test(entry))) return undefined;
  return `${groups.join("")}.${fraction}`;
}

/** A lone comma or point the language does not use as decimals, read as the decimal point when it cannot group. */
function readOtherDecimal(body: string, { decimal }: Separators): string | undefined {
  const separators = body.match(anySeparator) ?? [];
  if (separators.length !== 1) return undefined;
  const separator = separators[0];
  if (separator === decimal || (separator !== "." && separator !== ",")) return undefined;
  const [whole, fraction] = body.split(separator);
  if (/^\d{3}$/u.test(fraction)) return undefined;
  return `${whole}.${fraction}`;
}

function readLocalized(text: string, locale: Locale): DecimalReading {
  let rest = text.trim().replace(/\u2212/gu, "-");
  if (rest === "") return { kind: "empty" };
  const sign = rest.startsWith("-") ? "-" : "";
  if (rest.startsWith("-") || rest.startsWith("+")) rest = rest.slice(1);
  const exponentMatch = /e[+-]?\d+$/iu.exec(rest);
  const exponent = exponentMatch?.[0] ?? "";
  const body = exponentMatch === null ? rest : rest.slice(0, exponentMatch.index);
  if (!/^[\d.,\u0020\u00a0\u202f]*$/u.test(body) || !/\d/u.test(body)) return { kind: "refused" };
  const separators = separatorsOf(locale);
  const mantissa = readOwnForm(body, separators) ?? readOtherDecimal(body, separators);
  if (mantissa === undefined) return { kind: "refused" };
  const value = Number(`${sign}${mantissa}${exponent}`);
  return Number.isFinite(value) ? { kind: "number", value } : { kind: "refused" };
}

function readPlain(text: string): DecimalReading {
  const value = text.trim().replace(/\u2212/gu, "-");
  if (value === "") return { kind: "empty" };
  if (/\s/u.test(value)) return { kind: "refused" };
  const commas = value.split(",").length - 1;
  const points = value.split(".").length - 1;
  if (commas + points > 1) return { kind: "refused" };
  const normalized = value.replace(",", ".");
  // Decimal notation only (an exponent is accepted); "0x10" or "0b1" are not numbers here.
  if (!/^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/iu.test(normalized)) return { kind: "refused" };
  const parsed = Number(normalized);
  return Number.isFinite(parsed) ? { kind: "number", value: parsed } : { kind: "refused" };
}

/** Reads a typed text: with a `locale`, by that language's separators; without, one comma or point as decimals. */
export function readDecimalInput(text: string, locale?: Locale): DecimalReading {
  return locale === undefined ? readPlain(text) : readLocalized(text, locale);
}

/** The number a text stands for, or undefined when it is empty or not a number. */
export function parseDecimalInput(text: string, locale?: Locale): number | undefined {
  const reading = readDecimalInput(text, locale);
  return reading.kind === "number" ? reading.value : undefined;
}

/** Whether a text is neither empty nor a number: a field holding it must not be saved. */
export function isRefusedDecimalText(text: string, locale?: Locale): boolean {
  return readDecimalInput(text, locale).kind === "refused";
}

export function clampFieldValue(value: number, min: number, max: number | undefined): number {
  const upper = max ?? maximumFieldValue;
  return Math.min(Math.max(value, min), upper);
}

/** Decimals of the shortest text of a finite number ("0.25" 2, "1.5e-7" 8, "1e21" 0). */
function shortestFractionDigits(value: number): number {
  const [mantissa, exponent = "0"] = String(Math.abs(value)).split("e");
  const decimals = mantissa.split(".")[1]?.length ?? 0;
  return Math.max(0, decimals - Number(exponent));
}

const formatCache = new Map<string, Intl.NumberFormat>();

function cachedFormat(locale: Locale, digits: number, fixed: boolean): Intl.NumberFormat {
  const key = `${locale}:${digits}:${fixed}`;
  let format = formatCache.get(key);
  if (format === undefined) {
    format = new Intl.NumberFormat(toBcp47Locale(locale), { minimumFractionDigits: fixed ? digits : 0, maximumFractionDigits: digits });
    formatCache.set(key, format);
  }
  return format;
}

/** Most decimals every engine formats. */
const formatDigitLimit = 20;

/**
 * The shown text of a value: fixed decimals with `precision`, else every decimal of its shortest text. With a
 * `locale`, in that language's format ("1.234,5" in German), which `parseDecimalInput` reads back to the same number.
 */
export function formatDecimalValue(value: number, precision?: number, locale?: Locale): string {
  if (!Number.isFinite(value)) return "";
  const shown = Object.is(value, -0) ? 0 : value;
  const fixed = precision !== undefined && precision >= 0;
  if (locale === undefined) return fixed ? shown.toFixed(Math.min(100, Math.trunc(precision))) : String(shown);
  const digits = fixed ? Math.trunc(precision) : shortestFractionDigits(shown);
  if (digits > formatDigitLimit) return String(shown).replace(".", decimalSeparatorOf(locale));
  return cachedFormat(locale, digits, fixed).format(shown);
}
