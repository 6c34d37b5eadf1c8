// Runs the market-value refresh on the open document: progress for the
// dialog, one refresh at a time, cancellation, and one undoable merge at the
// end. The outcome goes to the status line.

import { useCallback, useRef, useState } from "react";
import type { VoreviDocument } from "../document/types";
import type { Locale } from "../i18n/locales";
import { preciousMetalLabels } from "../i18n/labels";
import { uiText } from "../dialogs/texts";
import {
  fetchDividendYield,
  fetchMarketPrice,
  getCryptocurrencyPrice,
  getExchangeRate,
  getMetalPricePerGram,
  getScpi,
  prepareScpiCatalog,
} from "../market";
import type { DocumentStore } from "./documentStore";
import {
  collectRefreshSteps,
  idleRefreshProgress,
  mergeRefreshedValues,
  runMarketRefresh,
  stepCount,
  type RefreshClients,
  type RefreshProgress,
} from "./marketRefresh";

export const marketClients: RefreshClients = {
  getExchangeRate,
  fetchMarketPrice,
  fetchDividendYield,
  getCryptocurrencyPrice,
  getMetalPricePerGram,
  prepareScpiCatalog,
  getScpi,
};

export interface MarketRefresh {
  readonly progress: RefreshProgress;
  readonly refresh: () => Promise<void>;
  readonly cancel: () => void;
}

export function useMarketRefresh(
  store: DocumentStore,
  locale: Locale,
  clients: RefreshClients = marketClients,
  now: () => Date = () => new Date(),
): MarketRefresh {
  const [progress, setProgress] = useState<RefreshProgress>(idleRefreshProgress);
  const running = useRef<AbortController | undefined>(undefined);

  const refresh = useCallback(async () => {
    if (running.current) return;
    const base: VoreviDocument = store.latestDocument();
    const steps = collectRefreshSteps(base);
    const total = stepCount(steps);
    if (total === 0) {
      store.reportNotice("assets.refreshDone");
      return;
    }
    const controller = new AbortController();
    running.current = controller;
    store.update({ refreshRunning: true });
    setProgress({ isRunning: true, completed: 0, total, label: uiText(locale, "assets.refreshStarting") });
    let last: RefreshProgress = { isRunning: true, completed: 0, total, label: "" };
    try {
      const outcome = await runMarketRefresh(base, {
        clients,
        signal: controller.signal,
        now,
        metalLabel: (metal) => preciousMetalLabels[locale]?.[metal] ?? metal,
        onProgress: (p) => {
          if (running.current !== controller) return;
          last = p;
          setProgress(p);
        },
      });
      if (running.current !== controller) return;
      if (outcome.cancelled) {
        store.reportNotice("assets.refreshCancelled");
        return;
      }
      store.updateDocument((latest) => mergeRefreshedValues(base, outcome.refreshed, latest));
      store.reportNotice(outcome.partial ? "assets.refreshPartial" : "assets.refreshDone");
    } catch (error) {
      store.reportError(error);
    } finally {
      if (running.current === controller) running.current = undefined;
      store.update({ refreshRunning: false });
      setProgress({ ...last, isRunning: false, label: "", estimatedRemainingSeconds: undefined });
    }
  }, [store, locale, clients, now]);

  const cancel = useCallback(() => running.current?.abort(), []);
  return { progress, refresh, cancel };
}
