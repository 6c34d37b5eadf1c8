import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { createVoreviDocument } from "./factories";
import {
  convertAmount,
  currencyPairKey,
  findExchangeRate,
  hasExchangeRate,
  metalPriceKey,
  missingCurrencyPairs,
  normalizeCurrencyCode,
  normalizeCurrencyPair,
  requiredCurrencyPairs,
  roundToCents,
  uniqueMissingPairs,
  valuationCurrencyPairs,
} from "./money";
import { deepFreeze, ratesFrom } from "./testHelpers";
import type { ExchangeRateMap, VoreviDocument } from "./types";

function rates(entries: Record<string, number>): ExchangeRateMap {
  return deepFreeze(ratesFrom(entries));
}

describe("currency codes and pairs", () => {
  it.each([
    ["eur", "EUR"],
    ["EUR", "EUR"],
    ["cHf", "CHF"],
    ["EURO", "USD"],
    ["EU", "USD"],
    ["", "USD"],
    [undefined, "USD"],
    [null, "USD"],
    [978, "USD"],
    [" EUR", "USD"],
    ["E1R", "USD"],
  ])("normalizeCurrencyCode(%j) is %s", (value, expected) => {
    expect(normalizeCurrencyCode(value)).toBe(expected);
  });

  it("trims and upper-cases pairs without testing letters", () => {
    expect(normalizeCurrencyPair(" eur ", "usd")).toEqual({ from: "EUR", to: "USD" });
    expect(normalizeCurrencyPair("x1", "")).toEqual({ from: "X1", to: "" });
    expect(currencyPairKey(" eur", "Usd ")).toBe("EUR_USD");
    expect(metalPriceKey("gold", "eur")).toBe("GOLD_EUR");
  });
});

describe("findExchangeRate and hasExchangeRate", () => {
  const cases: {
    name: string;
    rates: Record<string, number>;
    from: string;
    to: string;
    expected: { rate: number; direction: string } | undefined;
    present: boolean;
  }[] = [
    { name: "identity", rates: {}, from: "usd", to: "USD", expected: { rate: 1, direction: "identity" }, present: true },
    { name: "direct", rates: { EUR_USD: 1.1 }, from: "EUR", to: "USD", expected: { rate: 1.1, direction: "direct" }, present: true },
    { name: "inverse of the reverse", rates: { EUR_USD: 1.25 }, from: "USD", to: "EUR", expected: { rate: 0.8, direction: "reverse" }, present: true },
    { name: "zero direct falls back to reverse", rates: { EUR_USD: 0, USD_EUR: 0.9 }, from: "EUR", to: "USD", expected: { rate: 1 / 0.9, direction: "reverse" }, present: true },
    { name: "zero only: present but unusable", rates: { EUR_USD: 0 }, from: "EUR", to: "USD", expected: undefined, present: true },
    { name: "zero only, other direction", rates: { EUR_USD: 0 }, from: "USD", to: "EUR", expected: undefined, present: true },
    { name: "NaN rate", rates: { EUR_USD: Number.NaN }, from: "EUR", to: "USD", expected: undefined, present: true },
    { name: "negative rate", rates: { EUR_USD: -2 }, from: "EUR", to: "USD", expected: undefined, present: true },
    { name: "absent", rates: { GBP_USD: 1.3 }, from: "EUR", to: "USD", expected: undefined, present: false },
    { name: "keys are case-sensitive as stored", rates: { eur_usd: 1.1 }, from: "EUR", to: "USD", expected: undefined, present: false },
  ];
  it.each(cases)("$name", ({ rates: entries, from, to, expected, present }) => {
    const map = rates(entries);
    expect(findExchangeRate(map, from, to)).toEqual(expected);
    expect(hasExchangeRate(map, from, to)).toBe(present);
  });

  it("never answers from an object prototype", () => {
    const map = deepFreeze(JSON.parse('{"__proto__": {"from":"A","to":"B","rate":2,"updatedAt":""}}')) as ExchangeRateMap;
    expect(findExchangeRate(map, "", "PROTO__")).toBeUndefined();
    expect(findExchangeRate({}, "CONSTRUCTOR", "X")).toBeUndefined();
    expect(hasExchangeRate({}, "__proto", "_")).toBe(false);
    expect(hasExchangeRate({}, "hasOwnProperty", "x")).toBe(false);
  });
});

