import { describe, expect, it } from "vitest";
import {
  displayRateSnapshot,
  internationalVoreviRankings,
  isIncomeBasedImputation,
  isRankingDisplayCurrency,
  nationalVoreviRanking,
  placeVoreviInDistribution,
  rankingCatalogue,
  rankingPercentileKeys,
  rankingReferenceCountry,
  rankingReferenceRateDate,
  rankingUsdRate,
  readRankingCatalogue,
  voreviRankingCountries,
  worldVoreviRanking,
  type RankingCountry,
} from "./ranking";
import { rates } from "./testFixtures";

const eur = 0.888651915044877;

/**
 * A subject for placement tests: the given thresholds (the published ones of
 * a catalogue entry, or test values) at the keys given, other keys filled by
 * test-only values between their neighbours. Never shipped: the embedded
 * catalogue carries published values only.
 */
function completed(subject: RankingCountry, known: Record<string, number>): RankingCountry {
  const keys = [...rankingPercentileKeys];
  const values: (number | undefined)[] = keys.map((key) => known[key] ?? (typeof subject.percentiles[key] === "number" ? (subject.percentiles[key] as number) : undefined));
  for (let index = 0; index < keys.length; index += 1) {
    if (values[index] !== undefined) continue;
    const before = values.slice(0, index).reverse().find((value) => value !== undefined) ?? 0;
    const afterIndex = values.findIndex((value, position) => position > index && value !== undefined);
    const after = afterIndex < 0 ? before * 2 + 1 : (values[afterIndex] as number);
    values[index] = before + (after - before) / 2;
  }
  return { ...subject, percentiles: Object.fromEntries(keys.map((key, index) => [key, values[index] as number])) };
}

const world = completed(rankingCatalogue.world, { P95: 300_000 });
const us = completed(rankingCatalogue.countries[5], {});

describe("the embedded catalogue and snapshot", () => {
  it("carries the published thresholds, the twenty countries in order and the display rates", () => {
    expect(voreviRankingCountries().map((country) => country.id)).toEqual(["LU", "NO", "SG", "CH", "AU", "US", "DK", "NZ", "BE", "CA", "NL", "IE", "SE", "FR", "GB", "JP", "DE", "IT", "AT", "ES"]);
    const telling = (id: string) => {
      const subject = id === "WORLD" ? rankingCatalogue.world : rankingCatalogue.countries.find((country) => country.id === id);
      return ["P10", "P50", "P90", "P99", "P99_9"].map((key) => subject?.percentiles[key]);
    };
    expect(telling("WORLD")).toEqual([212.3, 9990, 142465.3, 1107279.3, 4957840.5]);
    expect(telling("US")).toEqual([-17384.1, 88351, 1126877.4, 5115104, 25015545.8]);
    expect(telling("FR")).toEqual([1950.6433612927756, 124595.42941830891, 657011.6895866276, 2655534.564557424, 12673757.881222174]);
    expect(rankingCatalogue).toMatchObject({ schemaVersion: 2, catalogueId: "vorevi-rankings-wid-2024-usd", auditDate: "2026-10-19", voreviReferenceYear: 2024, priceBaseYear: 2025 });
    expect(displayRateSnapshot.rates).toEqual({
      EUR: 0.888651915044877,
      JPY: 158.02008353328,
      GBP: 0.7498889185106195,
      CNY: 6.686217008797654,
      CHF: 0.8239580556296099,
      AUD: 1.4370390118190706,
      CAD: 1.4160668266240113,
      HKD: 7.8482182529103355,
      SGD: 1.2792144317071004,
    });
    expect(rankingReferenceRateDate).toBe("2026-10-16");
    expect(Object.isFrozen(rankingCatalogue.world.percentiles)).toBe(true);
  });

  it("answers reference for a subject whose fourteen thresholds are not all carried", () => {
    const luxembourg = rankingCatalogue.countries[0];
    expect(placeVoreviInDistribution(9990, "USD", undefined, luxembourg)).toMatchObject({ status: "unavailable", reason: "reference", percentile: null });
  });

  it("refuses a catalogue file of another shape", () => {
    expect(() => readRankingCatalogue({ ...rankingCatalogue, countries: rankingCatalogue.countries.slice(1) })).toThrow(/twenty countries/);
    expect(() => readRankingCatalogue({ ...rankingCatalogue, schemaVersion: 3 })).toThrow(/schema/);
  });

  it("marks income-based imputations", () => {
    const byId = (id: string) => rankingCatalogue.countries.find((country) => country.id === id) as RankingCountry;
    expect(["SG", "AU", "NZ", "CA", "SE", "JP"].every((id) => isIncomeBasedImputation(byId(id)))).toBe(true);
    expect(isIncomeBasedImputation(byId("FR"))).toBe(false);
    expect(rankingCatalogue.world.quality.methodCategory).toBe("aggregate_including_imputed_countries");
  });
});

