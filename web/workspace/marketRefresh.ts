// The market-value refresh: the steps it takes, the run on a private copy of
// the document, and the merge of what it fetched into the latest document
// without overwriting what the user changed meanwhile. The market-data
// clients are passed in, so that tests (and the imports, later) give their
// own.

import { currencyPairKey, findExchangeRate, metalPriceKey, requiredCurrencyPairs } from "../document/money";
import type { CryptoAsset, CurrencyPair, Metal, ScpiAsset, SecuritiesAsset, VoreviDocument } from "../document/types";
import { toBcp47Locale, type Locale } from "../i18n/locales";
import type { ScpiCatalogEntry } from "../market/scpi";

export const requestTimeoutMs = 15_000;

export interface RefreshProgress {
  readonly isRunning: boolean;
  readonly completed: number;
  readonly total: number;
  readonly label: string;
  readonly estimatedRemainingSeconds?: number;
}

export const idleRefreshProgress: RefreshProgress = Object.freeze({ isRunning: false, completed: 0, total: 0, label: "" });

/**
 * Runs `request` with a signal of its own, aborted when the caller's signal
 * aborts (with its reason) or when `timeout` passes (a "TimeoutError"
 * "Request timed out"). Settles with the request's outcome or, as soon as the
 * signal aborts, with the abort reason. The timer and listener are released.
 */
export function withRequestTimeout<T>(
  request: (signal: AbortSignal) => Promise<T>,
  callerSignal?: AbortSignal,
  timeout = requestTimeoutMs,
): Promise<T> {
  const controller = new AbortController();
  const reasonOf = (reason: unknown) => reason ?? new DOMException("Request cancelled", "AbortError");
  return new Promise<T>((resolve, reject) => {
    const onCallerAbort = () => controller.abort(reasonOf(callerSignal?.reason));
    const timer = setTimeout(() => controller.abort(new DOMException("Request timed out", "TimeoutError")), timeout);
    const release = () => {
      clearTimeout(timer);
      callerSignal?.removeEventListener("abort", onCallerAbort);
      controller.signal.removeEventListener("abort", onAbort);
    };
    const onAbort = () => {
      release();
      reject(reasonOf(controller.signal.reason));
    };
    controller.signal.addEventListener("abort", onAbort);
    if (callerSignal?.aborted) {
      onCallerAbort();
      return;
    }
    callerSignal?.addEventListener("abort", onCallerAbort);
    let running: Promise<T>;
    try {
      running = request(controller.signal);
    } catch (error) {
      release();
      reject(error);
      return;
    }
    running.then(
      (value) => {
        release();
        resolve(value);
      },
      (error) => {
        release();
        reject(error);
      },
    );
  });
}

/** Minutes and seconds, two digits each at least, in the locale's digits ("00:12"; minutes are not capped). */
export function formatRemainingTime(seconds: number, locale: Locale): string {
  const total = Math.max(0, Math.round(Number.isFinite(seconds) ? seconds : 0));
  const format = new Intl.NumberFormat(toBcp47Locale(locale), { minimumIntegerDigits: 2, useGrouping: false });
  return `${format.format(Math.floor(total / 60))}:${format.format(total % 60)}`;
}

export interface RefreshSteps {
  readonly pairs: readonly CurrencyPair[];
  readonly securities: readonly SecuritiesAsset[];
  readonly crypto: readonly CryptoAsset[];
  readonly metals: readonly Metal[];
  readonly scpi: readonly ScpiAsset[];
}

/** The refresh's steps, in order; see `stepCount`. */
export function collectRefreshSteps(document: VoreviDocument): RefreshSteps {
  const pairs = new Map<string, CurrencyPair>();
  for (const record of Object.values(document.exchangeRates ?? {})) {
    if (record.from !== record.to) pairs.set(currencyPairKey(record.from, record.to), { from: record.from, to: record.to });
  }
  for (const pair of requiredCurrencyPairs(document)) pairs.set(currencyPairKey(pair.from, pair.to), pair);
  return {
    pairs: [...pairs.values()],
    securities: (document.securitiesAssets ?? []).filter((a) => a.symbol.trim() !== ""),
    crypto: (document.cryptoAssets ?? []).filter((a) => a.code.trim() !== ""),
    metals: [...new Set((document.preciousMetalAssets ?? []).map((a) => a.metal))],
    scpi: (document.scpiAssets ?? []).filter((a) => a.code.trim() !== ""),
  };
}

