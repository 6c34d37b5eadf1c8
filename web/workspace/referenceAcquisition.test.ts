// The reference acquisition: portfolio first, then the service, then the
// prompt; one request at a time; cancellation and invalid requests.
import { describe, expect, it, vi } from "vitest";
import type { VoreviDocument } from "../document/types";
import { createReferenceAcquisition, fromPortfolio, type ReferenceAcquisitionOptions } from "./referenceAcquisition";
import { pairsToAcquire, unorderedPairKey } from "./useReferenceAcquisition";
import { eurDocument } from "./testSupport";

const stamp = "2026-03-10T12:00:00.000Z";
const rate = (from: string, to: string, value: number) => ({ from, to, rate: value, updatedAt: stamp });

function service(document: VoreviDocument, overrides: Partial<ReferenceAcquisitionOptions> = {}) {
  const saved: unknown[] = [];
  const options: ReferenceAcquisitionOptions = {
    getDocument: () => document,
    ostrelEnabled: () => true,
    fetchRate: async () => 1.1,
    fetchMetal: async () => 60,
    save: (a) => saved.push(a),
    manual: async () => null,
    now: () => stamp,
    ...overrides,
  };
  return { acquisition: createReferenceAcquisition(options), saved };
}
const live = () => new AbortController().signal;

describe("reference acquisition", () => {
  it("answers a reverse rate from the portfolio without saving", async () => {
    const doc = eurDocument([], { exchangeRates: { EUR_USD: rate("EUR", "USD", 1.25) } });
    const { acquisition, saved } = service(doc);
    const result = await acquisition.acquire({ kind: "exchangeRate", from: "usd", to: " eur" }, live());
    expect(result).toMatchObject({ value: 0.8, source: "portfolio", retrievedAt: null, exchangeRate: rate("EUR", "USD", 1.25) });
    expect(saved).toEqual([]);
  });

  it("converts a metal price held in another currency, preferring the requested currency", () => {
    const gold = (currency: string, pricePerGram: number) => ({ metal: "gold" as const, currency, pricePerGram, updatedAt: stamp });
    const doc = eurDocument([], { exchangeRates: { USD_EUR: rate("USD", "EUR", 0.9) }, preciousMetalPrices: { GOLD_USD: gold("USD", 100) } });
    expect(fromPortfolio(doc, { kind: "metalPrice", metal: "gold", currency: "EUR" })?.value).toBeCloseTo(90);
    const both = { ...doc, preciousMetalPrices: { ...doc.preciousMetalPrices, GOLD_EUR: gold("EUR", 95) } };
    expect(fromPortfolio(both, { kind: "metalPrice", metal: "gold", currency: "EUR" })).toMatchObject({ value: 95, metalPrice: gold("EUR", 95) });
  });

  it("goes to the prompt when the service is not allowed or fails; a manual 0 rate is saved", async () => {
    const manual = vi.fn(async () => 0);
    const { acquisition, saved } = service(eurDocument(), { ostrelEnabled: () => false, manual });
    const result = await acquisition.acquire({ kind: "exchangeRate", from: "USD", to: "EUR" }, live());
    expect(result).toMatchObject({ value: 0, source: "manual", exchangeRate: rate("USD", "EUR", 0) });
    expect(saved).toHaveLength(1);
    const failing = service(eurDocument(), { fetchMetal: async () => Promise.reject("OSTREL_SERVICE_UNAVAILABLE"), manual: async () => 0 });
    expect(await failing.acquisition.acquire({ kind: "metalPrice", metal: "gold", currency: "EUR" }, live())).toBeNull();
  });

  it("runs requests one after the other; cancelling a waiting one rejects it at once", async () => {
    let release!: (v: number) => void;
    const order: string[] = [];
    const { acquisition } = service(eurDocument(), {
      fetchRate: (from) => {
        order.push(from);
        return from === "USD" ? new Promise<number>((r) => (release = r)) : Promise.resolve(1.5);
      },
    });
    const first = acquisition.acquire({ kind: "exchangeRate", from: "USD", to: "EUR" }, live());
    const controller = new AbortController();
    const second = acquisition.acquire({ kind: "exchangeRate", from: "GBP", to: "EUR" }, controller.signal);
    const third = acquisition.acquire({ kind: "exchangeRate", from: "CHF", to: "EUR" }, live());
    controller.abort();
    await expect(second).rejects.toThrow("AI_GENERATION_CANCELLED");
    await Promise.resolve();
    expect(order).toEqual(["USD"]);
    release(1.08);
    expect((await first)?.value).toBe(1.08);
    expect((await third)?.value).toBe(1.5);
    expect(order).toEqual(["USD", "CHF"]);
  });

  it.each([
    [{ kind: "exchangeRate", from: "eu", to: "USD" }],
    [{ kind: "metalPrice", metal: "copper", currency: "EUR" }],
  ])("refuses %j", async (request) => {
    const { acquisition } = service(eurDocument());
    await expect(acquisition.acquire(request as never, live())).rejects.toThrow("IMPORT_REFERENCE_INVALID");
  });

  it("lists missing pairs by the unordered key the checks use", () => {
    expect(unorderedPairKey({ from: "usd", to: "EUR" })).toBe("EUR_USD");
    const doc = eurDocument([], {
      securitiesAssets: [{ id: "s", currency: "USD" } as never],
      exchangeRates: {},
    });
    expect(pairsToAcquire(doc).map((p) => `${p.from}_${p.to}`)).toEqual(["USD_EUR"]);
  });

  it("adds the pairs pages reported after the document's own, without those it can already convert", () => {
    const doc = eurDocument([], {
      securitiesAssets: [{ id: "s", currency: "USD" } as never],
      exchangeRates: { GBP_EUR: { from: "GBP", to: "EUR", rate: 1.2, updatedAt: "2026-01-01T00:00:00Z" } },
    });
    const reported = [
      { from: "EUR", to: "GBP" },
      { from: "CHF", to: "EUR" },
      { from: "USD", to: "EUR" },
    ];
    expect(pairsToAcquire(doc, reported).map((p) => `${p.from}_${p.to}`)).toEqual(["USD_EUR", "CHF_EUR"]);
  });
});
