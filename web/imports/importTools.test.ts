import { describe, expect, it } from "vitest";
import type { ImportReferenceData } from "./importContract";
import {
  createImportToolExecutor,
  executeArithmeticTool,
  executeConvertCurrency,
  executePreciousMetalPrice,
  importCalculationTools,
} from "./importTools";

const data = (rates: [string, string, number | null][], metals: [string, string, number][] = []): ImportReferenceData => ({
  source: "portfolio",
  exchangeRates: rates.map(([from, to, rate]) => ({ from, to, rate, updatedAt: "2026-01-02T10:00:00.000Z", status: rate === null ? "unavailable" : "available" })),
  preciousMetalPrices: metals.map(([metal, currency, pricePerGram]) => ({ metal, currency, unit: "g", pricePerGram, updatedAt: null, status: "available" })),
});

describe("the calculation tools", () => {
  it("are offered in order", () => {
    expect(importCalculationTools.map((tool) => tool.function.name)).toEqual(["add", "subtract", "multiply", "divide", "convert_currency", "get_precious_metal_price"]);
  });

  it.each([
    ["divide", '{"left":2487,"right":100}', '{"operation":"divide","left":2487,"right":100,"value":24.87}'],
    ["divide", '{"left":1,"right":0}', '{"error":{"code":"DIVISION_BY_ZERO"}}'],
    ["add", '{"left":"1","right":2}', '{"error":{"code":"INVALID_ARGUMENT"}}'],
    ["add", '{"left":1,"left":1,"right":2}', '{"error":{"code":"INVALID_ARGUMENT"}}'],
    ["multiply", '{"left":1e308,"right":10}', '{"error":{"code":"NON_FINITE_RESULT"}}'],
    ["power", '{"left":1,"right":2}', '{"error":{"code":"UNKNOWN_TOOL"}}'],
  ])("%s %s", (name, args, answer) => {
    expect(executeArithmeticTool(name, args)).toBe(answer);
  });

  it("converts at the stored rates: identity, reverse, and never an unavailable rate", () => {
    const rates = data([["EUR", "USD", 1.08], ["GBP", "EUR", null]]);
    expect(JSON.parse(executeConvertCurrency('{"amount":5,"fromCurrency":"eur","toCurrency":"EUR"}', rates))).toMatchObject({ direction: "identity", appliedRate: 1, reference: null });
    expect(JSON.parse(executeConvertCurrency('{"amount":212.4,"fromCurrency":"USD","toCurrency":"EUR"}', rates))).toEqual({
      amount: 212.4,
      value: 196.66666666666666,
      fromCurrency: "USD",
      toCurrency: "EUR",
      appliedRate: 1 / 1.08,
      direction: "reverse",
      reference: { source: "portfolio", from: "EUR", to: "USD", rate: 1.08, updatedAt: "2026-01-02T10:00:00.000Z" },
    });
    expect(executeConvertCurrency('{"amount":1,"fromCurrency":"GBP","toCurrency":"EUR"}', rates)).toBe('{"error":{"code":"EXCHANGE_RATE_UNAVAILABLE"}}');
    expect(JSON.parse(executeConvertCurrency('{"amount":90,"fromCurrency":"EUR","toCurrency":"USD"}', data([["USD", "EUR", 0.9]])))).toMatchObject({ value: 100, direction: "reverse" });
  });

  it("prices gold in EUR from a USD quote with the full conversion, and not at all without a rate", () => {
    const answer = JSON.parse(executePreciousMetalPrice('{"metal":"gold","currency":"eur"}', data([["USD", "EUR", 0.9]], [["gold", "USD", 100]])));
    expect(answer).toMatchObject({ value: 90, currency: "EUR", unit: "g", reference: { currency: "USD", pricePerGram: 100 }, conversion: { direction: "direct", appliedRate: 0.9 } });
    expect(executePreciousMetalPrice('{"metal":"gold","currency":"EUR"}', data([], [["gold", "USD", 100]]))).toBe('{"error":{"code":"EXCHANGE_RATE_UNAVAILABLE"}}');
  });

  it("asks the service once per missing pair and cites its answer", async () => {
    let asked = 0;
    const service = {
      exchangeRate: async () => {
        asked += 1;
        return 0.5;
      },
      metalPricePerGram: async () => {
        throw new Error("OSTREL_RATE_LIMITED: slow down");
      },
    };
    const run = createImportToolExecutor(data([]), undefined, service, () => "2026-02-01T00:00:00.000Z");
    const first = JSON.parse(await run("convert_currency", '{"amount":10,"fromCurrency":"CHF","toCurrency":"EUR"}'));
    await run("convert_currency", '{"amount":20,"fromCurrency":"CHF","toCurrency":"EUR"}');
    expect(asked).toBe(1);
    expect(first).toMatchObject({ value: 5, reference: { source: "nestkeep-ostrel", updatedAt: null, retrievedAt: "2026-02-01T00:00:00.000Z" } });
    expect(await run("get_precious_metal_price", '{"metal":"silver","currency":"EUR"}')).toBe('{"error":{"code":"OSTREL_RATE_LIMITED"}}');
  });

  it("cites a rate the user entered during the import as manual, from the portfolio", async () => {
    let stored: ImportReferenceData = data([]);
    const document = () => ({ exchangeRates: Object.fromEntries(stored.exchangeRates.map((r) => [`${r.from}_${r.to}`, { ...r }])), preciousMetalPrices: {} }) as never;
    let prompts = 0;
    const acquisition = {
      document,
      acquire: async () => {
        prompts += 1;
        stored = data([["USD", "EUR", 0.92]]);
        const record = { from: "USD", to: "EUR", rate: 0.92, updatedAt: "2026-01-02T10:00:00.000Z" };
        return { request: { kind: "exchangeRate" as const, from: "USD", to: "EUR" }, value: 0.92, source: "manual" as const, retrievedAt: null, exchangeRate: record };
      },
    };
    const run = createImportToolExecutor(data([]), undefined, undefined, undefined, acquisition);
    const answer = JSON.parse(await run("convert_currency", '{"amount":100,"fromCurrency":"USD","toCurrency":"EUR"}'));
    await run("convert_currency", '{"amount":1,"fromCurrency":"USD","toCurrency":"EUR"}');
    expect(prompts).toBe(1);
    expect(answer.reference).toMatchObject({ source: "portfolio", obtainedVia: "manual", rate: 0.92 });
  });
});