describe("convertAmount", () => {
  it("is unavailable without a rate, with the normalised pair", () => {
    expect(convertAmount(100, " eur ", "USD", {})).toEqual({
      status: "unavailable",
      value: null,
      rate: null,
      pair: { from: "EUR", to: "USD" },
    });
  });
  it("converts an identity pair at rate 1", () => {
    expect(convertAmount(100, "USD", "usd", {})).toEqual({
      status: "available",
      value: 100,
      rate: 1,
      pair: { from: "USD", to: "USD" },
      direction: "identity",
    });
  });
  it("converts through the inverse of the reverse rate", () => {
    const result = convertAmount(100, "USD", "EUR", rates({ EUR_USD: 1.1 }));
    expect(result.status).toBe("available");
    expect(result.value).toBeCloseTo(90.909090909, 8);
  });
  it("does not inspect the amount", () => {
    expect(convertAmount(Number.POSITIVE_INFINITY, "EUR", "USD", rates({ EUR_USD: 2 })).value).toBe(Number.POSITIVE_INFINITY);
    expect(convertAmount(Number.NaN, "EUR", "EUR", {}).value).toBeNaN();
  });
});

describe("uniqueMissingPairs", () => {
  it("keeps one pair per unordered pair, sorted by direct key", () => {
    const pairs = [
      { from: "USD", to: "EUR" },
      { from: "EUR", to: "USD" },
      { from: "GBP", to: "EUR" },
    ];
    expect(uniqueMissingPairs({}, pairs)).toEqual([
      { from: "GBP", to: "EUR" },
      { from: "USD", to: "EUR" },
    ]);
  });
  it("skips empty, identical and convertible pairs", () => {
    const pairs = [
      { from: "", to: "EUR" },
      { from: "eur", to: "EUR" },
      { from: "CHF", to: "EUR" },
      { from: "JPY", to: "EUR" },
    ];
    expect(uniqueMissingPairs(rates({ EUR_CHF: 0.95 }), pairs)).toEqual([{ from: "JPY", to: "EUR" }]);
  });
  it("lists a pair whose only rate is 0", () => {
    expect(uniqueMissingPairs(rates({ EUR_USD: 0 }), [{ from: "EUR", to: "USD" }])).toEqual([{ from: "EUR", to: "USD" }]);
  });
});

function documentWith(patch: Partial<VoreviDocument>): VoreviDocument {
  return deepFreeze({ ...createVoreviDocument("fr"), ...patch });
}

