// @vitest-environment jsdom
// The market-data clients against a bridge double: the paths they ask, how
// they read and shape answers, and how failures and cancellations pass.
import { afterEach, describe, expect, it, vi } from "vitest";
import { getCryptocurrency, getCryptocurrencyPrice, searchCryptocurrencies, fetchCryptoImage } from "./crypto";
import { getExchangeRate } from "./exchangeRates";
import { fetchPreciousMetalImage, getMetalPricePerGram, getPreciousMetal, searchPreciousMetals } from "./preciousMetals";
import { getScpi, searchScpis } from "./scpi";
import {
  fetchDividendYield,
  fetchMarketPrice,
  getMarketQuote,
  quoteWithCurrency,
  searchMarketInstruments,
  searchMarketInstrumentsWithPrices,
} from "./securities";
import { installHost, jsonHost } from "./testHost";

afterEach(() => vi.unstubAllGlobals());
const live = () => new AbortController().signal;
const aborted = () => {
  const c = new AbortController();
  c.abort();
  return c.signal;
};

describe("securities", () => {
  it("searches with at least two characters, encoded", async () => {
    const calls = jsonHost({
      "/instruments/search?q=ai": { quotes: [{ symbol: "ai.pa", name: " Air Liquide ", currency: "eur" }, { name: "no symbol" }] },
      "/instruments/search?q=air%20liquide": { other: 1 },
    });
    expect(await searchMarketInstruments(" a ", live())).toEqual([]);
    expect(calls).toHaveLength(0);
    expect(await searchMarketInstruments("ai", live())).toEqual([
      { symbol: "AI.PA", name: "Air Liquide", currency: "EUR", quoteType: null, exchange: null },
    ]);
    expect(await searchMarketInstruments("air liquide", live())).toEqual([]);
    expect(calls.map(([cmd, a]) => [cmd, a.path])).toEqual([
      ["fetch_market_api_json", "/instruments/search?q=ai"],
      ["fetch_market_api_json", "/instruments/search?q=air%20liquide"],
    ]);
  });

  it.each([
    ["GBp", 1234, { value: 12.34, currency: "GBP" }],
    ["gbx", 1234, { value: 12.34, currency: "GBP" }],
    ["GBP", 1234, { value: 1234, currency: "GBP" }],
    ["Euro", 5, { value: 5 }],
    ["  ", 5, { value: 5 }],
    [undefined, 5, { value: 5 }],
  ])("quote currency %s", (currency, value, expected) => {
    expect(quoteWithCurrency(value, currency)).toEqual(expected);
  });

  it("a quote for another symbol is worth 0; failures propagate from getMarketQuote only", async () => {
    jsonHost({
      "/prices?symbol=AIR.PA": { symbol: "MC.PA", price: 700, currency: "EUR" },
      "/prices?symbol=AAPL": { symbol: "aapl", price: 190.5, currency: "usd" },
    });
    expect(await getMarketQuote(" air.pa", live())).toEqual({ value: 0, currency: null });
    expect(await getMarketQuote("aapl", live())).toEqual({ value: 190.5, currency: "USD" });
    await expect(getMarketQuote("NOPE", live())).rejects.toBe("OSTREL_RESULT_NOT_FOUND");
    expect(await fetchMarketPrice("NOPE", live())).toEqual({ value: 0 });
    expect(await fetchMarketPrice("  ", live())).toEqual({ value: 0 });
    await expect(fetchMarketPrice("AAPL", aborted())).rejects.toMatchObject({ name: "AbortError" });
  });

  it("a symbol is one query value: its separators are encoded", async () => {
    const calls = jsonHost({
      "/prices?symbol=AB%26CURRENCY%3DX": { symbol: "AB&CURRENCY=X", price: 2 },
      "/statistics?symbol=A%23B%3FC": { dividendYield: 1 },
    });
    expect(await getMarketQuote("AB&currency=x", live())).toEqual({ value: 2, currency: null });
    await fetchDividendYield("a#b?c", live());
    expect(calls.map(([, a]) => a.path)).toEqual(["/prices?symbol=AB%26CURRENCY%3DX", "/statistics?symbol=A%23B%3FC"]);
  });

  it("an answer that arrives after cancelling is dropped", async () => {
    const controller = new AbortController();
    installHost(() => {
      controller.abort();
      return JSON.stringify({ symbol: "AAPL", price: 1 });
    });
    await expect(fetchMarketPrice("AAPL", controller.signal)).rejects.toMatchObject({
      name: "AbortError",
      message: "Request cancelled",
    });
  });

  it.each([
    [{ symbol: "TTE.PA", dividend_yield: 0.05 }, 5],
    [{ symbol: "TTE.PA", dividend_yield: "0.05" }, 5],
    [{ symbol: "TTE.PA", dividend_yield: -0.01 }, 0],
    [{ symbol: "TTE.PA", dividend_yield: "n/a" }, 0],
    [{ symbol: "BNP.PA", dividend_yield: 0.05 }, 0],
  ])("dividend yield of %j", async (answer, expected) => {
    jsonHost({ "/statistics?symbol=TTE.PA": answer });
    expect((await fetchDividendYield("tte.pa", live())).dividendYield).toBeCloseTo(expected, 10);
  });

  it("search with prices keeps five instruments and prices each", async () => {
    const quotes = Array.from({ length: 7 }, (_, i) => ({ symbol: `S${i}`, currency: "EUR" }));
    jsonHost({
      "/instruments/search?q=ss": { quotes },
      "/prices?symbol=S0": { symbol: "S0", price: 10, currency: "GBp" },
    });
    const priced = await searchMarketInstrumentsWithPrices("ss", live());
    expect(priced).toHaveLength(5);
    expect(priced[0]).toEqual({ symbol: "S0", name: "S0", price: 0.1, currency: "GBP" });
    expect(priced[1]).toEqual({ symbol: "S1", name: "S1", price: 0, currency: "EUR" });
  });
});

