// Cryptocurrencies: search, one currency with its price in a chosen currency,
// the price alone, the image. Prices come in US dollars and are converted with
// the exchange rate from USD.

import { invoke } from "../bridge";
import { getExchangeRate } from "./exchangeRates";
import { asRecord, isAbortError, requestServiceImage, requestServiceJson } from "./request";

export interface CryptocurrencyEntry {
  readonly id: string;
  readonly symbol: string;
  readonly name: string;
  readonly currentPrice?: number;
  readonly marketCap?: number;
}

export interface CryptocurrencySearchResult {
  readonly id: string;
  readonly symbol: string;
  readonly name: string;
  readonly marketCap?: number;
}

function cryptoCall(path: string, signal?: AbortSignal): Promise<unknown> {
  return requestServiceJson({
    desktop: () => invoke("fetch_cryptocurrencies_api_json", { path }),
    directPath: `/cryptocurrencies${path}`,
    directFailure: "Cryptocurrency API unavailable",
    signal,
  });
}

function positive(value: unknown): number | undefined {
  return typeof value === "number" && Number.isFinite(value) && value > 0 ? value : undefined;
}

/** A service record as an entry; undefined when id, symbol or name is not a text (or the id is empty). */
export function cryptocurrencyEntryOf(record: unknown): CryptocurrencyEntry | undefined {
  const r = asRecord(record);
  if (!r || typeof r.id !== "string" || r.id.trim() === "" || typeof r.symbol !== "string" || typeof r.name !== "string") {
    return undefined;
  }
  const currentPrice = positive(r.currentPrice);
  const marketCap = positive(r.marketCap);
  return {
    id: r.id,
    symbol: r.symbol,
    name: r.name,
    ...(currentPrice !== undefined ? { currentPrice } : {}),
    ...(marketCap !== undefined ? { marketCap } : {}),
  };
}

/** The rate from US dollars to `currency` (empty meaning USD, which gives 1). */
async function usdRate(currency: string, signal?: AbortSignal): Promise<number> {
  const code = currency.trim().toUpperCase() || "USD";
  if (code === "USD") return 1;
  return getExchangeRate("USD", code, signal ?? new AbortController().signal);
}

/** Up to 12 valid entries; `currency` plays no part in the request or the result. */
export async function searchCryptocurrencies(
  query: string,
  _currency = "usd",
  signal?: AbortSignal,
): Promise<CryptocurrencySearchResult[]> {
  const q = query.trim();
  if (q === "") return [];
  const list = asRecord(await cryptoCall(`/search?q=${encodeURIComponent(q)}`, signal))?.cryptocurrencies;
  if (!Array.isArray(list)) return [];
  return list
    .map(cryptocurrencyEntryOf)
    .filter((e): e is CryptocurrencyEntry => e !== undefined)
    .slice(0, 12)
    .map(({ id, symbol, name, marketCap }) => ({ id, symbol, name, ...(marketCap !== undefined ? { marketCap } : {}) }));
}

/**
 * One cryptocurrency with its price in `currency` (0 when the price or the
 * rate cannot be had; a cancellation propagates) and the id of its image.
 */
export async function getCryptocurrency(
  id: string,
  currency = "usd",
  signal?: AbortSignal,
): Promise<{ currentPrice: number; imageId: string } | undefined> {
  const key = id.trim().toLowerCase();
  if (key === "") return undefined;
  const entry = cryptocurrencyEntryOf(await cryptoCall(`/${encodeURIComponent(key)}`, signal));
  if (!entry) return undefined;
  let rate: number | undefined;
  try {
    rate = await usdRate(currency, signal);
  } catch (error) {
    if (isAbortError(error)) throw error;
    rate = undefined;
  }
  const currentPrice = entry.currentPrice !== undefined && rate !== undefined ? entry.currentPrice * rate : 0;
  return { currentPrice, imageId: entry.id };
}

/** The price in `currency`; 0 without asking a rate when the service has none. A failing rate propagates. */
export async function getCryptocurrencyPrice(id: string, currency = "usd", signal?: AbortSignal): Promise<number> {
  const key = id.trim().toLowerCase();
  const price = positive(asRecord(await cryptoCall(`/${encodeURIComponent(key)}/price`, signal))?.currentPrice);
  if (price === undefined) return 0;
  return price * (await usdRate(currency, signal));
}

/** The image of a cryptocurrency as a data URL. */
export async function fetchCryptoImage(id: string): Promise<string> {
  const key = id.trim().toLowerCase();
  if (key === "") throw new Error("Crypto image id is invalid");
  return requestServiceImage(() => invoke("fetch_crypto_image", { id: key }), `/cryptocurrencies/${encodeURIComponent(key)}/image`, "Crypto image unavailable");
}
