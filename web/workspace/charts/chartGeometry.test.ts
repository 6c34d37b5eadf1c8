import { describe, expect, it } from "vitest";
import {
  chartMargins,
  datePositions,
  dateTickIndices,
  defaultChartSize,
  distributionTooltipId,
  fixedValueScale,
  layoutDistributionGrid,
  nearestIndex,
  niceValueScale,
  valueTickIntervals,
} from "./chartGeometry";

const defaultPlotHeight = defaultChartSize.height - chartMargins(false).top - chartMargins(false).bottom;

describe("value axis", () => {
  it("gives the default plot (296 high) four intervals", () => {
    expect(defaultPlotHeight).toBe(296);
    expect(valueTickIntervals(296)).toBe(4);
    expect(valueTickIntervals(100)).toBe(2);
    expect(valueTickIntervals(2000)).toBe(4);
  });

  it.each([
    { values: [1000, 2500, 3900], ticks: [0, 1000, 2000, 3000, 4000, 5000] },
    { values: [10_000, 39_000], ticks: [0, 10_000, 20_000, 30_000, 40_000, 50_000] },
  ])("puts $values on round steps", ({ values, ticks }) => {
    const scale = niceValueScale(values, false, valueTickIntervals(defaultPlotHeight));
    expect(scale.ticks).toEqual(ticks);
    expect([scale.min, scale.max]).toEqual([ticks[0], ticks[ticks.length - 1]]);
  });

  it("never extends above 0 when every value is negative", () => {
    const scale = niceValueScale([-4000, -1200, -300], false, 4);
    expect(scale.max).toBe(0);
    expect(scale.min).toBeLessThan(-4000);
  });

  it("never goes below 0 for positive data and starts stacked axes at 0", () => {
    expect(niceValueScale([5, 6], false, 4).min).toBeGreaterThanOrEqual(0);
    expect(niceValueScale([400, 900], true, 4).min).toBe(0);
    expect(niceValueScale([400, 900], true, 4).max).toBeGreaterThanOrEqual(900);
  });

  it("gives 0..1 without finite or non-zero values, and a step for a flat line", () => {
    expect(niceValueScale([], false, 4)).toMatchObject({ min: 0, max: 1 });
    expect(niceValueScale([0, 0, Number.NaN], false, 4)).toMatchObject({ min: 0, max: 1 });
    const flat = niceValueScale([2500, 2500], false, 4);
    expect(flat.min).toBeLessThan(2500);
    expect(flat.max).toBeGreaterThan(2500);
  });

  // Near the largest double the padded, rounded-up maximum overflowed to
  // infinity and the tick loop never ended (the page grew until it was killed).
  it.each([
    { values: [1.7e308], stacked: false },
    { values: [1.7e308], stacked: true },
    { values: [0, 1.79e308], stacked: false },
    { values: [-1e308, 1e308], stacked: false },
    { values: [-1.7e308], stacked: false },
    { values: [1e308, Number.POSITIVE_INFINITY, Number.NEGATIVE_INFINITY], stacked: true },
  ])("keeps a finite axis with a few ticks for $values (stacked: $stacked)", ({ values, stacked }) => {
    const scale = niceValueScale(values, stacked, 4);
    expect(Number.isFinite(scale.min) && Number.isFinite(scale.max)).toBe(true);
    expect(scale.max).toBeGreaterThan(scale.min);
    expect(scale.ticks.length).toBeGreaterThanOrEqual(2);
    expect(scale.ticks.length).toBeLessThanOrEqual(13);
    expect(scale.ticks.every(Number.isFinite)).toBe(true);
  });

  it("rounds ticks to 12 significant digits", () => {
    const scale = niceValueScale([0.1, 0.7], false, 3);
    for (const tick of scale.ticks) expect(String(tick).length).toBeLessThan(14);
  });

  it("divides a fixed domain equally and widens an empty one", () => {
    expect(fixedValueScale({ min: 100, max: 0 }, 4).ticks).toEqual([0, 25, 50, 75, 100]);
    expect(fixedValueScale({ min: 3, max: 3 }, 2)).toMatchObject({ min: 3, max: 4, ticks: [3, 3.5, 4] });
  });
});

describe("date axis", () => {
  const dates = Array.from({ length: 30 }, (_, day) => `2026-01-${String(day + 1).padStart(2, "0")}`);

  it.each([
    { width: 500, count: 4 },
    { width: 100, count: 2 },
    { width: 870, count: 6 },
  ])("shows $count ticks on a plot $width wide", ({ width, count }) => {
    const positions = datePositions(dates, width);
    const ticks = dateTickIndices(positions, width);
    expect(ticks).toHaveLength(count);
    expect(ticks[0]).toBe(0);
    expect(ticks[ticks.length - 1]).toBe(dates.length - 1);
  });

  it("never shows more ticks than dates", () => {
    expect(dateTickIndices(datePositions(["2026-01-01", "2026-01-02"], 900), 900)).toEqual([0, 1]);
  });

  it("places dates by time, or by index when a date is invalid or the span is empty", () => {
    expect(datePositions(["2026-01-01", "2026-01-02", "2026-01-11"], 100)).toEqual([0, 10, 100]);
    expect(datePositions(["2026-01-01", "soon", "2026-01-11"], 100)).toEqual([0, 50, 100]);
    expect(datePositions(["2026-01-01", "2026-01-01", "2026-01-01"], 100)).toEqual([0, 50, 100]);
  });

  it("selects the first of equally near dates", () => {
    expect(nearestIndex([0, 10, 20], 5)).toBe(0);
    expect(nearestIndex([0, 10, 20], 16)).toBe(2);
    expect(nearestIndex([], 3)).toBe(-1);
  });
});