describe("SCPI", () => {
  it("searches with at least three characters and shapes records", async () => {
    const calls = jsonHost({
      "/search?q=pierre%20%231": {
        data: [
          { id: "P1", name: "Pierre", managementCompany: "Gestion", sharePrice: "200", resaleValue: 512, distributionRate: "x" },
          { id: "P2", name: "No company" },
        ],
      },
    });
    expect(await searchScpis("ab")).toEqual([]);
    expect(calls).toHaveLength(0);
    expect(await searchScpis(" pierre #1 ")).toEqual([
      { id: "P1", name: "Pierre", managementCompany: "Gestion", currency: null, sharePrice: 200, withdrawalPrice: 512, distributionRate: null },
    ]);
  });

  it("gets one by its encoded code, nothing for an empty code", async () => {
    const calls = jsonHost({ "/A%2FB": { data: { id: "A/B", name: "n", managementCompany: "m", withdrawalPrice: null, resaleValuePerShare: 3 } } });
    expect(await getScpi(" ")).toBeUndefined();
    expect((await getScpi(" A/B "))?.withdrawalPrice).toBe(3);
    expect(calls).toHaveLength(1);
  });
});

describe("cryptocurrencies", () => {
  it("keeps at most twelve valid entries", async () => {
    const list = [{ id: 1 }, ...Array.from({ length: 15 }, (_, i) => ({ id: `c${i}`, symbol: "C", name: "Coin", marketCap: i === 0 ? -1 : 5 }))];
    jsonHost({ "/search?q=coin": { cryptocurrencies: list } });
    const found = await searchCryptocurrencies("coin");
    expect(found).toHaveLength(12);
    expect(found[0]).toEqual({ id: "c0", symbol: "C", name: "Coin" });
    expect(found[1]).toEqual({ id: "c1", symbol: "C", name: "Coin", marketCap: 5 });
  });

  it("converts the dollar price, and gives 0 when the rate cannot be had", async () => {
    const calls = jsonHost({
      "/bitcoin": { id: "bitcoin", symbol: "btc", name: "Bitcoin", currentPrice: 100000 },
      [JSON.stringify({ from: "USD", to: "EUR" })]: { rate: 0.9 },
      "/bitcoin/price": { currentPrice: 100000 },
    });
    expect(await getCryptocurrency(" BitCoin ", "eur")).toEqual({ currentPrice: 90000, imageId: "bitcoin" });
    expect(calls[0]).toEqual(["fetch_cryptocurrencies_api_json", { path: "/bitcoin" }]);
    expect(await getCryptocurrency("bitcoin", "chf")).toEqual({ currentPrice: 0, imageId: "bitcoin" });
    await expect(getCryptocurrencyPrice("bitcoin", "chf")).rejects.toBe("OSTREL_RESULT_NOT_FOUND");
    expect(await getCryptocurrencyPrice("bitcoin", "usd")).toBe(100000);
    await expect(fetchCryptoImage("  ")).rejects.toThrow("Crypto image id is invalid");
  });
});