describe("rates and codes", () => {
  it.each([
    ["fr", "FR"],
    ["WORLD", "US"],
    ["PL", "US"],
    [42, "US"],
    ["gb", "GB"],
  ])("the reference country of %j is %s", (value, expected) => {
    expect(rankingReferenceCountry(value)).toBe(expected);
  });

  it("takes USD as 1, the snapshot's rates, and the portfolio's rate only on request", () => {
    expect(rankingUsdRate(" usd ", undefined)).toBe(1);
    expect(rankingUsdRate("eur", undefined)).toBe(eur);
    const stored = rates({ PLN_USD: 0.25, EUR_USD: 2 });
    expect(rankingUsdRate("PLN", stored)).toBeUndefined();
    expect(rankingUsdRate("PLN", stored, true)).toBe(4);
    expect(rankingUsdRate("EUR", stored, true)).toBe(eur);
    expect(rankingUsdRate("__proto__", stored, true)).toBeUndefined();
    expect(isRankingDisplayCurrency(" hkd")).toBe(true);
    expect(isRankingDisplayCurrency("PLN")).toBe(false);
  });
});

describe("placeVoreviInDistribution", () => {
  it("places 9,990 USD at the world's median and halfway between P90 and P95 at 92.5", () => {
    expect(placeVoreviInDistribution(9990, "USD", undefined, world)).toEqual({
      subject: world,
      percentile: 50,
      topPercent: 50,
      boundaryPercentile: null,
      status: "available",
      reason: null,
    });
    const halfway = (142465.3 + 300_000) / 2;
    expect(placeVoreviInDistribution(halfway, "USD", undefined, world).percentile).toBeCloseTo(92.5, 10);
  });

  it("converts the thresholds into euros with the snapshot", () => {
    expect(placeVoreviInDistribution(9990 * eur, "EUR", undefined, world)).toMatchObject({ percentile: 50, status: "available" });
  });

  it("answers below the first and above the last threshold with their boundaries", () => {
    expect(placeVoreviInDistribution(-17384.2, "USD", undefined, us)).toMatchObject({ status: "below_first", boundaryPercentile: 10, percentile: null, topPercent: null, reason: null });
    expect(placeVoreviInDistribution(30_000_000, "USD", undefined, us)).toMatchObject({ status: "above_last", boundaryPercentile: 99.9 });
    expect(placeVoreviInDistribution(-17384.1, "USD", undefined, us)).toMatchObject({ status: "available", percentile: 10 });
  });

  it("places 0 between 30 and 40 when the three lowest thresholds are negative", () => {
    const negative = completed(us, { P10: -3000, P20: -2000, P30: -1000, P40: 1000 });
    const placed = placeVoreviInDistribution(0, "USD", undefined, negative);
    expect(placed.percentile).toBe(35);
  });

  it("takes the upper percentile when two thresholds are equal", () => {
    const flat = completed(us, { P10: 0, P20: 0, P30: 0, P40: 10 });
    expect(placeVoreviInDistribution(0, "USD", undefined, flat).percentile).toBe(10);
  });

  it.each([
    ["a wealth of null", null, "USD", {}, "vorevi"],
    ["an infinite wealth", Number.POSITIVE_INFINITY, "USD", {}, "vorevi"],
    ["a currency without a rate", 1000, "PLN", {}, "currency"],
    ["a decreasing threshold", 1000, "USD", { P60: 1 }, "reference"],
  ] as const)("is unavailable for %s", (_, wealth, currency, change, reason) => {
    const subject = { ...us, percentiles: { ...us.percentiles, ...change } };
    expect(placeVoreviInDistribution(wealth, currency, undefined, subject)).toMatchObject({ status: "unavailable", reason });
  });

  it("answers reference with the world as subject for a country outside the catalogue", () => {
    expect(nationalVoreviRanking(1000, "USD", undefined, "PL")).toMatchObject({ status: "unavailable", reason: "reference", subject: { id: "WORLD" } });
    expect(nationalVoreviRanking(null, "USD", undefined, "fr")).toMatchObject({ status: "unavailable", reason: "vorevi", subject: { id: "FR" } });
  });

  it("leaves unavailable rankings out of the international list", () => {
    expect(internationalVoreviRankings(null, "USD", undefined)).toEqual([]);
    expect(internationalVoreviRankings(1000, "PLN", undefined)).toEqual([]);
  });
});
