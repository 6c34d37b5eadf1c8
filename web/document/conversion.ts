// Conversion of an amount into a valuation context's primary currency.
// Shared by the valuation rules and the loan evaluation.

import { findExchangeRate } from "./money";
import type { ExchangeRateMap, ValuationContext } from "./types";

// Rate maps are immutable document data, so the rate found for a pair of codes
// can be kept for as long as the map object lives.
const rateCache = new WeakMap<ExchangeRateMap, Map<string, number | null>>();

function lookupRate(rates: ExchangeRateMap | undefined, from: string, to: string): number | null {
  if (rates === undefined || rates === null || typeof rates !== "object") {
    return findExchangeRate(rates, from, to)?.rate ?? null;
  }
  let perMap = rateCache.get(rates);
  if (perMap === undefined) {
    perMap = new Map();
    rateCache.set(rates, perMap);
  }
  const key = `${from}\u0000${to}`;
  let rate = perMap.get(key);
  if (rate === undefined) {
    rate = findExchangeRate(rates, from, to)?.rate ?? null;
    perMap.set(key, rate);
  }
  return rate;
}

/**
 * The amount in the context's primary currency: 0 when no rate is available,
 * or not-a-number instead when the context asks for strict conversion.
 */
export function toPrimaryCurrency(context: ValuationContext, amount: number, currency: string): number {
  const rate = lookupRate(context.exchangeRates, currency, context.primaryCurrency);
  if (rate !== null) return amount * rate;
  return context.strictCurrencyConversion === true ? Number.NaN : 0;
}

/** A shallow copy of the context flagged for strict conversion. */
export function withStrictConversion<T extends ValuationContext>(context: T): T & { readonly strictCurrencyConversion: true } {
  return { ...context, strictCurrencyConversion: true };
}