describe("pairs a document needs", () => {
  it("needs no pair for a precious metal in another currency", () => {
    const document = documentWith({
      preciousMetalAssets: [{ currency: "CHF" } as never],
    });
    expect(requiredCurrencyPairs(document)).toEqual([]);
  });

  it("collects assets, loans, charges, supports, budgets and goals", () => {
    const document = documentWith({
      primaryCurrency: "EUR",
      securitiesAssets: [{ id: "s", currency: "USD", supportId: "" } as never],
      realEstateAssets: [
        { id: "r", currency: "EUR", incomeExpenses: [{ currency: "CHF" }], supportId: "" } as never,
      ],
      personalLoanLiabilities: [{ currency: "GBP" } as never],
      savingsAccountAssets: [
        { id: "acc", currency: "SEK", supportId: "sup" } as never,
        { id: "src", currency: "NOK", supportId: "" } as never,
      ],
      supports: [{ id: "sup", currency: "DKK" } as never],
      budgets: [
        {
          id: "b",
          accountId: "acc",
          minimumBalance: 0,
          entries: [{ currency: "PLN", investmentGoalId: "g1" } as never],
          incomingTransfers: [{ sourceAccountId: "src" } as never, { sourceAccountId: "gone" } as never],
        },
      ],
      investmentGoals: [
        { id: "g1", type: "value", targetCurrency: "JPY" } as never,
        { id: "g2", type: "allocation", targetCurrency: "CAD" } as never,
      ],
    });
    const keys = requiredCurrencyPairs(document).map((pair) => `${pair.from}_${pair.to}`);
    expect(keys).toEqual([
      "CHF_EUR",
      "GBP_EUR",
      "JPY_EUR",
      "JPY_SEK",
      "NOK_EUR",
      "NOK_SEK",
      "PLN_EUR",
      "PLN_SEK",
      "SEK_DKK",
      "SEK_EUR",
      "USD_EUR",
    ]);
    expect(valuationCurrencyPairs(document).map((pair) => `${pair.from}_${pair.to}`)).toEqual([
      "CHF_EUR",
      "GBP_EUR",
      "NOK_EUR",
      "SEK_EUR",
      "USD_EUR",
    ]);
  });

  it("answers a document's pairs again as copies that a caller may change", () => {
    const document = documentWith({ primaryCurrency: "EUR", securitiesAssets: [{ currency: "USD" } as never] });
    for (const pairsOf of [requiredCurrencyPairs, valuationCurrencyPairs]) {
      const first = pairsOf(document);
      (first[0] as { from: string }).from = "XXX";
      first.push({ from: "CHF", to: "EUR" });
      expect(pairsOf(document)).toEqual([{ from: "USD", to: "EUR" }]);
    }
  });

  it("does not ask again for a rate set to 0, while valuation still lacks it", () => {
    const document = documentWith({
      primaryCurrency: "USD",
      securitiesAssets: [{ currency: "EUR" } as never],
      exchangeRates: rates({ EUR_USD: 0 }),
    });
    expect(missingCurrencyPairs(document)).toEqual([]);
    expect(uniqueMissingPairs(document.exchangeRates, valuationCurrencyPairs(document))).toEqual([{ from: "EUR", to: "USD" }]);
  });
});

describe("roundToCents", () => {
  it.each([
    [Number.NaN, 0],
    [Number.POSITIVE_INFINITY, 0],
    [Number.NEGATIVE_INFINITY, 0],
    [0.125, 0.13],
    [-0.125, -0.13],
    [1.005, 1], // its double lies slightly below 1.005
    [2.675, 2.67], // 2.675 * 100 rounds to 267.5 in doubles, but the stored value is below the half
    [1.045, 1.04],
    [10.005, 10.01], // its double lies slightly above 10.005
    [0.005, 0.01],
    [-0.004, 0],
    [123456789012.345, 123456789012.35],
    [5e-324, 0],
    [1e20, 1e20],
    [33.333333, 33.33],
  ])("roundToCents(%d) is %d", (value, expected) => {
    expect(roundToCents(value)).toBe(expected);
  });

  it("agrees with exact decimal rounding, half away from zero", () => {
    // toFixed rounds on the exact value with ties to the larger magnitude.
    fc.assert(
      fc.property(fc.double({ min: -1e12, max: 1e12, noNaN: true }), (x) => {
        const expected = Number(x.toFixed(2));
        expect(roundToCents(x)).toBe(expected === 0 ? 0 : expected);
      }),
      { numRuns: 5000 },
    );
    fc.assert(
      fc.property(fc.integer({ min: -10_000_000, max: 10_000_000 }), (n) => {
        const x = (n + 0.5) / 100; // values at or next to a half
        const expected = Number(x.toFixed(2));
        expect(roundToCents(x)).toBe(expected === 0 ? 0 : expected);
      }),
      { numRuns: 5000 },
    );
  });
});
