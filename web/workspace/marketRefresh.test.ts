// The market-value refresh with market-data clients doubled: steps, progress,
// failures, cancellation and the merge into a document edited meanwhile.
import { afterEach, describe, expect, it, vi } from "vitest";
import { createCryptoAsset, createPreciousMetalAsset, createScpiAsset, createSecuritiesAsset } from "../document/factories";
import type { VoreviDocument } from "../document/types";
import {
  collectRefreshSteps,
  formatRemainingTime,
  mergeRefreshedValues,
  runMarketRefresh,
  stepCount,
  withRequestTimeout,
  type RefreshClients,
  type RefreshProgress,
} from "./marketRefresh";
import { refreshPercent } from "./RefreshProgressDialog";
import { eurDocument, openClean, testStore } from "./testSupport";

afterEach(() => vi.useRealTimers());

const security = (id: string, symbol: string, extra = {}) => ({ ...createSecuritiesAsset(), id, name: id, symbol, currency: "EUR", quantity: 1, ...extra });

function portfolio(overrides: Partial<VoreviDocument> = {}): VoreviDocument {
  return eurDocument([], {
    createdAt: "2026-01-01T00:00:00.000Z",
    securitiesAssets: [security("s1", "air.pa"), security("s2", "MC.PA"), security("blank", "  ")],
    cryptoAssets: [{ ...createCryptoAsset(), id: "c1", name: "Bitcoin", code: "bitcoin", currency: "EUR" }],
    preciousMetalAssets: [
      { ...createPreciousMetalAsset(), id: "m1", metal: "gold" },
      { ...createPreciousMetalAsset(), id: "m2", metal: "gold" },
    ],
    scpiAssets: [{ ...createScpiAsset(), id: "p1", name: "Pierre", code: "P1", resaleValuePerShare: 200, distributionRate: 4 }],
    exchangeRates: { USD_EUR: { from: "USD", to: "EUR", rate: 0.9, updatedAt: "2026-01-01T00:00:00.000Z" } },
    ...overrides,
  });
}

function clients(overrides: Partial<RefreshClients> = {}): RefreshClients {
  return {
    getExchangeRate: async () => 0.95,
    fetchMarketPrice: async (symbol) => (symbol === "AIR.PA" ? { value: 170, currency: "EUR" } : { value: 700, currency: "EUR" }),
    fetchDividendYield: async () => ({ dividendYield: 3 }),
    getCryptocurrencyPrice: async () => 90000,
    getMetalPricePerGram: async () => 98.5,
    prepareScpiCatalog: async () => undefined,
    getScpi: async () => ({ id: "P1", name: "Pierre", managementCompany: "G", currency: "EUR", sharePrice: 210, withdrawalPrice: 0, distributionRate: null }),
    ...overrides,
  };
}

let clock = 0;
const startedAt = Date.now() + 60_000;
const now = () => new Date(startedAt + clock * 1000);
const options = (c: RefreshClients, signal = new AbortController().signal, onProgress: (p: RefreshProgress) => void = () => undefined) => ({
  clients: c,
  signal,
  now,
  metalLabel: (m: string) => m,
  onProgress,
});

describe("refresh steps", () => {
  it("one per pair, listed security, crypto, distinct metal and SCPI", () => {
    const steps = collectRefreshSteps(portfolio());
    expect(steps.pairs.map((p) => `${p.from}_${p.to}`)).toEqual(["USD_EUR"]);
    expect(steps.securities.map((a) => a.id)).toEqual(["s1", "s2"]);
    expect(steps.metals).toEqual(["gold"]);
    expect(stepCount(steps)).toBe(6);
    expect(stepCount(collectRefreshSteps(eurDocument()))).toBe(0);
  });

  it("4 of 10 steps after 8 s leave an estimate of 12 s, shown as 00:12 and 40%", async () => {
    const many = portfolio({ securitiesAssets: Array.from({ length: 6 }, (_, i) => security(`s${i}`, `S${i}`)) });
    expect(stepCount(collectRefreshSteps(many))).toBe(10);
    const seen: RefreshProgress[] = [];
    clock = 0;
    const slow = clients({
      fetchDividendYield: async () => {
        clock += 2;
        return { dividendYield: 0 };
      },
      getExchangeRate: async () => {
        clock += 2;
        return 1;
      },
    });
    await runMarketRefresh(many, options(slow, undefined, (p) => seen.push(p)));
    const fourth = seen[3];
    expect(fourth).toMatchObject({ completed: 4, total: 10, estimatedRemainingSeconds: 12 });
    expect(formatRemainingTime(fourth.estimatedRemainingSeconds ?? -1, "en")).toBe("00:12");
    expect(refreshPercent(fourth)).toBe(40);
    expect(seen[0].label).toBe("USD / EUR");
  });

  it.each([
    [0, "00:00"],
    [-4, "00:00"],
    [59.6, "01:00"],
    [3725, "62:05"],
  ])("remaining %s s reads %s", (seconds, text) => {
    expect(formatRemainingTime(seconds, "fr")).toBe(text);
  });
});

