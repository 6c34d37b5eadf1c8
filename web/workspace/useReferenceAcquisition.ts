// The reference acquisition bound to the open document, and the workspace's
// automatic acquisition of missing exchange rates and metal prices (one
// request at a time; prompts one at a time).

import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { currencyPairKey, hasExchangeRate, metalPriceKey, missingCurrencyPairs } from "../document/money";
import type { CurrencyPair, Metal, VoreviDocument } from "../document/types";
import { getExchangeRate, getMetalPricePerGram } from "../market";
import type { DocumentStore } from "./documentStore";
import { withRequestTimeout } from "./marketRefresh";
import {
  acquisitionCancelled,
  applyAcquiredReference,
  createReferenceAcquisition,
  type ReferenceAcquisition,
  type ReferenceRequest,
} from "./referenceAcquisition";

/** Both codes trimmed and upper-cased, sorted, joined by "_" (EUR/USD and USD/EUR give one key). */
export function unorderedPairKey(pair: CurrencyPair): string {
  return [pair.from.trim().toUpperCase(), pair.to.trim().toUpperCase()].sort().join("_");
}

export interface ReferenceAcquisitionBinding {
  readonly acquisition: ReferenceAcquisition;
  readonly pending: ReferenceRequest | undefined;
  readonly complete: (value: number | null) => void;
}

export interface AcquisitionClients {
  readonly getExchangeRate: (from: string, to: string, signal: AbortSignal) => Promise<number>;
  readonly getMetalPricePerGram: (metal: string, currency: string, signal?: AbortSignal) => Promise<number>;
}

const marketAcquisitionClients: AcquisitionClients = { getExchangeRate, getMetalPricePerGram };

/**
 * Resolves in the task after the next frame has been painted. A prompt asked
 * for as a document opens waits for it: rendered with the document's page,
 * its focus would lay that whole page out in the task that renders them.
 */
function afterNextPaint(): Promise<void> {
  if (typeof requestAnimationFrame !== "function") return Promise.resolve();
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
}

/** The service for the document named by `sessionKey`; a new key re-creates it and answers an open prompt with none. */
export function useReferenceAcquisition(
  sessionKey: string,
  store: DocumentStore,
  ostrelEnabled: boolean,
  clients: AcquisitionClients = marketAcquisitionClients,
): ReferenceAcquisitionBinding {
  const [pending, setPending] = useState<ReferenceRequest | undefined>(undefined);
  const resolver = useRef<((value: number | null) => void) | undefined>(undefined);
  const ostrel = useRef(ostrelEnabled);
  ostrel.current = ostrelEnabled;

  const bound = useMemo(() => {
    const binding = { live: true };
    const stale = () => new Error(acquisitionCancelled);
    const acquisition = createReferenceAcquisition({
      getDocument: () => {
        if (!binding.live) throw stale();
        return store.latestDocument();
      },
      ostrelEnabled: () => ostrel.current,
      fetchRate: (from, to, signal) => withRequestTimeout((s) => clients.getExchangeRate(from, to, s), signal),
      fetchMetal: (metal, currency, signal) => withRequestTimeout((s) => clients.getMetalPricePerGram(metal, currency, s), signal),
      save: (acquired) => {
        if (!binding.live) throw stale();
        store.updateDocument((latest) => applyAcquiredReference(latest, acquired), { undoable: false });
      },
      manual: async (request, signal) => {
        await afterNextPaint();
        return new Promise<number | null>((resolve, reject) => {
          if (signal.aborted || !binding.live) {
            reject(stale());
            return;
          }
          const onAbort = () => {
            if (resolver.current === answer) {
              resolver.current = undefined;
              setPending(undefined);
            }
            reject(stale());
          };
          const answer = (value: number | null) => {
            signal.removeEventListener("abort", onAbort);
            resolve(value);
          };
          signal.addEventListener("abort", onAbort, { once: true });
          resolver.current = answer;
          setPending(request);
        });
      },
    });
    return { acquisition, binding };
    // A new service for each document; the session key names it.
  }, [sessionKey, store, clients]);

  useEffect(
    () => () => {
      bound.binding.live = false;
      const answer = resolver.current;
      resolver.current = undefined;
      setPending(undefined);
      answer?.(null);
    },
    [bound],
  );

  const complete = useCallback((value: number | null) => {
    const answer = resolver.current;
    resolver.current = undefined;
    setPending(undefined);
    answer?.(value);
  }, []);

  return { acquisition: bound.acquisition, pending, complete };
}