export function stepCount(steps: RefreshSteps): number {
  return steps.pairs.length + steps.securities.length + steps.crypto.length + steps.metals.length + steps.scpi.length;
}

/** The market-data clients the refresh uses (web/market in the application). */
export interface RefreshClients {
  getExchangeRate(from: string, to: string, signal: AbortSignal): Promise<number>;
  fetchMarketPrice(symbol: string, signal: AbortSignal): Promise<{ value: number; currency?: string | null }>;
  fetchDividendYield(symbol: string, signal: AbortSignal): Promise<{ dividendYield: number }>;
  getCryptocurrencyPrice(id: string, currency: string, signal?: AbortSignal): Promise<number>;
  getMetalPricePerGram(metal: string, currency: string, signal?: AbortSignal): Promise<number>;
  prepareScpiCatalog(): Promise<void>;
  getScpi(code: string): Promise<ScpiCatalogEntry | undefined>;
}

export interface RefreshRunOptions {
  readonly clients: RefreshClients;
  readonly signal: AbortSignal;
  readonly now: () => Date;
  /** The label of a metal in the interface language. */
  readonly metalLabel: (metal: Metal) => string;
  readonly onProgress: (progress: RefreshProgress) => void;
  readonly timeoutMs?: number;
}

export interface RefreshOutcome {
  readonly refreshed: VoreviDocument;
  readonly cancelled: boolean;
  readonly partial: boolean;
}

class Cancelled extends Error {}

/** Six decimals: a converted price keeps the precision of a per-share figure without float noise. */
const roundPrice = (value: number) => Math.round(value * 1e6) / 1e6;

/**
 * A security's new price with its currency: a quote in the security's own
 * currency (or without one) is taken as it is; a quote in another currency
 * switches the security to it, with its purchase price and dividends received
 * converted at the document's rate, so that no amount of the security stays
 * in the old currency. Without such a rate, nothing (the quote is left out).
 */
function quoteInAssetTerms(
  asset: SecuritiesAsset,
  quote: { readonly value: number; readonly currency?: string | null },
  rates: VoreviDocument["exchangeRates"],
): { readonly change: Partial<SecuritiesAsset> } | undefined {
  const own = asset.currency.trim().toUpperCase();
  const quoted = quote.currency?.trim().toUpperCase();
  if (!quoted || quoted === own) return { change: { currentValue: quote.value, ...(quoted ? { currency: quoted } : {}) } };
  const lookup = findExchangeRate(rates, own, quoted);
  if (lookup === undefined) return undefined;
  return {
    change: {
      currentValue: quote.value,
      currency: quoted,
      purchasePrice: roundPrice(asset.purchasePrice * lookup.rate),
      netDividendsReceived: roundPrice(asset.netDividendsReceived * lookup.rate),
    },
  };
}

