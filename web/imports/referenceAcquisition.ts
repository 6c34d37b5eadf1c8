// What the import needs of the reference acquisition: the request records,
// the request key, the acquired reference and how it is written into a
// working copy of the document. The acquisition service itself (portfolio,
// then the market-data service, then the user's prompt, one request at a
// time) is handed in as a `ReferenceAcquisition`; the import never reaches
// the service or the prompt on its own.

import { currencyPairKey, metalPriceKey } from "../document";
import type { ExchangeRate, PreciousMetalPrice, VoreviDocument } from "../document/types";
import { isFamily, updateFieldsByFamily } from "../document";
import { type ImportReview, monetaryImportFields } from "./review";

export type ReferenceRequest =
  | { kind: "exchangeRate"; from: string; to: string }
  | { kind: "metalPrice"; metal: string; currency: string };

export interface AcquiredReference {
  request: ReferenceRequest;
  value: number;
  source: "portfolio" | "ostrel" | "manual";
  retrievedAt: string | null;
  exchangeRate?: ExchangeRate;
  metalPrice?: PreciousMetalPrice;
}

export interface ReferenceAcquisition {
  /** An acquired reference, or null when no usable value was obtained; rejects when cancelled. */
  acquire(request: ReferenceRequest, signal?: AbortSignal): Promise<AcquiredReference | null>;
}

/** "fx:FROM/TO" or "metal:METAL/CURRENCY": callers ask once per key. */
export function referenceRequestKey(request: ReferenceRequest): string {
  return request.kind === "exchangeRate"
    ? `fx:${request.from}/${request.to}`
    : `metal:${request.metal}/${request.currency}`;
}

/**
 * A copy of the document holding the acquired records. Each record is stored
 * under its own pair (or metal and currency), so that a stored rate used in
 * reverse is never written under the reversed key.
 */
export function applyAcquiredReference(document: VoreviDocument, acquired: AcquiredReference): VoreviDocument {
  let next = document;
  if (acquired.exchangeRate !== undefined) {
    const record = acquired.exchangeRate;
    const rates = Object.assign(Object.create(null), next.exchangeRates) as Record<string, ExchangeRate>;
    rates[currencyPairKey(record.from, record.to)] = record;
    next = { ...next, exchangeRates: rates as VoreviDocument["exchangeRates"] };
  }
  if (acquired.metalPrice !== undefined) {
    const record = acquired.metalPrice;
    const prices = Object.assign(Object.create(null), next.preciousMetalPrices) as Record<string, PreciousMetalPrice>;
    prices[metalPriceKey(record.metal, record.currency)] = record;
    next = { ...next, preciousMetalPrices: prices as VoreviDocument["preciousMetalPrices"] };
  }
  return next;
}

const isCode = (text: unknown): text is string => typeof text === "string" && /^[A-Z]{3}$/.test(text);

/** The rate requests a review needs: blocked amounts between two different currency codes, each once. */
export function missingReviewRates(review: ImportReview): ReferenceRequest[] {
  const requests = new Map<string, ReferenceRequest>();
  for (const item of review.items) {
    if ((item.interpretation !== "existing" && item.interpretation !== "new") || !isFamily(item.family)) continue;
    for (const field of updateFieldsByFamily[item.family]) {
      if (!(monetaryImportFields as readonly string[]).includes(field)) continue;
      const record = item.monetaryValues[field];
      if (record === undefined || record.status !== "blocked") continue;
      if (!isCode(record.sourceCurrency) || !isCode(item.currency) || record.sourceCurrency === item.currency) continue;
      const request: ReferenceRequest = { kind: "exchangeRate", from: record.sourceCurrency, to: item.currency };
      const key = referenceRequestKey(request);
      if (!requests.has(key)) requests.set(key, request);
    }
  }
  return [...requests.values()];
}

/**
 * Acquires each missing rate of a review once, one after another, and
 * returns the working copy with every acquired record applied. An answer is
 * applied for the request it answers (its own `request`), whatever the
 * order in which answers arrive.
 */
export async function acquireReviewRates(
  document: VoreviDocument,
  review: ImportReview,
  acquisition: ReferenceAcquisition,
  signal?: AbortSignal,
): Promise<{ document: VoreviDocument; acquired: AcquiredReference[] }> {
  const acquired: AcquiredReference[] = [];
  let working = document;
  for (const request of missingReviewRates(review)) {
    const answer = await acquisition.acquire(request, signal);
    if (answer === null || referenceRequestKey(answer.request) !== referenceRequestKey(request)) continue;
    acquired.push(answer);
    working = applyAcquiredReference(working, answer);
  }
  return { document: working, acquired };
}
