// Acquisition of missing reference values (an exchange rate, or the price of
// one gram of a metal): from what the document already holds, then from the
// market-data service when allowed, then from the user's prompt. Requests run
// strictly one at a time, in call order. The workspace binds one service to
// the open document (useReferenceAcquisition); the imports use the same one.

import { currencyPairKey, findExchangeRate, metalPriceKey } from "../document/money";
import type { ExchangeRate, Metal, PreciousMetalPrice, VoreviDocument } from "../document/types";

export type ReferenceRequest =
  | { readonly kind: "exchangeRate"; readonly from: string; readonly to: string }
  | { readonly kind: "metalPrice"; readonly metal: Metal; readonly currency: string };

export interface AcquiredReference {
  readonly request: ReferenceRequest;
  readonly value: number;
  readonly source: "portfolio" | "ostrel" | "manual";
  readonly retrievedAt: string | null;
  readonly exchangeRate?: ExchangeRate;
  readonly metalPrice?: PreciousMetalPrice;
}

export interface ReferenceAcquisitionOptions {
  readonly getDocument: () => VoreviDocument;
  readonly ostrelEnabled: () => boolean;
  readonly fetchRate: (from: string, to: string, signal: AbortSignal) => Promise<number>;
  readonly fetchMetal: (metal: Metal, currency: string, signal: AbortSignal) => Promise<number>;
  readonly save: (acquired: AcquiredReference) => void;
  readonly manual: (request: ReferenceRequest, signal: AbortSignal) => Promise<number | null>;
  readonly now?: () => string;
}

export interface ReferenceAcquisition {
  readonly getDocument: () => VoreviDocument;
  readonly acquire: (request: ReferenceRequest, signal: AbortSignal) => Promise<AcquiredReference | null>;
}

export const acquisitionCancelled = "AI_GENERATION_CANCELLED";
export const referenceInvalid = "IMPORT_REFERENCE_INVALID";
const metals: ReadonlySet<string> = new Set(["gold", "silver", "platinum", "palladium", "rhodium", "osmium"]);

/** "fx:EUR/USD" or "metal:gold/EUR". */
export function referenceRequestKey(request: ReferenceRequest): string {
  return request.kind === "exchangeRate" ? `fx:${request.from}/${request.to}` : `metal:${request.metal}/${request.currency}`;
}

function usable(value: unknown): value is number {
  return typeof value === "number" && Number.isFinite(value) && value > 0;
}

function normalise(request: ReferenceRequest): ReferenceRequest {
  const code = (value: unknown) => (typeof value === "string" ? value.trim().toUpperCase() : "");
  const valid = (c: string) => /^[A-Z]{3}$/.test(c);
  if (request.kind === "exchangeRate") {
    const from = code(request.from);
    const to = code(request.to);
    if (!valid(from) || !valid(to)) throw new Error(referenceInvalid);
    return { kind: "exchangeRate", from, to };
  }
  const currency = code(request.currency);
  if (!valid(currency) || !metals.has(request.metal)) throw new Error(referenceInvalid);
  return { kind: "metalPrice", metal: request.metal, currency };
}

/** What the document already knows: a usable rate (direct, reverse or identity), or a stored metal price converted. */
export function fromPortfolio(document: VoreviDocument, request: ReferenceRequest): AcquiredReference | null {
  const rates = document.exchangeRates ?? {};
  const rateRecord = (from: string, to: string): ExchangeRate | undefined => {
    const lookup = findExchangeRate(rates, from, to);
    if (!lookup || lookup.direction === "identity") return undefined;
    return lookup.direction === "direct" ? rates[currencyPairKey(from, to)] : rates[currencyPairKey(to, from)];
  };
  if (request.kind === "exchangeRate") {
    const lookup = findExchangeRate(rates, request.from, request.to);
    if (!lookup || !usable(lookup.rate)) return null;
    const record = rateRecord(request.from, request.to);
    return { request, value: lookup.rate, source: "portfolio", retrievedAt: null, ...(record ? { exchangeRate: record } : {}) };
  }
  const prices = Object.values(document.preciousMetalPrices ?? {})
    .filter((p) => p.metal === request.metal && usable(p.pricePerGram))
    .sort((a, b) => (a.currency === request.currency ? -1 : b.currency === request.currency ? 1 : a.currency.localeCompare(b.currency)));
  for (const price of prices) {
    const lookup = findExchangeRate(rates, price.currency, request.currency);
    if (!lookup) continue;
    const value = price.pricePerGram * lookup.rate;
    if (!usable(value)) continue;
    const record = rateRecord(price.currency, request.currency);
    return { request, value, source: "portfolio", retrievedAt: null, metalPrice: price, ...(record ? { exchangeRate: record } : {}) };
  }
  return null;
}