/** Runs every step on a copy of `base` and answers the copy; nothing is written to any store here. */
export async function runMarketRefresh(base: VoreviDocument, options: RefreshRunOptions): Promise<RefreshOutcome> {
  const { clients, signal, now, onProgress } = options;
  const steps = collectRefreshSteps(base);
  const total = stepCount(steps);
  const started = now().getTime();
  let copy = base;
  let partial = false;
  let completed = 0;
  const stamp = () => now().toISOString();
  const timed = <T>(request: (s: AbortSignal) => Promise<T>) => withRequestTimeout(request, signal, options.timeoutMs);
  const checkCancelled = () => {
    if (signal.aborted) throw new Cancelled();
  };
  // A cancellation during a request ends the run at once; any other failure is the step's.
  const attempt = async <T>(request: () => Promise<T>): Promise<{ ok: true; value: T } | { ok: false }> => {
    try {
      return { ok: true, value: await request() };
    } catch {
      if (signal.aborted) throw new Cancelled();
      partial = true;
      return { ok: false };
    }
  };
  const finished = (label: string) => {
    completed += 1;
    const average = (now().getTime() - started) / 1000 / completed;
    onProgress({
      isRunning: true,
      completed,
      total,
      label,
      estimatedRemainingSeconds: Math.max(0, Math.ceil(average * (total - completed))),
    });
  };
  const replaceAsset = <K extends "securitiesAssets" | "cryptoAssets" | "scpiAssets">(key: K, id: string, change: (a: VoreviDocument[K][number]) => VoreviDocument[K][number]) => {
    const list = copy[key] as readonly VoreviDocument[K][number][];
    copy = { ...copy, [key]: list.map((a) => (a.id === id ? change(a) : a)) };
  };

  try {
    for (const pair of steps.pairs) {
      checkCancelled();
      const key = currencyPairKey(pair.from, pair.to);
      const result = await attempt(() => timed((s) => clients.getExchangeRate(pair.from, pair.to, s)));
      const rates = copy.exchangeRates ?? {};
      if (result.ok) {
        copy = { ...copy, exchangeRates: { ...rates, [key]: { from: pair.from, to: pair.to, rate: result.value, updatedAt: stamp() } } };
      } else if (!(key in rates) && !(currencyPairKey(pair.to, pair.from) in rates)) {
        copy = { ...copy, exchangeRates: { ...rates, [key]: { from: pair.from, to: pair.to, rate: 0, updatedAt: stamp() } } };
      }
      finished(`${pair.from} / ${pair.to}`);
    }
    for (const asset of steps.securities) {
      checkCancelled();
      const symbol = asset.symbol.trim().toUpperCase();
      const price = await attempt(() => timed((s) => clients.fetchMarketPrice(symbol, s)));
      checkCancelled();
      const fetched = price.ok ? price.value : { value: 0 };
      const dividend = await attempt(() => timed((s) => clients.fetchDividendYield(symbol, s)));
      const yieldRate = dividend.ok ? dividend.value.dividendYield : 0;
      const quote = fetched.value > 0 ? quoteInAssetTerms(asset, fetched, copy.exchangeRates) : undefined;
      // A quote in another currency that no rate of the document converts is left out.
      if (fetched.value > 0 && quote === undefined) partial = true;
      if (quote !== undefined || yieldRate > 0) {
        replaceAsset("securitiesAssets", asset.id, (a) => ({
          ...a,
          ...(quote !== undefined ? quote.change : {}),
          ...(yieldRate > 0 ? { yieldRate } : {}),
          updatedAt: stamp(),
        }));
      }
      finished(asset.name.trim() || symbol);
    }
    for (const asset of steps.crypto) {
      checkCancelled();
      const price = await attempt(() => timed((s) => clients.getCryptocurrencyPrice(asset.code, asset.currency, s)));
      if (price.ok && price.value > 0) {
        const value = price.value;
        replaceAsset("cryptoAssets", asset.id, (a) => ({ ...a, currentValue: value, updatedAt: stamp() }));
      }
      finished(asset.name.trim() || asset.code);
    }
    const primary = base.primaryCurrency;
    for (const metal of steps.metals) {
      checkCancelled();
      const result = await attempt(() => timed((s) => clients.getMetalPricePerGram(metal, primary, s)));
      const price = result.ok ? result.value : 0;
      const key = metalPriceKey(metal, primary);
      const held = copy.preciousMetalPrices?.[key];
      if (!(price <= 0 && held !== undefined && held.currency === primary && held.pricePerGram > 0)) {
        copy = {
          ...copy,
          preciousMetalPrices: { ...(copy.preciousMetalPrices ?? {}), [key]: { metal, currency: primary, pricePerGram: price, updatedAt: stamp() } },
        };
      }
      finished(options.metalLabel(metal));
    }
    if (steps.scpi.length > 0) {
      checkCancelled();
      await attempt(() => timed(() => clients.prepareScpiCatalog()));
    }
    for (const asset of steps.scpi) {
      checkCancelled();
      const result = await attempt(() => timed(() => clients.getScpi(asset.code)));
      const entry = result.ok ? result.value : undefined;
      // A withdrawal price of 0 (or none) from the service never wipes the stored resale value.
      const resale = entry?.withdrawalPrice ?? null;
      const rate = entry?.distributionRate ?? null;
      if ((resale !== null && resale > 0) || (rate !== null && rate > 0)) {
        replaceAsset("scpiAssets", asset.id, (a) => ({
          ...a,
          ...(resale !== null && resale > 0 ? { resaleValuePerShare: resale } : {}),
          ...(rate !== null && rate > 0 ? { distributionRate: rate } : {}),
          updatedAt: stamp(),
        }));
      }
      finished(asset.name.trim() || asset.code);
    }
  } catch (error) {
    if (error instanceof Cancelled) return { refreshed: copy, cancelled: true, partial };
    throw error;
  }
  return { refreshed: copy, cancelled: false, partial };
}