describe("precious metals", () => {
  it("searches with collapsed white space in the given language", async () => {
    const calls = jsonHost({
      "/search?l=fr&q=lingot%201%20kg": { data: [{ name: "Lingot 1 kg", metal: "Gold", support: "lingot", weight: 1000, purity: 0 }, { name: 3 }] },
    });
    expect(await searchPreciousMetals("  lingot   1 \t kg ", "fr")).toEqual([
      { name: "Lingot 1 kg", metal: "gold", format: "ingot", weight: 1000, purity: 999.9 },
    ]);
    expect(calls).toHaveLength(1);
    expect(await searchPreciousMetals("l", "fr")).toEqual([]);
  });

  it("tries a name with a slash encoded, then encoded twice", async () => {
    const calls = jsonHost({ "/fr/F%252FOr": { data: { name: "F/Or", metal: 5, support: 7 } } });
    expect(await getPreciousMetal({ name: "F/Or" }, "fr")).toEqual({ name: "F/Or", metal: "gold", format: "ingot", weight: 0, purity: 999.9 });
    expect(calls.map(([, a]) => a.path)).toEqual(["/fr/F%2FOr", "/fr/F%252FOr"]);
    await expect(fetchPreciousMetalImage({ name: "F/Or" }, "fr")).rejects.toThrow("Precious metal image unavailable");
  });

  it("prices a gram only for a known metal, three-letter currency and matching answer", async () => {
    const calls = jsonHost({
      [JSON.stringify({ symbol: "XAU", currency: "EUR" })]: { symbol: "XAU", currency: "EUR", pricePerGram: 98.5 },
      [JSON.stringify({ symbol: "XAG", currency: "EUR" })]: { symbol: "XAU", currency: "EUR", pricePerGram: 1 },
      [JSON.stringify({ symbol: "XPT", currency: "EUR" })]: { symbol: "XPT", currency: "EUR", pricePerGram: -3 },
    });
    expect(await getMetalPricePerGram("gold", " eur ")).toBe(98.5);
    expect(calls[0]).toEqual(["fetch_metal_price_json", { symbol: "XAU", currency: "EUR" }]);
    expect(await getMetalPricePerGram("silver", "eur")).toBe(0);
    expect(await getMetalPricePerGram("platinum", "eur")).toBe(0);
    expect(await getMetalPricePerGram("copper", "eur")).toBe(0);
    expect(await getMetalPricePerGram("gold", "euro")).toBe(0);
    expect(await getMetalPricePerGram("__proto__", "eur")).toBe(0);
    expect(calls).toHaveLength(3);
  });
});

describe("exchange rates", () => {
  it("equal codes give 1 without a request; a rate of 0 is unavailable", async () => {
    const calls = jsonHost({ [JSON.stringify({ from: "EUR", to: "USD" })]: { rate: 0 } });
    expect(await getExchangeRate("eur", " EUR", live())).toBe(1);
    expect(calls).toHaveLength(0);
    await expect(getExchangeRate("eur", "usd", live())).rejects.toThrow("Exchange rate unavailable");
    await expect(getExchangeRate("eur", "usd", aborted())).rejects.toMatchObject({ name: "AbortError", message: "Refresh cancelled" });
    await expect(getExchangeRate("eur", "chf", live())).rejects.toBe("OSTREL_RESULT_NOT_FOUND");
  });

  it("is only available through the desktop bridge", async () => {
    await expect(getExchangeRate("eur", "usd", live())).rejects.toThrow(
      "Exchange rate API is only available in the Windows application",
    );
  });
});

describe("direct requests without the desktop bridge", () => {
  it("ask the service with its headers and fail with the module's text", async () => {
    const fetchMock = vi.fn(async (url: string) =>
      url.endsWith("AAPL") ? new Response('{"symbol":"AAPL","price":3}') : new Response("", { status: 503 }),
    );
    vi.stubGlobal("fetch", fetchMock);
    expect(await getMarketQuote("aapl", live())).toEqual({ value: 3, currency: null });
    const [url, init] = fetchMock.mock.calls[0] as unknown as [string, RequestInit];
    expect(url).toBe("https://api.corvane.software/api/nestkeep/market/prices?symbol=AAPL");
    expect(init.headers).toMatchObject({ Accept: "application/json" });
    await expect(getMarketQuote("msft", live())).rejects.toThrow("Market API unavailable");
    await expect(searchScpis("pierre")).rejects.toThrow("SCPI API unavailable");
  });
});
