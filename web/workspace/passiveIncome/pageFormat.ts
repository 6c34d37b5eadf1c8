// The formatters of the passive-income page: amounts in the primary currency
// and percentages with the locale's conventions, "N/A" while a conversion is
// missing and the mask while the document's values are obfuscated.

import { uiText } from "../../dialogs/texts";
import { toBcp47Locale, type Locale } from "../../i18n/locales";
import { numberFormat } from "../portfolio/valueFormatter";

export const obfuscationMask = "••••";

export interface PageFormat {
  /** Currency without decimals. */
  readonly money: (value: number) => string;
  /** Currency with exactly two decimals. */
  readonly moneyWithCents: (value: number) => string;
  /** Currency with up to two decimals. */
  readonly detailMoney: (value: number) => string;
  /** At most one decimal, without "%". */
  readonly percent: (value: number) => string;
  /** Exactly two decimals, without "%". */
  readonly detailedPercent: (value: number) => string;
  /** The texts shown in place of a value. */
  readonly notAvailable: string;
  readonly mask: string;
  /** True while amounts are replaced (conversion missing or values hidden). */
  readonly replaced: boolean;
}

export function createPageFormat(locale: Locale, currency: string, conversionUnavailable: boolean, obfuscated: boolean): PageFormat {
  const tag = toBcp47Locale(locale);
  const notAvailable = uiText(locale, "common.notAvailable") || "N/A";
  const mask = uiText(locale, "privacy.obfuscatedValue") || obfuscationMask;
  const replacement = conversionUnavailable ? notAvailable : obfuscated ? mask : undefined;
  const make = (options: Intl.NumberFormatOptions) => {
    let format: Intl.NumberFormat;
    try {
      format = numberFormat(tag, options);
    } catch {
      format = numberFormat(tag, { minimumFractionDigits: options.minimumFractionDigits, maximumFractionDigits: options.maximumFractionDigits });
    }
    return (value: number) => replacement ?? format.format(Number.isFinite(value) ? value : 0);
  };
  return {
    money: make({ style: "currency", currency, minimumFractionDigits: 0, maximumFractionDigits: 0 }),
    moneyWithCents: make({ style: "currency", currency, minimumFractionDigits: 2, maximumFractionDigits: 2 }),
    detailMoney: make({ style: "currency", currency, minimumFractionDigits: 0, maximumFractionDigits: 2 }),
    percent: make({ minimumFractionDigits: 0, maximumFractionDigits: 1 }),
    detailedPercent: make({ minimumFractionDigits: 2, maximumFractionDigits: 2 }),
    notAvailable,
    mask,
    replaced: replacement !== undefined,
  };
}

/** A percentage followed by "%", or the replacement text alone. */
export function withPercentSign(format: PageFormat, formatted: string): string {
  return formatted === format.mask || formatted === format.notAvailable ? formatted : `${formatted}%`;
}
