import { describe, expect, it } from "vitest";
import { nationalVoreviRanking, rankingCatalogue, worldVoreviRanking } from "../../analysis/ranking";
import { rates } from "../../analysis/testFixtures";
import { averageTermText, radarPoint, rankingBarPercent, rankingConversionNote, rankingTopline, splitGaugeLabel } from "./analysisModel";
import { rankingInformationSections } from "./RankingInformationDialog";
import { buildRankingTexts, rankingTexts } from "./rankingTexts";

describe("the rankings' conversion note", () => {
  it("names the reference, the frozen rate, the missing rate and the portfolio rate", () => {
    expect(rankingConversionNote("usd", undefined, false, "en")).toEqual({ kind: "identity", text: "USD reference; no display conversion." });
    expect(rankingConversionNote("EUR", undefined, false, "en")).toEqual({
      kind: "fx",
      text: "Display conversion: ECB 10/16/2026 · 1 USD = 0.88865192 EUR. Frozen reference, separate from portfolio valuation.",
    });
    const chf = rates({ CHF_USD: 1.25 });
    // CHF is a display currency: its frozen rate wins over the document's.
    expect(rankingConversionNote("CHF", chf, true, "en").kind).toBe("fx");
    const pln = rates({ PLN_USD: 0.25 });
    expect(rankingConversionNote("PLN", pln, false, "en")).toEqual({
      kind: "unsupported",
      text: "No frozen rate for PLN. Rankings remain unavailable until you explicitly use or enter a portfolio USD rate.",
    });
    expect(rankingConversionNote("PLN", pln, true, "en")).toEqual({
      kind: "portfolioRate",
      text: "Portfolio rate explicitly selected · 1 USD = 4 PLN. Separate from the frozen ECB reference.",
    });
  });
});

describe("the ranking topline", () => {
  it.each([
    ["the world median", worldVoreviRanking(9990, "USD", undefined), false, "Top 50%"],
    ["below the US P10", nationalVoreviRanking(-17384.2, "USD", undefined, "US"), false, "Below P10"],
    ["30 million dollars in the US", nationalVoreviRanking(30_000_000, "USD", undefined, "US"), false, "Above P99.9"],
    ["an obfuscated ranking", worldVoreviRanking(9990, "USD", undefined), true, "••••"],
    ["a missing wealth", worldVoreviRanking(null, "USD", undefined), true, "Ranking unavailable"],
  ])("reads %s", (_, ranking, obfuscated, expected) => {
    expect(rankingTopline(ranking, obfuscated, "en", "••••")).toBe(expected);
  });

  it("writes the boundary with the locale's decimal mark and sizes bars by percentile or boundary", () => {
    const above = nationalVoreviRanking(30_000_000, "USD", undefined, "US");
    expect(rankingTopline(above, false, "fr", "••••")).toBe("Au-dessus de P99,9");
    expect(rankingBarPercent(above)).toBe(99.9);
    expect(rankingBarPercent(worldVoreviRanking(null, "USD", undefined))).toBe(0);
  });
});

describe("the gauge, the radar and the debt term", () => {
  it.each([
    ["Excellent", ["Excellent"]],
    ["Controlled debt", ["Controlled debt"]],
    ["Endettement maîtrisé", ["Endettement", "maîtrisé"]],
    ["Verschuldung unter Kontrolle", ["Verschuldung", "unter Kontrolle"]],
    ["Abcdefghijklmnopqrs", ["Abcdefghijklmnopqrs"]],
    ["aa bb cc dd ee ff gg", ["aa bb cc", "dd ee ff gg"]], // a tie: the first split
  ])("splits %j", (label, lines) => {
    expect(splitGaugeLabel(label)).toEqual(lines);
  });

  it("draws the first axis straight up and turns clockwise", () => {
    expect(radarPoint(0, 100)).toEqual({ x: 120, y: 48 });
    const second = radarPoint(1, 50);
    expect(second.x).toBeCloseTo(120 + 36 * Math.cos(-Math.PI / 2 + (2 * Math.PI) / 5), 9);
    expect(second.x).toBeGreaterThan(120);
  });

  it.each([
    [23, "23 months"],
    [24, "2 years"],
    [30, "3 years"],
    [null, "Unavailable"],
  ])("writes an average remaining term of %s months as %s", (months, expected) => {
    expect(averageTermText(months, "en")).toBe(expected);
  });
});

describe("the ranking texts and information", () => {
  it("holds every text in the fourteen locales and refuses a table that lacks one", () => {
    expect(Object.keys(rankingTexts)).toHaveLength(14);
    const { de: _dropped, ...partial } = { ...rankingTexts };
    expect(() => buildRankingTexts(partial)).toThrow("Incomplete wealth ranking translation: de");
    expect(() => buildRankingTexts({ ...rankingTexts, sv: { ...rankingTexts.sv, below: "" } })).toThrow("Incomplete wealth ranking translation: sv");
  });

  it("explains the world with its aggregate code and imputed countries, and a harmonized country without the imputation note", () => {
    const world = rankingInformationSections("world", rankingCatalogue.world, "note", "en");
    expect(world.sources[0]).toBe("Source: WID · 2024 · 2025 prices · per adult over 20, equal split within couples. · WO-MER");
    expect(world.method).toContain("Global estimate including imputed distributions");
    const france = rankingCatalogue.countries.find((country) => country.id === "FR")!;
    const national = rankingInformationSections("national", france, "note", "en");
    expect(national.method).toContain("Harmonized estimate");
    expect(national.method).not.toContain(rankingTexts.en.imputationMethod);
    expect(rankingInformationSections("international", france, "note", "en").sources).toContain("https://wid.world/data/");
    expect(national.rates).toEqual(["note"]);
  });
});
