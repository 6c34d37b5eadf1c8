import { describe, expect, it } from "vitest";
import type { PreciousMetalPrice } from "../document";
import { computeConcentrationAnalysis, concentrationAxisScore, grossAssetItems } from "./concentration";
import { depositary, document, metal, rates, realEstate, savings, security, support } from "./testFixtures";

describe("computeConcentrationAnalysis", () => {
  it("finds a single asset fully concentrated on every axis", () => {
    const doc = document({
      depositaries: [depositary("d1", { countryCode: "FR" })],
      supports: [support("s1", { depositaryId: "d1" })],
      savingsAccountAssets: [savings("a", 1000, { supportId: "s1" })],
    });
    const analysis = computeConcentrationAnalysis(doc);
    expect(analysis).toMatchObject({ totalGrossAssetValue: 1000, score: 0, level: "very_concentrated", isEmpty: false });
    expect(analysis.concentrations).toEqual({
      asset: { key: "a", name: "Savings a", value: 1000, percent: 100, risk: "critical" },
      support: { key: "s1", name: "Support s1", value: 1000, percent: 100, risk: "critical" },
      depositary: { key: "d1", name: "Bank d1", value: 1000, percent: 100, risk: "critical" },
      country: { key: "FR", name: "FR", value: 1000, percent: 100, risk: "critical" },
      currency: { key: "EUR", name: "EUR", value: 1000, percent: 100, risk: "critical" },
    });
    expect(analysis.counts).toEqual({ asset: 1, support: 1, depositary: 1, country: 1, currency: 1 });
  });

  it("is empty with a score of 0 when every asset is worth 0", () => {
    const analysis = computeConcentrationAnalysis(document({ savingsAccountAssets: [savings("a", 0)] }));
    expect(analysis).toMatchObject({ isEmpty: true, score: 0, level: "very_concentrated", totalGrossAssetValue: 0 });
    expect(analysis.concentrations.asset).toEqual({ key: "__unassigned__", name: "", value: 0, percent: 0, risk: "low" });
  });

  it("scores five equal assets spread over five supports, depositaries, countries and currencies at 80", () => {
    const codes = ["EUR", "USD", "GBP", "CHF", "JPY"];
    const countries = ["FR", "US", "GB", "CH", "JP"];
    const doc = document({
      exchangeRates: rates({ USD_EUR: 1, GBP_EUR: 1, CHF_EUR: 1, JPY_EUR: 1 }),
      depositaries: countries.map((code, index) => depositary(`d${index}`, { countryCode: code })),
      supports: countries.map((_, index) => support(`s${index}`, { depositaryId: `d${index}` })),
      savingsAccountAssets: codes.map((currency, index) => savings(`a${index}`, 100, { supportId: `s${index}`, currency })),
    });
    const analysis = computeConcentrationAnalysis(doc);
    for (const bucket of Object.values(analysis.concentrations)) expect(bucket).toMatchObject({ percent: 20, risk: "low" });
    expect(concentrationAxisScore(20)).toBe(80);
    expect(analysis).toMatchObject({ score: 80, level: "very_good" });
  });

  it("breaks ties by the smaller key and groups assets without a support as unassigned", () => {
    const doc = document({
      realEstateAssets: [realEstate("r", 500, { countryCode: "ES", supportId: "missing" })],
      savingsAccountAssets: [savings("b", 500), savings("c", 250)],
    });
    const analysis = computeConcentrationAnalysis(doc);
    expect(analysis.concentrations.asset.key).toBe("b");
    expect(analysis.concentrations.support).toMatchObject({ key: "__unassigned__", name: "", value: 1250, percent: 100 });
    expect(analysis.concentrations.country).toMatchObject({ key: "__unassigned__", value: 750 });
    expect(analysis.counts).toMatchObject({ asset: 3, support: 1, country: 2, currency: 1 });
  });

  it.each([
    [0, 100],
    [10, 90],
    [35, 55],
    [42.5, 42.5],
    [50, 30],
    [75, 15],
    [100, 0],
    [140, 0],
  ])("scores an axis at %d %% with %d", (percent, score) => {
    expect(concentrationAxisScore(percent)).toBeCloseTo(score, 10);
  });
});

describe("grossAssetItems", () => {
  it("values a metal with the price of its own currency, converted, else with the primary-currency price", () => {
    const prices = Object.create(null) as Record<string, PreciousMetalPrice>;
    prices.GOLD_USD = { metal: "gold", currency: "USD", pricePerGram: 100, updatedAt: "" };
    prices.GOLD_EUR = { metal: "gold", currency: "EUR", pricePerGram: 60, updatedAt: "" };
    const doc = document({
      exchangeRates: rates({ USD_EUR: 0.5 }),
      preciousMetalPrices: prices,
      preciousMetalAssets: [
        metal("usd", { metal: "gold", currency: "USD", weight: 1, quantity: 1, purity: 1000 }),
        metal("chf", { metal: "gold", currency: "CHF", weight: 1, quantity: 1, purity: 1000 }),
      ],
      securitiesAssets: [security("s", 1, 10, { name: " ", symbol: "SYM" })],
    });
    expect(grossAssetItems(doc).map((item) => [item.id, item.value, item.name])).toEqual([
      ["s", 10, "SYM"],
      ["usd", 50, "Bar usd"],
      ["chf", 60, "Bar chf"],
    ]);
  });
});
