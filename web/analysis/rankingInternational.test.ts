import { describe, expect, it, vi } from "vitest";
import { internationalVoreviRankings } from "./ranking";

/**
 * The international list is built from the embedded catalogue. This file
 * replaces the catalogue file with test-only thresholds (never shipped; the mock is hoisted above
 * the import) so that the order of the list can be checked: each country's
 * thresholds are one ladder scaled and shifted its own way, so one wealth
 * lands at a different place in each.
 */
vi.mock("./rankingCatalogue.json", async (importOriginal) => {
  const original = ((await importOriginal()) as { default: Record<string, unknown> }).default;
  const ladder = [-1_000, 0, 1_000, 2_000, 5_000, 10_000, 20_000, 50_000, 100_000, 200_000, 400_000, 800_000, 1_600_000, 3_200_000];
  const keys = ["P10", "P20", "P30", "P40", "P50", "P60", "P70", "P80", "P90", "P95", "P98", "P99", "P99_5", "P99_9"];
  // Scale factor and offset per country; a country not listed keeps its thresholds uncarried.
  const shape: Record<string, [number, number]> = { LU: [4, 0], NO: [1, 0], SG: [2, 0], CH: [1, 0], AU: [1, 20_000], US: [0.001, 0], DK: [1000, 0] };
  const countries = (original.countries as { id: string }[]).map((country) => {
    const [factor, offset] = shape[country.id] ?? [0, 0];
    const percentiles = Object.fromEntries(keys.map((key, index) => [key, factor === 0 ? null : ladder[index] * factor + offset]));
    return { ...country, percentiles };
  });
  return { default: { ...original, countries } };
});

describe("internationalVoreviRankings", () => {
  it("sorts by percentile, or by boundary, keeps catalogue order on ties and leaves uncarried countries out", () => {
    const rankings = internationalVoreviRankings(10_000, "USD", undefined);
    const placed = rankings.map((entry) => [entry.subject.id, entry.status, entry.percentile ?? entry.boundaryPercentile]);
    expect(placed.map(([id, status]) => [id, status])).toEqual([
      ["AU", "below_first"], // every AU threshold lies above 19,000: boundary 10
      ["DK", "available"], // 20.1: between 0 (P20) and 1,000,000 (P30)
      ["LU", "available"], // 41.67: between 8,000 (P40) and 20,000 (P50)
      ["SG", "available"], // 50: exactly its P50
      ["NO", "available"], // 60, ahead of CH, which ties with it
      ["CH", "available"],
      ["US", "above_last"], // every US threshold lies below 3,201: boundary 99.9
    ]);
    expect(placed.map(([, , key]) => key)).toEqual([10, expect.closeTo(20.1, 9), expect.closeTo(40 + 10 / 6, 9), 50, 60, 60, 99.9]);
  });
});