/** The document with the acquired records stored under their keys. */
export function applyAcquiredReference(document: VoreviDocument, acquired: AcquiredReference): VoreviDocument {
  let next = document;
  const r = acquired.exchangeRate;
  if (r) next = { ...next, exchangeRates: { ...(next.exchangeRates ?? {}), [currencyPairKey(r.from, r.to)]: r } };
  const m = acquired.metalPrice;
  if (m) next = { ...next, preciousMetalPrices: { ...(next.preciousMetalPrices ?? {}), [metalPriceKey(m.metal, m.currency)]: m } };
  return next;
}

function cancelled(): Error {
  return new Error(acquisitionCancelled);
}

/** Rejects as soon as `signal` aborts, else settles as `promise` does. */
function untilAborted<T>(promise: Promise<T>, signal: AbortSignal): Promise<T> {
  if (signal.aborted) return Promise.reject(cancelled());
  return new Promise<T>((resolve, reject) => {
    const onAbort = () => reject(cancelled());
    signal.addEventListener("abort", onAbort, { once: true });
    promise.then(
      (v) => {
        signal.removeEventListener("abort", onAbort);
        resolve(v);
      },
      (e) => {
        signal.removeEventListener("abort", onAbort);
        reject(e);
      },
    );
  });
}

export function createReferenceAcquisition(options: ReferenceAcquisitionOptions): ReferenceAcquisition {
  const now = options.now ?? (() => new Date().toISOString());
  let queue: Promise<unknown> = Promise.resolve();

  const run = async (raw: ReferenceRequest, signal: AbortSignal): Promise<AcquiredReference | null> => {
    const check = () => {
      if (signal.aborted) throw cancelled();
    };
    check();
    const request = normalise(raw);
    const known = fromPortfolio(options.getDocument(), request);
    if (known) return known;
    let value: number | null = null;
    let source: AcquiredReference["source"] = "ostrel";
    if (options.ostrelEnabled()) {
      try {
        const fetched =
          request.kind === "exchangeRate"
            ? await options.fetchRate(request.from, request.to, signal)
            : await options.fetchMetal(request.metal, request.currency, signal);
        if (usable(fetched)) value = fetched;
      } catch {
        // The service's failures fall through to the prompt.
      }
      check();
    }
    if (value === null) {
      source = "manual";
      const answer = await options.manual(request, signal);
      check();
      const acceptable = usable(answer) || (request.kind === "exchangeRate" && answer === 0);
      if (!acceptable) return null;
      value = answer;
    }
    const retrievedAt = now();
    const acquired: AcquiredReference =
      request.kind === "exchangeRate"
        ? { request, value, source, retrievedAt, exchangeRate: { from: request.from, to: request.to, rate: value, updatedAt: retrievedAt } }
        : { request, value, source, retrievedAt, metalPrice: { metal: request.metal, currency: request.currency, pricePerGram: value, updatedAt: retrievedAt } };
    options.save(acquired);
    return acquired;
  };

  const acquire = (request: ReferenceRequest, signal: AbortSignal): Promise<AcquiredReference | null> => {
    const turn = queue.then(() => run(request, signal));
    queue = turn.catch(() => undefined);
    return untilAborted(turn, signal);
  };

  return { getDocument: options.getDocument, acquire };
}
