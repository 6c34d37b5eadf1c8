import { beforeEach, describe, expect, it, vi } from "vitest";

const market = vi.hoisted(() => ({
  getMarketQuote: vi.fn(),
  searchPreciousMetals: vi.fn(),
  getPreciousMetal: vi.fn(),
  fetchPreciousMetalImage: vi.fn(),
  getScpi: vi.fn(),
  fetchScpiImage: vi.fn(),
}));
vi.mock("../market/securities", () => ({ getMarketQuote: market.getMarketQuote }));
vi.mock("../market/preciousMetals", () => ({
  searchPreciousMetals: market.searchPreciousMetals,
  getPreciousMetal: market.getPreciousMetal,
  fetchPreciousMetalImage: market.fetchPreciousMetalImage,
}));
vi.mock("../market/scpi", () => ({ getScpi: market.getScpi, fetchScpiImage: market.fetchScpiImage }));

const { ostrelToolProvider } = await import("./marketTools");
const signal = new AbortController().signal;

beforeEach(() => {
  for (const fn of Object.values(market)) fn.mockReset();
});

describe("default market-data provider", () => {
  it("asks for the trimmed upper-case symbol and takes a zero quote as not found", async () => {
    market.getMarketQuote.mockResolvedValue({ value: 12.5, currency: "EUR" });
    expect((await ostrelToolProvider.execute("get_ostrel_market_quote", { symbol: " acme " }, signal)).data).toEqual({ symbol: "ACME", value: 12.5, currency: "EUR" });
    expect(market.getMarketQuote).toHaveBeenCalledWith("ACME", signal);
    market.getMarketQuote.mockResolvedValue({ value: 0, currency: null });
    await expect(ostrelToolProvider.execute("get_ostrel_market_quote", { symbol: "acme" }, signal)).rejects.toThrow("OSTREL_RESULT_NOT_FOUND");
  });

  it("picks the product whose name matches without case or accents, else the first", async () => {
    const rows = [
      { name: "Lingot 1 kg", metal: "gold", format: "ingot", weight: 1000, purity: 999.9 },
      { name: "Napoléon 20 Francs", metal: "gold", format: "coin", weight: 6.45, purity: 900 },
    ];
    market.searchPreciousMetals.mockResolvedValue(rows);
    market.getPreciousMetal.mockResolvedValue(undefined);
    const matched = await ostrelToolProvider.execute("get_ostrel_precious_metal", { name: "napoleon 20 francs" }, signal);
    expect(matched.data).toMatchObject({ name: "Napoléon 20 Francs", image: { available: false } });
    const first = await ostrelToolProvider.execute("get_ostrel_precious_metal", { name: "souverain" }, signal);
    expect(first.data).toMatchObject({ name: "Lingot 1 kg" });
    expect(market.fetchPreciousMetalImage).not.toHaveBeenCalled();
  });

  it("a picture that is too large or fails leaves the lookup intact", async () => {
    const record = { id: "s", name: "S", managementCompany: "M", currency: "EUR", sharePrice: 1, withdrawalPrice: 1, distributionRate: 1 };
    market.getScpi.mockResolvedValue(record);
    market.fetchScpiImage.mockResolvedValue(`data:image/png;base64,${"A".repeat(8388612)}`);
    const big = await ostrelToolProvider.execute("get_ostrel_scpi", { code: "s", includeImage: true }, signal);
    expect(big).toEqual({ data: { ...record, image: { available: false } } });
    market.fetchScpiImage.mockRejectedValue(new Error("boom"));
    const failed = await ostrelToolProvider.execute("get_ostrel_scpi", { code: "s", includeImage: true }, signal);
    expect(failed.media).toBeUndefined();
    market.fetchScpiImage.mockResolvedValue(`data:image/png;base64,${"A".repeat(13652)}`);
    const small = await ostrelToolProvider.execute("get_ostrel_scpi", { code: "s", includeImage: true }, signal);
    expect(small.data).toMatchObject({ image: { available: true } });
    expect(small.media).toHaveLength(1);
  });
});