/** Missing pairs of the document, then the extra pairs without an entry; one per directional key. */
export function pairsToAcquire(document: VoreviDocument, extraPairs: readonly CurrencyPair[] = []): CurrencyPair[] {
  const seen = new Set<string>();
  const extra = extraPairs.filter((pair) => !hasExchangeRate(document.exchangeRates, pair.from, pair.to));
  return [...missingCurrencyPairs(document), ...extra].filter((pair) => {
    const key = currencyPairKey(pair.from, pair.to);
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
}

/** Distinct metals held without a price in `currency`. */
export function metalsToAcquire(document: VoreviDocument, currency: string): Metal[] {
  const prices = document.preciousMetalPrices ?? {};
  return [...new Set((document.preciousMetalAssets ?? []).map((a) => a.metal))].filter((metal) => !Object.hasOwn(prices, metalPriceKey(metal, currency)));
}

export interface AutomaticAcquisitionState {
  /** Unordered keys of the pairs still to acquire (not failed). */
  readonly pendingPairKeys: ReadonlySet<string>;
  /** Unordered keys whose acquisition failed for the current list of pairs. */
  readonly failedPairKeys: ReadonlySet<string>;
}

/**
 * The two loops: missing exchange rates one after the other (a cancelled
 * prompt stores a rate of 0; a failed pair is skipped, not retried until the
 * list changes, and never blocks the pairs after it), and missing metal
 * prices in the primary currency.
 */
export function useAutomaticAcquisition(
  store: DocumentStore,
  document: VoreviDocument,
  open: boolean,
  canRefresh: boolean,
  acquisition: ReferenceAcquisition,
  documentSessionId: string | undefined,
  now: () => Date = () => new Date(),
  extraPairs: readonly CurrencyPair[] = [],
): AutomaticAcquisitionState {
  const pairs = open ? pairsToAcquire(document, extraPairs) : [];
  const listKey = pairs.map((p) => currencyPairKey(p.from, p.to)).join(",");
  const [failed, setFailed] = useState<{ readonly session: string | undefined; readonly listKey: string; readonly keys: ReadonlySet<string> }>({
    session: documentSessionId,
    listKey,
    keys: new Set(),
  });
  const failedKeys = failed.session === documentSessionId && failed.listKey === listKey ? failed.keys : new Set<string>();
  const candidate = pairs.find((pair) => !failedKeys.has(unorderedPairKey(pair)));
  const candidateKey = candidate ? currencyPairKey(candidate.from, candidate.to) : "";

  useEffect(() => {
    if (!open || candidate === undefined) return undefined;
    const controller = new AbortController();
    const { from, to } = candidate;
    const key = candidateKey;
    const unordered = unorderedPairKey(candidate);
    acquisition.acquire({ kind: "exchangeRate", from, to }, controller.signal).then(
      (result) => {
        if (controller.signal.aborted) return;
        if (result === null) {
          store.updateDocument(
            (latest) => ({ ...latest, exchangeRates: { ...(latest.exchangeRates ?? {}), [key]: { from, to, rate: 0, updatedAt: now().toISOString() } } }),
            { undoable: false },
          );
        }
      },
      () => {
        if (controller.signal.aborted) return;
        setFailed((current) => {
          const same = current.session === documentSessionId && current.listKey === listKey;
          const keys = new Set(same ? current.keys : []);
          keys.add(unordered);
          return { session: documentSessionId, listKey, keys };
        });
      },
    );
    return () => controller.abort();
    // The loop's inputs: the candidate, the list, the service, the open state and the session.
  }, [open, candidateKey, listKey, acquisition, documentSessionId]);

  const currency = document.primaryCurrency.trim().toUpperCase();
  const metals = open && canRefresh ? metalsToAcquire(document, currency) : [];
  const metalsKey = metals.join(",");
  useEffect(() => {
    if (metals.length === 0) return undefined;
    const controller = new AbortController();
    void (async () => {
      for (const metal of metals) {
        let value: number | undefined;
        try {
          value = (await acquisition.acquire({ kind: "metalPrice", metal, currency }, controller.signal))?.value;
        } catch {
          return;
        }
        if (controller.signal.aborted) return;
        const key = metalPriceKey(metal, currency);
        if (!Object.hasOwn(store.latestDocument().preciousMetalPrices ?? {}, key)) {
          store.updateDocument(
            (latest) => ({
              ...latest,
              preciousMetalPrices: {
                ...(latest.preciousMetalPrices ?? {}),
                [key]: { metal, currency, pricePerGram: value ?? 0, updatedAt: now().toISOString() },
              },
            }),
            { undoable: false },
          );
        }
      }
    })();
    return () => controller.abort();
  }, [metalsKey, currency, acquisition]);

  return {
    pendingPairKeys: new Set(pairs.map(unorderedPairKey).filter((k) => !failedKeys.has(k))),
    failedPairKeys: failedKeys,
  };
}
