// The currency list of the currency picker: the ISO 4217 codes the platform
// formats, each with its display name and symbol in the interface language.

import { toBcp47Locale } from "../i18n/locales";
import { matchesSearch } from "./pickerModel";

export const fallbackCurrencyCodes: readonly string[] = Object.freeze([
  "USD", "EUR", "GBP", "CHF", "CAD", "AUD", "JPY", "CNY", "HKD", "SGD",
  "SEK", "NOK", "DKK", "PLN", "CZK", "HUF", "BRL", "MXN", "INR", "ZAR",
]);

export interface CurrencyOption {
  readonly code: string;
  readonly name: string;
  readonly symbol: string;
  /** code, " - ", name, " (", symbol, ")"; without the symbol when the name already ends with it in brackets */
  readonly label: string;
  /** code, name and symbol separated by blanks */
  readonly searchText: string;
}

type IntlWithValues = typeof Intl & { supportedValuesOf?: (key: "currency") => string[] };

/** The platform's supported currency codes, or the 20 fallback codes when it offers no list. */
export function supportedCurrencyCodes(intl: IntlWithValues = Intl): readonly string[] {
  try {
    const codes = intl.supportedValuesOf?.("currency");
    if (Array.isArray(codes) && codes.length > 0) return codes;
  } catch {
    // No list on this platform.
  }
  return fallbackCurrencyCodes;
}

function displayName(code: string, tag: string | undefined): string {
  try {
    const name = new Intl.DisplayNames(tag, { type: "currency", fallback: "code" }).of(code);
    return name === undefined || name === "" ? code : name;
  } catch {
    return code;
  }
}

function currencySymbol(code: string, tag: string | undefined, display: "narrowSymbol" | "symbol"): string | undefined {
  try {
    const parts = new Intl.NumberFormat(tag, { style: "currency", currency: code, currencyDisplay: display }).formatToParts(0);
    const symbol = parts.find((part) => part.type === "currency")?.value;
    return symbol === undefined || symbol === "" ? undefined : symbol;
  } catch {
    return undefined;
  }
}

const optionCache = new Map<string, CurrencyOption>();

/** One currency's option in `locale`; a code the platform does not know keeps the code as name and symbol. */
export function currencyOption(code: string, locale: string): CurrencyOption {
  const normalized = String(code ?? "").trim().toUpperCase();
  const cacheKey = `${locale}\u0000${normalized}`;
  const cached = optionCache.get(cacheKey);
  if (cached) return cached;
  const tag = toBcp47Locale(locale);
  const name = displayName(normalized, tag);
  const symbol = currencySymbol(normalized, tag, "narrowSymbol") ?? currencySymbol(normalized, tag, "symbol") ?? normalized;
  const option: CurrencyOption = Object.freeze({
    code: normalized,
    name,
    symbol,
    label: `${normalized} - ${name}${name.endsWith(`(${symbol})`) ? "" : ` (${symbol})`}`,
    searchText: `${normalized} ${name} ${symbol}`,
  });
  optionCache.set(cacheKey, option);
  return option;
}

/** The picker's list: the supported codes plus the current value, once each, sorted by code. */
export function currencyPickerOptions(
  locale: string,
  currentValue: string,
  codes: readonly string[] = supportedCurrencyCodes(),
): CurrencyOption[] {
  const current = String(currentValue ?? "").trim().toUpperCase();
  const unique = new Set<string>();
  for (const code of [...codes, ...(current === "" ? [] : [current])]) {
    const normalized = String(code).trim().toUpperCase();
    if (normalized !== "") unique.add(normalized);
  }
  return [...unique].sort((a, b) => (a < b ? -1 : a > b ? 1 : 0)).map((code) => currencyOption(code, locale));
}

/**
 * The options that match a search, in list order, except that the currency whose code is exactly the
 * query ("eur" finds EUR before "CHE - WIR Euro") comes first, so Enter picks it.
 */
export function filterCurrencyOptions(options: readonly CurrencyOption[], query: string): CurrencyOption[] {
  const matching = options.filter((option) => matchesSearch(option.searchText, query));
  const code = query.trim().toUpperCase();
  const exact = matching.findIndex((option) => option.code === code);
  if (exact <= 0) return matching;
  return [matching[exact], ...matching.slice(0, exact), ...matching.slice(exact + 1)];
}