describe("distribution grid layout", () => {
  const item = (id: string, weight: number) => ({ id, weight });

  it("splits weights 3 and 1 in a square 75/25 side by side", () => {
    const tiles = layoutDistributionGrid([item("a", 3), item("b", 1)]);
    expect(tiles.map(({ item: entry, ...rect }) => ({ id: entry.id, ...rect }))).toEqual([
      { id: "a", x: 0, y: 0, width: 75, height: 100 },
      { id: "b", x: 75, y: 0, width: 25, height: 100 },
    ]);
  });

  it("leaves out weights that are 0, negative or not finite", () => {
    const tiles = layoutDistributionGrid([item("a", 0), item("b", -2), item("c", Number.NaN), item("d", 5)]);
    expect(tiles).toEqual([{ item: item("d", 5), x: 0, y: 0, width: 100, height: 100 }]);
    expect(layoutDistributionGrid([item("a", 0)])).toEqual([]);
  });

  it("gives every tile an area proportional to its weight and covers the grid", () => {
    const weights = [40, 25, 15, 10, 6, 4];
    const tiles = layoutDistributionGrid(weights.map((weight, index) => item(String(index), weight)));
    let area = 0;
    for (const tile of tiles) {
      expect((tile.width * tile.height) / 100).toBeCloseTo(tile.item.weight, 9);
      area += tile.width * tile.height;
    }
    expect(area).toBeCloseTo(10_000, 6);
  });

  it("extends the first group on a tie and splits a tall rectangle top and bottom", () => {
    // 1 + 1 against 2: running sums 1 (distance 1) then 2 (distance 0): the first group takes two items,
    // the rest (one item of weight 2) the other half.
    const tiles = layoutDistributionGrid([item("a", 1), item("b", 1), item("c", 2)]);
    expect(tiles.find((tile) => tile.item.id === "c")).toMatchObject({ x: 50, width: 50, height: 100 });
    // Inside the left half (50 wide, 100 high) a and b are stacked.
    expect(tiles.find((tile) => tile.item.id === "a")).toMatchObject({ x: 0, y: 0, width: 50, height: 50 });
    expect(tiles.find((tile) => tile.item.id === "b")).toMatchObject({ x: 0, y: 50, width: 50, height: 50 });
  });

  it("matches the plain running-sum split on random weights", () => {
    // Reference: take items while the next one brings the running sum at least as close to half the total.
    const reference = (weights: number[], rect = { x: 0, y: 0, width: 100, height: 100 }): number[][] => {
      if (weights.length === 1) return [[rect.x, rect.y, rect.width, rect.height]];
      const total = weights.reduce((a, b) => a + b, 0);
      let count = 1;
      let running = weights[0] as number;
      while (count < weights.length - 1 && Math.abs(running + (weights[count] as number) - total / 2) <= Math.abs(running - total / 2)) {
        running += weights[count] as number;
        count += 1;
      }
      const share = running / total;
      if (rect.width >= rect.height) {
        const width = rect.width * share;
        return [...reference(weights.slice(0, count), { ...rect, width }), ...reference(weights.slice(count), { ...rect, x: rect.x + width, width: rect.width - width })];
      }
      const height = rect.height * share;
      return [...reference(weights.slice(0, count), { ...rect, height }), ...reference(weights.slice(count), { ...rect, y: rect.y + height, height: rect.height - height })];
    };
    let seed = 7;
    const next = () => ((seed = (seed * 16807) % 2147483647) / 2147483647);
    for (let round = 0; round < 50; round += 1) {
      const weights = Array.from({ length: 1 + Math.floor(next() * 40) }, () => (next() < 0.2 ? 5 : Math.ceil(next() * 100)));
      const tiles = layoutDistributionGrid(weights.map((weight, index) => item(String(index), weight)));
      const expected = reference(weights);
      tiles.forEach((tile, index) => {
        const [x, y, width, height] = expected[index] as number[];
        expect([tile.x, tile.y, tile.width, tile.height].map((value) => value.toFixed(9))).toEqual([x, y, width, height].map((value) => (value as number).toFixed(9)));
      });
    }
  });

  it("names tooltip elements with safe characters only", () => {
    expect(distributionTooltipId("scpi-code-ab c/é")).toBe("distribution-grid-tooltip-scpi-code-ab-c--");
  });
});