describe("runMarketRefresh", () => {
  it("fills the copy from positive answers only and marks failures partial", async () => {
    const doc = portfolio({ exchangeRates: {}, securitiesAssets: [security("s1", "AIR.PA"), security("s2", "X", { currentValue: 5 })] });
    const failing = clients({
      fetchMarketPrice: async (symbol) => (symbol === "AIR.PA" ? { value: 170, currency: "EUR" } : { value: 0 }),
      fetchDividendYield: async (symbol) => {
        if (symbol === "X") throw "OSTREL_SERVICE_UNAVAILABLE";
        return { dividendYield: 2.5 };
      },
      getCryptocurrencyPrice: async () => {
        throw "OSTREL_RATE_LIMITED";
      },
    });
    const { refreshed, partial, cancelled } = await runMarketRefresh(doc, options(failing));
    expect([partial, cancelled]).toEqual([true, false]);
    expect(refreshed.securitiesAssets[0]).toMatchObject({ currentValue: 170, currency: "EUR", yieldRate: 2.5 });
    expect(refreshed.securitiesAssets[1]).toBe(doc.securitiesAssets[1]);
    expect(refreshed.cryptoAssets[0]).toBe(doc.cryptoAssets[0]);
    expect(refreshed.preciousMetalPrices.GOLD_EUR).toMatchObject({ metal: "gold", currency: "EUR", pricePerGram: 98.5 });
    // A withdrawal price of 0 from the service leaves the stored resale value.
    expect(refreshed.scpiAssets[0].resaleValuePerShare).toBe(200);
    expect(refreshed.scpiAssets[0].distributionRate).toBe(4);
  });

  it("stores a zero rate for a failed pair it does not hold, and keeps one it holds", async () => {
    const doc = portfolio({
      exchangeRates: { EUR_USD: { from: "EUR", to: "USD", rate: 1.1, updatedAt: "2026-01-01T00:00:00.000Z" } },
      securitiesAssets: [security("s1", "A", { currency: "CHF" })],
      cryptoAssets: [],
      preciousMetalAssets: [],
      scpiAssets: [],
    });
    const down = clients({
      getExchangeRate: async () => {
        throw "OSTREL_SERVICE_UNAVAILABLE";
      },
    });
    const { refreshed, partial } = await runMarketRefresh(doc, options(down));
    expect(partial).toBe(true);
    expect(refreshed.exchangeRates.EUR_USD.rate).toBe(1.1);
    expect(refreshed.exchangeRates.CHF_EUR).toMatchObject({ from: "CHF", to: "EUR", rate: 0 });
  });

  it("a request that hangs counts as failed after 15 s and the refresh goes on", async () => {
    vi.useFakeTimers();
    const doc = portfolio({ securitiesAssets: [], cryptoAssets: [], preciousMetalAssets: [] });
    const hanging = clients({ getExchangeRate: () => new Promise<number>(() => undefined) });
    const run = runMarketRefresh(doc, options(hanging));
    await vi.advanceTimersByTimeAsync(14_999);
    await vi.advanceTimersByTimeAsync(1);
    const outcome = await run;
    expect(outcome.partial).toBe(true);
    expect(outcome.refreshed.exchangeRates.USD_EUR.rate).toBe(0.9);
    expect(outcome.refreshed.scpiAssets[0].resaleValuePerShare).toBe(200);
  });

  it.each([
    ["a security price", { fetchMarketPrice: () => new Promise<never>(() => undefined) }],
    ["a dividend yield", { fetchDividendYield: () => new Promise<never>(() => undefined) }],
    ["a crypto price", { getCryptocurrencyPrice: () => new Promise<never>(() => undefined) }],
    ["a metal price", { getMetalPricePerGram: () => new Promise<never>(() => undefined) }],
  ] as const)("%s that never answers fails after 15 s and the refresh is partial", async (_name, hanging) => {
    vi.useFakeTimers();
    const run = runMarketRefresh(portfolio(), options(clients(hanging as Partial<RefreshClients>)));
    let settled = false;
    void run.then(() => (settled = true));
    await vi.advanceTimersByTimeAsync(14_999);
    expect(settled).toBe(false);
    // Each hanging request (one per listed security) gives up after its own 15 s.
    await vi.advanceTimersByTimeAsync(60_000);
    expect(settled).toBe(true);
    const outcome = await run;
    expect([outcome.partial, outcome.cancelled]).toEqual([true, false]);
  });

  it("a cancellation while a security price hangs ends the run at once", async () => {
    const controller = new AbortController();
    const run = runMarketRefresh(portfolio(), options(clients({ fetchMarketPrice: () => new Promise<never>(() => undefined) }), controller.signal));
    await new Promise((resolve) => setTimeout(resolve, 0));
    controller.abort();
    const outcome = await Promise.race([run, new Promise<"late">((resolve) => setTimeout(() => resolve("late"), 100))]);
    expect(outcome).not.toBe("late");
    expect((outcome as { cancelled: boolean }).cancelled).toBe(true);
  });

  it.each([
    ["converts the purchase price at the document's rate", { EUR_USD: { from: "EUR", to: "USD", rate: 1.25, updatedAt: "2026-01-01T00:00:00.000Z" } }, { currency: "USD", currentValue: 120, purchasePrice: 100, netDividendsReceived: 12.5 }],
    ["uses the reverse rate", { USD_EUR: { from: "USD", to: "EUR", rate: 0.8, updatedAt: "2026-01-01T00:00:00.000Z" } }, { currency: "USD", currentValue: 120, purchasePrice: 100, netDividendsReceived: 12.5 }],
    ["keeps the security as it was without a rate", {}, { currency: "EUR", currentValue: 90, purchasePrice: 80, netDividendsReceived: 10 }],
  ])("a quote in another currency %s", async (_name, exchangeRates, expected) => {
    const doc = portfolio({
      exchangeRates,
      securitiesAssets: [security("s1", "AAPL", { currentValue: 90, purchasePrice: 80, netDividendsReceived: 10 })],
      cryptoAssets: [],
      preciousMetalAssets: [],
      scpiAssets: [],
    });
    const quoted = clients({ getExchangeRate: async () => Promise.reject("OSTREL_SERVICE_UNAVAILABLE"), fetchMarketPrice: async () => ({ value: 120, currency: "USD" }) });
    const { refreshed } = await runMarketRefresh(doc, options(quoted));
    expect(refreshed.securitiesAssets[0]).toMatchObject(expected);
  });

  it("a cancellation during a request ends the run", async () => {
    const controller = new AbortController();
    const c = clients({
      fetchMarketPrice: async () => {
        controller.abort();
        return { value: 1 };
      },
    });
    const outcome = await runMarketRefresh(portfolio(), options(c, controller.signal));
    expect(outcome.cancelled).toBe(true);
  });
});