function parsedTime(stamp: unknown): number | undefined {
  if (typeof stamp !== "string") return undefined;
  const t = Date.parse(stamp);
  return Number.isNaN(t) ? undefined : t;
}

/** True when `a` is earlier than `b`; a stamp that does not parse is never earlier. */
function earlier(a: unknown, b: unknown): boolean {
  const ta = parsedTime(a);
  const tb = parsedTime(b);
  return ta !== undefined && tb !== undefined && ta < tb;
}

function sameJson(a: unknown, b: unknown): boolean {
  return JSON.stringify(a) === JSON.stringify(b);
}

function mergeList<T extends { readonly id: string; readonly updatedAt?: string }>(
  base: readonly T[],
  refreshed: readonly T[],
  current: readonly T[],
): readonly T[] {
  const baseById = new Map(base.map((item) => [item.id, item]));
  const refreshedById = new Map(refreshed.map((item) => [item.id, item]));
  let changed = false;
  const merged = current.map((item) => {
    const fresh = refreshedById.get(item.id);
    if (fresh === undefined || fresh === item || !sameJson(item, baseById.get(item.id)) || earlier(fresh.updatedAt, item.updatedAt)) return item;
    changed = true;
    return fresh;
  });
  return changed ? merged : current;
}

function mergeMap<T extends { readonly updatedAt?: string }>(
  base: Readonly<Record<string, T>>,
  refreshed: Readonly<Record<string, T>>,
  current: Readonly<Record<string, T>>,
): Readonly<Record<string, T>> {
  let result = current;
  for (const [key, fresh] of Object.entries(refreshed)) {
    const has = Object.hasOwn(current, key);
    const now = has ? current[key] : undefined;
    const then = Object.hasOwn(base, key) ? base[key] : undefined;
    if (!sameJson(now, then)) continue;
    if (now !== undefined && earlier(fresh.updatedAt, now.updatedAt)) continue;
    if (now === fresh) continue;
    result = { ...result, [key]: fresh };
  }
  return result;
}

/**
 * The latest document with the refreshed values laid in wherever the user
 * did not change the same item or entry meanwhile; `current` unchanged when it
 * is another document or its primary currency changed.
 */
export function mergeRefreshedValues(base: VoreviDocument, refreshed: VoreviDocument, current: VoreviDocument): VoreviDocument {
  if (current.createdAt !== base.createdAt || current.primaryCurrency !== base.primaryCurrency) return current;
  const securitiesAssets = mergeList(base.securitiesAssets, refreshed.securitiesAssets, current.securitiesAssets);
  const cryptoAssets = mergeList(base.cryptoAssets, refreshed.cryptoAssets, current.cryptoAssets);
  const scpiAssets = mergeList(base.scpiAssets, refreshed.scpiAssets, current.scpiAssets);
  const exchangeRates = mergeMap(base.exchangeRates ?? {}, refreshed.exchangeRates ?? {}, current.exchangeRates ?? {});
  const preciousMetalPrices = mergeMap(base.preciousMetalPrices ?? {}, refreshed.preciousMetalPrices ?? {}, current.preciousMetalPrices ?? {});
  if (
    securitiesAssets === current.securitiesAssets &&
    cryptoAssets === current.cryptoAssets &&
    scpiAssets === current.scpiAssets &&
    exchangeRates === (current.exchangeRates ?? {}) &&
    preciousMetalPrices === (current.preciousMetalPrices ?? {})
  ) {
    return current;
  }
  return { ...current, securitiesAssets, cryptoAssets, scpiAssets, exchangeRates, preciousMetalPrices };
}
