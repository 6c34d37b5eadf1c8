// The formatters and labels of the situation page: money in the primary
// currency (the mask "••••" in place of every amount while the document's
// values are obfuscated), performances, dates in the locale, and the texts
// the figures need from the catalogues.

import type { Performance, SituationLabels } from "../../analysis/situationFigures";
import { currencyOption } from "../../dialogs/currencyOptions";
import { uiText } from "../../dialogs/texts";
import { countryDisplayName } from "../../document/countries";
import type { AllocationView } from "../../document/types";
import {
  allocationGroupingLabels,
  cashInvestmentTypeLabels,
  noSupportLabel,
  otherAssetTypeLabels,
  preciousMetalFormatLabels,
  preciousMetalLabels,
  realEstateCategoryLabels,
  realEstatePropertyTypeLabels,
  savingsAccountTypeLabels,
} from "../../i18n/labels";
import { toBcp47Locale, type Locale } from "../../i18n/locales";
import { labelCollator } from "../portfolio/compareRows";
import { numberFormat } from "../portfolio/valueFormatter";

export interface SituationFormatters {
  /** Currency style in the primary currency, no decimals. */
  readonly formatCurrencyValue: (value: number) => string;
  /** The same with exactly 2 decimals. */
  readonly formatCurrencyWithCentsValue: (value: number) => string;
  /** No decimals, sign shown except for zero. */
  readonly formatSignedCurrency: (value: number) => string;
  /** "N/A" for null, else the signed amount, " / " and the signed rate with 1 decimal and "%" (the rate is never masked). */
  readonly formatPerformance: (performance: Performance | null) => string;
  readonly formatVoreviPerformance: (performance: Performance | null) => string;
  /** Money in any currency with at most 2 decimals (masked like every amount). */
  readonly formatMoney: (value: number, currency: string, signed?: boolean) => string;
  /** Is the document's obfuscation on. */
  readonly masked: boolean;
}

function safeFormat(tag: string, options: Intl.NumberFormatOptions): Intl.NumberFormat {
  try {
    return numberFormat(tag, options);
  } catch {
    return numberFormat(tag, { ...options, style: "decimal", currency: undefined });
  }
}

export function situationFormatters(locale: Locale, currency: string, obfuscated: boolean): SituationFormatters {
  const tag = toBcp47Locale(locale);
  const mask = uiText(locale, "privacy.obfuscatedValue");
  const whole = safeFormat(tag, { style: "currency", currency, minimumFractionDigits: 0, maximumFractionDigits: 0 });
  const cents = safeFormat(tag, { style: "currency", currency, minimumFractionDigits: 2, maximumFractionDigits: 2 });
  const signed = safeFormat(tag, { style: "currency", currency, minimumFractionDigits: 0, maximumFractionDigits: 0, signDisplay: "exceptZero" });
  const rate = numberFormat(tag, { minimumFractionDigits: 1, maximumFractionDigits: 1, signDisplay: "exceptZero" });
  const notAvailable = uiText(locale, "common.notAvailable");
  const maskOr = (format: Intl.NumberFormat) => (value: number) => (obfuscated ? mask : format.format(value));
  const formatSignedCurrency = maskOr(signed);
  const formatPerformance = (performance: Performance | null) =>
    performance === null ? notAvailable : `${formatSignedCurrency(performance.amount)} / ${rate.format(performance.rate)}%`;
  return {
    formatCurrencyValue: maskOr(whole),
    formatCurrencyWithCentsValue: maskOr(cents),
    formatSignedCurrency,
    formatPerformance,
    formatVoreviPerformance: formatPerformance,
    formatMoney: (value, code, withSign = false) =>
      obfuscated
        ? mask
        : safeFormat(tag, { style: "currency", currency: code, maximumFractionDigits: 2, ...(withSign ? { signDisplay: "exceptZero" as const } : {}) }).format(value),
    masked: obfuscated,
  };
}

/** A rate with exactly `digits` decimals, its sign except for zero, and "%". */
export function signedPercent(locale: Locale, rate: number, digits: number): string {
  return `${numberFormat(toBcp47Locale(locale), { minimumFractionDigits: digits, maximumFractionDigits: digits, signDisplay: "exceptZero" }).format(rate)}%`;
}

/** "YYYY-MM-DD" in the locale's default numeric date format. */
export function formatNumericDate(locale: Locale, date: string): string {
  const [year, month, day] = date.split("-").map(Number);
  if (!year || !month || !day) return date;
  return new Intl.DateTimeFormat(toBcp47Locale(locale)).format(new Date(year, month - 1, day));
}

/** "June 2026" in the locale (a "YYYY-MM" or "YYYY-MM-DD" text). */
export function formatMonthYear(locale: Locale, date: string): string {
  const [year, month] = date.split("-").map(Number);
  if (!year || !month) return date;
  return new Intl.DateTimeFormat(toBcp47Locale(locale), { month: "long", year: "numeric" }).format(new Date(year, month - 1, 1));
}

const tableLabel = (table: { readonly [L in Locale]: { readonly [value: string]: string } }, locale: Locale) => (value: string) =>
  table[locale][value] ?? table.en[value] ?? value;

export function allocationViewLabel(locale: Locale, view: AllocationView | string): string {
  return tableLabel(allocationGroupingLabels, locale)(view);
}

const familyTitleKeys = {
  savings: "savings.title",
  "real-estate": "realEstate.title",
  scpi: "scpi.title",
  securities: "securities.title",
  crypto: "crypto.title",
  "precious-metals": "preciousMetals.title",
  "cash-investments": "cashInvestments.title",
  "other-assets": "otherAssets.title",
  "real-estate-loans": "realEstateLoans.title",
  "personal-loans": "personalLoans.title",
} as const;

const labelCache = new Map<Locale, SituationLabels>();

/** The texts `computeSituationFigures` needs, in the interface language. */
export function situationLabels(locale: Locale): SituationLabels {
  const cached = labelCache.get(locale);
  if (cached !== undefined) return cached;
  const collator = labelCollator(locale);
  const labels: SituationLabels = {
    allocationView: (view) => allocationViewLabel(locale, view),
    savingsAccountType: tableLabel(savingsAccountTypeLabels, locale),
    realEstatePropertyType: tableLabel(realEstatePropertyTypeLabels, locale),
    realEstateCategory: tableLabel(realEstateCategoryLabels, locale),
    cashInvestmentType: tableLabel(cashInvestmentTypeLabels, locale),
    otherAssetType: tableLabel(otherAssetTypeLabels, locale),
    metal: tableLabel(preciousMetalLabels, locale),
    metalFormat: tableLabel(preciousMetalFormatLabels, locale),
    scpiFallback: uiText(locale, "scpi.title"),
    noSupport: noSupportLabel[locale],
    unnamedDepositary: uiText(locale, "institutions.defaultName"),
    unknownLocation: uiText(locale, "portfolio.unknownLocation"),
    countryName: (code) => {
      const name = countryDisplayName(code, locale);
      return name === "" || name === code ? undefined : name;
    },
    currencyOption: (code) => currencyOption(code, locale).label,
    ownerType: (type) => uiText(locale, type === "company" ? "owners.company" : "owners.individual"),
    familyTitle: (id) => uiText(locale, familyTitleKeys[id]),
    compare: (a, b) => collator.compare(a, b),
  };
  labelCache.set(locale, labels);
  return labels;
}