describe("mergeRefreshedValues", () => {
  it("keeps the user's edits made meanwhile and one undo reverts the whole merge", async () => {
    const store = testStore();
    const base = portfolio();
    openClean(store, base);
    const { refreshed } = await runMarketRefresh(base, options(clients()));
    // Meanwhile: the quantity of s1 changes and the USD_EUR rate is deleted.
    store.updateDocument((d) => ({
      ...d,
      securitiesAssets: d.securitiesAssets.map((a) => (a.id === "s1" ? { ...a, quantity: 7 } : a)),
      exchangeRates: {},
    }));
    const edited = store.latestDocument();
    store.updateDocument((latest) => mergeRefreshedValues(base, refreshed, latest));
    const merged = store.latestDocument();
    expect(merged.securitiesAssets.find((a) => a.id === "s1")).toMatchObject({ quantity: 7, currentValue: base.securitiesAssets[0].currentValue });
    expect(merged.securitiesAssets.find((a) => a.id === "s2")).toMatchObject({ currentValue: 700, yieldRate: 3 });
    expect(merged.exchangeRates.USD_EUR).toBeUndefined();
    expect(merged.cryptoAssets[0].currentValue).toBe(90000);
    expect(merged.preciousMetalPrices.GOLD_EUR.pricePerGram).toBe(98.5);
    store.undo();
    expect(store.latestDocument()).toEqual(edited);
  });

  it("changes nothing in another document or after a change of primary currency", async () => {
    const base = portfolio();
    const { refreshed } = await runMarketRefresh(base, options(clients()));
    const other = { ...base, createdAt: "2027-01-01T00:00:00.000Z" };
    expect(mergeRefreshedValues(base, refreshed, other)).toBe(other);
    const chf = { ...base, primaryCurrency: "CHF" };
    expect(mergeRefreshedValues(base, refreshed, chf)).toBe(chf);
  });

  it("never lays an older value over a newer one", () => {
    const base = portfolio();
    const current = { ...base, preciousMetalPrices: {} };
    const refreshed = {
      ...base,
      preciousMetalPrices: { GOLD_EUR: { metal: "gold" as const, currency: "EUR", pricePerGram: 1, updatedAt: "not a date" } },
    };
    expect(mergeRefreshedValues(base, refreshed, current).preciousMetalPrices.GOLD_EUR.pricePerGram).toBe(1);
  });
});

describe("withRequestTimeout", () => {
  it("rejects with a TimeoutError when the time passes, and with the caller's reason when it aborts", async () => {
    vi.useFakeTimers();
    const never = () => new Promise<number>(() => undefined);
    const timed = withRequestTimeout(never, undefined, 1000).catch((e) => e);
    await vi.advanceTimersByTimeAsync(1000);
    expect(await timed).toMatchObject({ name: "TimeoutError", message: "Request timed out" });
    const caller = new AbortController();
    const cancelled = withRequestTimeout(never, caller.signal).catch((e) => e);
    caller.abort();
    expect((await cancelled).name).toBe("AbortError");
    expect(vi.getTimerCount()).toBe(0);
    expect(await withRequestTimeout(async (signal) => (signal.aborted ? 0 : 5))).toBe(5);
  });
});
