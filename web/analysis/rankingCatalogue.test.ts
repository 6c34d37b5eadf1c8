import { readFileSync } from "node:fs";
import { describe, expect, it } from "vitest";
import embedded from "./rankingCatalogue.json";
import {
  internationalVoreviRankings,
  nationalVoreviRanking,
  placeVoreviInDistribution,
  rankingCatalogue,
  worldVoreviRanking,
  type RankingCountry,
} from "./ranking";
import { fillCatalogue, parseCsv, sha256 } from "./rankingThresholds.mjs";

const csvBytes = readFileSync(new URL("./rankingThresholds.csv", import.meta.url));
const notesBytes = readFileSync(new URL("./rankingThresholds.md", import.meta.url));
const rows = parseCsv(csvBytes.toString("utf8"));
const subjects: RankingCountry[] = [...rankingCatalogue.countries, rankingCatalogue.world];
const subjectOf = (id: string) => subjects.find((subject) => subject.id === id) as RankingCountry;
const eur = 0.888651915044877;

describe("the threshold catalogue and the published data file", () => {
  it("is exactly what the data file gives: rebuilding it changes nothing", () => {
    expect(fillCatalogue(embedded, rows, { csv: sha256(csvBytes), notes: sha256(notesBytes) })).toEqual(embedded);
  });

  it("carries each published figure with its status and source, and nothing the file lacks", () => {
    expect(rows).toHaveLength(21 * 14);
    for (const row of rows) {
      const subject = subjectOf(row.subject);
      expect(subject, row.subject).toBeDefined();
      expect(subject.percentiles[row.percentile], `${row.subject} ${row.percentile}`).toBe(row.usd === "" ? null : Number(row.usd));
      const point = subject.original.points.find((entry) => entry.percentile === row.percentile);
      expect(point).toMatchObject({
        originalAmount: row.local_amount === "" ? null : Number(row.local_amount),
        figureStatus: row.status,
        source: row.source === "" ? null : row.source,
      });
      expect(subject.original.currency).toBe(row.local_currency);
    }
  });

  it("keeps the snapshot's digest and marks subjects built on a nearby release as lower quality", () => {
    const quality = (id: string) => subjectOf(id).quality;
    expect(rankingCatalogue.auditAttachment.sourceBundleSha256).toBe(sha256(csvBytes));
    expect(subjectOf("JP").provenance.snapshot?.sha256).toBe(sha256(csvBytes));
    expect(quality("WORLD")).toMatchObject({ figureStatus: "verified", figuresAreLowerQuality: false });
    expect(quality("CA")).toMatchObject({ figureStatus: "verified", figuresAreLowerQuality: false });
    expect(quality("US")).toMatchObject({ figureStatus: "nearby-release", figuresAreLowerQuality: true });
    expect(quality("LU")).toMatchObject({ figureStatus: "not-found", figuresAreLowerQuality: true });
    // Dollars of the 2024 rate have no 2025 conversion row; euro and Canadian ones do.
    expect(subjectOf("JP").usdConversion.localCurrencyUnitsPerUsd).toBeNull();
    expect(subjectOf("FR").usdConversion.localCurrencyUnitsPerUsd).toBe(0.848438024520874);
    expect(subjectOf("CA").usdConversion.localCurrencyUnitsPerUsd).toBe(1.360676050186157);
  });
});

describe("rankings against the published thresholds", () => {
  it("places the world's median and the point halfway between its P90 and P95", () => {
    expect(worldVoreviRanking(9990, "USD", undefined)).toMatchObject({ status: "available", percentile: 50, topPercent: 50 });
    expect(worldVoreviRanking(9990 * eur, "EUR", undefined)).toMatchObject({ status: "available", percentile: 50 });
    const { P90, P95 } = rankingCatalogue.world.percentiles as Record<string, number>;
    expect(worldVoreviRanking((P90 + P95) / 2, "USD", undefined).percentile).toBeCloseTo(92.5, 9);
  });

  it.each([
    ["below the US P10", -17384.2, { status: "below_first", boundaryPercentile: 10, percentile: null }],
    ["at the US P10", -17384.1, { status: "available", percentile: 10 }],
    ["30 million dollars", 30_000_000, { status: "above_last", boundaryPercentile: 99.9, percentile: null }],
  ])("answers %s in the US", (_, wealth, expected) => {
    expect(nationalVoreviRanking(wealth, "USD", undefined, "US")).toMatchObject(expected);
  });

  it("places a wealth of 0 in Sweden, whose lowest thresholds are negative, between P30 and P40", () => {
    const percentile = placeVoreviInDistribution(0, "USD", undefined, subjectOf("SE")).percentile as number;
    expect(percentile).toBeGreaterThan(30);
    expect(percentile).toBeLessThan(40);
  });

  it("leaves Luxembourg, which has no published data, unavailable and out of the international list", () => {
    expect(nationalVoreviRanking(100_000, "USD", undefined, "LU")).toMatchObject({ status: "unavailable", reason: "reference" });
    const listed = internationalVoreviRankings(100_000, "USD", undefined).map((entry) => entry.subject.id);
    expect(listed).toHaveLength(19);
    expect(listed).not.toContain("LU");
  });
});
