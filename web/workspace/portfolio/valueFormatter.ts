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

const formats = new Map<string, Intl.NumberFormat>();

/** One formatter per language tag and options (constructing them is costly). */
export function numberFormat(tag: string, options: Intl.NumberFormatOptions): Intl.NumberFormat {
  const key = `${tag}|${JSON.stringify(options)}`;
  let format = formats.get(key);
  if (format === undefined) {
    format = new Intl.NumberFormat(tag, options);
    formats.set(key, format);
  }
  return format;
}

export function createValueFormatter(locale: Locale, currency: string, masked: boolean, mask: string): ValueFormatter {
  const tag = toBcp47Locale(locale);
  const make = (options: Intl.NumberFormatOptions) => {
    let format: Intl.NumberFormat;
    try {
      format = numberFormat(tag, options);
    } catch {
      format = numberFormat(tag, { ...options, style: "decimal", currency: undefined });
    }
    return (value: number) => (masked ? mask : format.format(value));
  };
  return {
    currencyWithTwoDecimals: make({ style: "currency", currency, minimumFractionDigits: 2, maximumFractionDigits: 2 }),
    currencyWithFourDecimals: make({ style: "currency", currency, minimumFractionDigits: 4, maximumFractionDigits: 4 }),
    numberWithTwoDecimals: make({ minimumFractionDigits: 2, maximumFractionDigits: 2 }),
    numberWithFourDecimals: make({ minimumFractionDigits: 4, maximumFractionDigits: 4 }),
    adaptivePurity: make({ minimumFractionDigits: 0, maximumFractionDigits: 3 }),
    number: (value, options = {}) => (masked ? mask : numberFormat(tag, options).format(value)),
  };
}

/** A rate with one signed decimal and "%": "+4.2%", "-1.0%". */
export function signedRate(rate: number, locale: Locale): string {
  return `${numberFormat(toBcp47Locale(locale), { minimumFractionDigits: 1, maximumFractionDigits: 1, signDisplay: "exceptZero" }).format(rate)}%`;
}

/** A share in percent with one decimal ("12.5%"). */
export function percentOneDecimal(value: number, locale: Locale): string {
  return `${numberFormat(toBcp47Locale(locale), { minimumFractionDigits: 1, maximumFractionDigits: 1 }).format(value)}%`;
}
