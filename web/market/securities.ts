// Listed securities: instrument search, quotes, dividend yields.

import { invoke } from "../bridge";
import { abortError, asRecord, isAbortError, requestServiceJson, trimmedText } from "./request";

export interface MarketInstrument {
  readonly symbol: string;
  readonly name: string;
  readonly currency: string | null;
  readonly quoteType: string | null;
  readonly exchange: string | null;
}

export interface PricedInstrument {
  readonly symbol: string;
  readonly name: string;
  readonly price: number;
  readonly currency?: string;
  readonly quoteType?: string;
  readonly exchange?: string;
}

export interface Quote {
  readonly value: number;
  readonly currency?: string | null;
}

const failure = "Market API unavailable";

function marketCall(path: string, signal: AbortSignal): Promise<unknown> {
  return requestServiceJson({
    desktop: () => invoke("fetch_market_api_json", { path }),
    directPath: `/market${path}`,
    directFailure: failure,
    signal,
  });
}

const threeLetters = /^[A-Za-z]{3}$/;

/**
 * Quote-currency rule: no currency gives the value alone; "GBp" (exactly) or
 * any case of "GBX" are pence, turned into pounds; another three-letter code
 * is upper-cased; anything else gives the value alone.
 */
export function quoteWithCurrency(value: number, currency: unknown): { value: number; currency?: string } {
  if (typeof currency !== "string" || currency.trim() === "") return { value };
  if (currency === "GBp" || currency.toUpperCase() === "GBX") return { value: value / 100, currency: "GBP" };
  if (threeLetters.test(currency)) return { value, currency: currency.toUpperCase() };
  return { value };
}

function instrumentOf(quote: unknown): MarketInstrument | undefined {
  const q = asRecord(quote);
  const symbol = trimmedText(q?.symbol)?.toUpperCase();
  if (!q || !symbol) return undefined;
  const currency = typeof q.currency === "string" && threeLetters.test(q.currency.trim()) ? q.currency.trim().toUpperCase() : null;
  return {
    symbol,
    name: trimmedText(q.name) ?? symbol,
    currency,
    quoteType: trimmedText(q.quoteType),
    exchange: trimmedText(q.exchange),
  };
}

/** Instruments matching a query of at least 2 characters (after trimming). */
export async function searchMarketInstruments(query: string, signal: AbortSignal): Promise<MarketInstrument[]> {
  const q = query.trim();
  if (q.length < 2) return [];
  const answer = asRecord(await marketCall(`/instruments/search?q=${encodeURIComponent(q)}`, signal));
  const quotes = Array.isArray(answer?.quotes) ? answer.quotes : [];
  return quotes.map(instrumentOf).filter((i): i is MarketInstrument => i !== undefined);
}

/** The first 5 instruments of the search, each priced (in parallel). */
export async function searchMarketInstrumentsWithPrices(query: string, signal: AbortSignal): Promise<PricedInstrument[]> {
  const instruments = (await searchMarketInstruments(query, signal)).slice(0, 5);
  return Promise.all(
    instruments.map(async (instrument) => {
      const quote = await fetchMarketPrice(instrument.symbol, signal);
      const currency = quote.currency ?? instrument.currency ?? undefined;
      return {
        symbol: instrument.symbol,
        name: instrument.name,
        price: quote.value,
        ...(currency ? { currency } : {}),
        ...(instrument.quoteType ? { quoteType: instrument.quoteType } : {}),
        ...(instrument.exchange ? { exchange: instrument.exchange } : {}),
      };
    }),
  );
}

/** The price of a symbol; {value 0, currency null} when the service answers for another symbol. Failures propagate. */
export async function getMarketQuote(symbol: string, signal: AbortSignal): Promise<{ value: number; currency: string | null }> {
  const requested = symbol.trim().toUpperCase();
  const answer = asRecord(await marketCall(`/prices?symbol=${encodeURIComponent(requested)}`, signal)) ?? {};
  if (typeof answer.symbol === "string" && answer.symbol.toUpperCase() !== requested) return { value: 0, currency: null };
  const price = typeof answer.price === "number" && Number.isFinite(answer.price) ? answer.price : 0;
  const quote = quoteWithCurrency(price, answer.currency);
  return { value: quote.value, currency: quote.currency ?? null };
}

/** As getMarketQuote, but every failure gives {value 0}; a cancellation propagates. */
export async function fetchMarketPrice(symbol: string, signal: AbortSignal): Promise<Quote> {
  if (signal.aborted) throw abortError("Refresh cancelled");
  if (symbol.trim() === "") return { value: 0 };
  try {
    const quote = await getMarketQuote(symbol, signal);
    return quote.currency ? { value: quote.value, currency: quote.currency } : { value: quote.value };
  } catch (error) {
    if (isAbortError(error)) throw error;
    return { value: 0 };
  }
}

/** The dividend yield in percent (the service's fraction times 100); 0 when unknown or on failure. */
export async function fetchDividendYield(symbol: string, signal: AbortSignal): Promise<{ dividendYield: number }> {
  if (signal.aborted) throw abortError("Refresh cancelled");
  const requested = symbol.trim().toUpperCase();
  if (requested === "") return { dividendYield: 0 };
  try {
    const answer = asRecord(await marketCall(`/statistics?symbol=${encodeURIComponent(requested)}`, signal)) ?? {};
    if (typeof answer.symbol === "string" && answer.symbol.toUpperCase() !== requested) return { dividendYield: 0 };
    const raw = answer.dividend_yield;
    const fraction = typeof raw === "number" ? raw : typeof raw === "string" && raw.trim() !== "" ? Number(raw) : NaN;
    return { dividendYield: Number.isFinite(fraction) && fraction > 0 ? fraction * 100 : 0 };
  } catch (error) {
    if (isAbortError(error)) throw error;
    return { dividendYield: 0 };
  }
}
