// `createValueFormatter`: every amount and number of the workspace's lists,
// formatted with the locale's conventions, or the mask text while the
// document's values are obfuscated.

import { toBcp47Locale, type Locale } from "../../i18n/locales";

export interface ValueFormatter {
  readonly currencyWithTwoDecimals: (value: number) => string;
  readonly currencyWithFourDecimals: (value: number) => string;
  readonly numberWithTwoDecimals: (value: number) => string;
  readonly numberWithFourDecimals: (value: number) => string;
  /** 0 to 3 fraction digits (purity). */
  readonly adaptivePurity: (value: number) => string;
  readonly number: (value: number, options?: Intl.NumberFormatOptions) => string;
}

export function createValueFormatter(locale: Locale, currency: string, masked: boolean, mask: string): ValueFormatter {
  const tag = toBcp47Locale(locale);
  const make = (options: Intl.NumberFormatOptions) => {
    let format: Intl.NumberFormat;
    try {
      format = new Intl.NumberFormat(tag, options);
    } catch {
      format = new Intl.NumberFormat(tag, { ...options, style: "decimal", currency: undefined });
    }
    return (value: number) => (masked ? mask : format.format(value));
  };
  return {
    currencyWithTwoDecimals: make({ style: "currency", currency, minimumFractionDigits: 2, maximumFractionDigits: 2 }),
    currencyWithFourDecimals: make({ style: "currency", currency, minimumFractionDigits: 4, maximumFractionDigits: 4 }),
    numberWithTwoDecimals: make({ minimumFractionDigits: 2, maximumFractionDigits: 2 }),
    numberWithFourDecimals: make({ minimumFractionDigits: 4, maximumFractionDigits: 4 }),
    adaptivePurity: make({ minimumFractionDigits: 0, maximumFractionDigits: 3 }),
    number: (value, options = {}) => (masked ? mask : new Intl.NumberFormat(tag, options).format(value)),
  };
}

/** A rate with one signed decimal and "%": "+4.2%", "-1.0%". */
export function signedRate(rate: number, locale: Locale): string {
  return `${new Intl.NumberFormat(toBcp47Locale(locale), { minimumFractionDigits: 1, maximumFractionDigits: 1, signDisplay: "exceptZero" }).format(rate)}%`;
}

/** A share in percent with one decimal ("12.5%"). */
export function percentOneDecimal(value: number, locale: Locale): string {
  return `${new Intl.NumberFormat(toBcp47Locale(locale), { minimumFractionDigits: 1, maximumFractionDigits: 1 }).format(value)}%`;
}
