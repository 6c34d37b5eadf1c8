// Pure geometry of the shared charts: the value axis ("nice" or fixed), the
// x positions of dated points, the date ticks, the tick count that fits a
// plot's height, and the tile layout of the distribution grid. The chart
// components (TimeSeriesChart.tsx, DistributionGrid.tsx) draw from these; the
// arithmetic is fixed here so that every chart of the application reads the
// same axis for the same data.

/** The chart's coordinate system before its drawing area is measured. */
export const defaultChartSize = Object.freeze({ width: 980, height: 420 });
export const minimumChartSize = Object.freeze({ width: 320, height: 300 });

export interface ChartMargins {
  readonly top: number;
  readonly right: number;
  readonly bottom: number;
  readonly left: number;
}

/** Margins around the plot; the date axis needs less room when it is compact. */
export function chartMargins(compactXAxis: boolean): ChartMargins {
  return { top: 24, right: 28, left: 82, bottom: compactXAxis ? 64 : 100 };
}

export interface ValueScale {
  readonly min: number;
  readonly max: number;
  /** Tick values from `min` to `max`, rounded to 12 significant digits. */
  readonly ticks: readonly number[];
}

/** Number of intervals of the value axis for a plot height: 2 to 4. */
export function valueTickIntervals(plotHeight: number): number {
  const count = Math.min(5, Math.max(3, Math.round(plotHeight / 75) + 1)) - 1;
  return Math.min(4, Math.max(2, count));
}

function roundSignificant(value: number): number {
  return value === 0 ? 0 : Number(value.toPrecision(12));
}

// Bounds of the value axis's arithmetic: values beyond the first are drawn at
// it (near the largest double, padding and rounding up overflow to infinity),
// and an axis never has more ticks than the second, whatever the data.
const largestAxisValue = 1e300;
const mostTicks = 12;

function ticksBetween(min: number, max: number, step: number): number[] {
  const ticks: number[] = [];
  const count = Math.round((max - min) / step);
  const bounded = Number.isFinite(count) ? Math.min(Math.max(count, 0), mostTicks) : 0;
  for (let index = 0; index <= bounded; index += 1) ticks.push(roundSignificant(min + index * step));
  return ticks;
}

/**
 * A value axis over the data with round steps (1, 2, 2.5, 5 or 10 times a
 * power of ten), padded so that the extremes do not touch the plot's edges,
 * never crossing 0 when the data does not. Stacked charts start at 0.
 */
export function niceValueScale(values: readonly number[], stacked: boolean, intervals: number): ValueScale {
  const finite = values
    .filter((value) => Number.isFinite(value))
    .map((value) => Math.min(largestAxisValue, Math.max(-largestAxisValue, value)));
  let low: number;
  let high: number;
  let dataMin = 0;
  if (finite.length === 0 || finite.every((value) => value === 0)) {
    low = 0;
    high = 1;
  } else if (stacked) {
    low = 0;
    high = Math.max(1, Math.max(...finite));
  } else {
    dataMin = Math.min(...finite);
    const dataMax = Math.max(...finite);
    const range = dataMax - dataMin;
    const magnitude = Math.max(Math.abs(dataMin), Math.abs(dataMax));
    const pad = range > 0 ? Math.max(range * 0.05, magnitude * 0.005) : Math.max(magnitude * 0.05, 0.000001);
    low = dataMin - pad;
    high = dataMax + pad;
    if (dataMin >= 0 && low < 0) low = 0;
    if (dataMax <= 0 && high > 0) high = 0;
  }
  const raw = (high - low) / intervals;
  const magnitude = 10 ** Math.floor(Math.log10(raw));
  const fraction = raw / magnitude;
  const wideStep = !stacked && intervals === 4 && dataMin > 0 && high >= 1000;
  let factor: number;
  if (fraction <= 1) factor = 1;
  else if (fraction <= 2) factor = 2;
  else if (fraction <= 2.5 || (wideStep && fraction <= 3)) factor = 2.5;
  else if (fraction <= 5) factor = 5;
  else factor = 10;
  const step = factor * magnitude;
  const min = stacked ? 0 : roundSignificant(Math.floor(low / step) * step);
  const max = Math.max(roundSignificant(Math.ceil(high / step) * step), roundSignificant(min + step));
  return { min, max, ticks: ticksBetween(min, max, step) };
}

/** A value axis over a given domain, divided into equal intervals. */
export function fixedValueScale(domain: { readonly min: number; readonly max: number }, intervals: number): ValueScale {
  const min = Math.min(domain.min, domain.max);
  let max = Math.max(domain.min, domain.max);
  if (max === min) max = min + 1;
  const count = Math.min(4, Math.max(2, intervals));
  const ticks: number[] = [];
  for (let index = 0; index <= count; index += 1) ticks.push(roundSignificant(min + ((max - min) * index) / count));
  return { min, max, ticks };
}

const isoDatePattern = /^(\d{4})-(\d{2})-(\d{2})$/;

function dayOf(date: string): number | undefined {
  const match = isoDatePattern.exec(date);
  if (match === null) return undefined;
  const time = Date.UTC(Number(match[1]), Number(match[2]) - 1, Number(match[3]));
  return Number.isFinite(time) ? time / 86_400_000 : undefined;
}

/**
 * x positions (0 to `width`) of the dates: proportional to the time between
 * the first and the last date; evenly spaced by index when a date is not a
 * valid "YYYY-MM-DD" or the first and last dates are equal.
 */
export function datePositions(dates: readonly string[], width: number): number[] {
  if (dates.length === 0) return [];
  if (dates.length === 1) return [0];
  const days = dates.map(dayOf);
  const first = days[0];
  const last = days[days.length - 1];
  if (days.some((day) => day === undefined) || first === last) {
    return dates.map((_, index) => (index / (dates.length - 1)) * width);
  }
  const span = (last as number) - (first as number);
  return days.map((day) => (((day as number) - (first as number)) / span) * width);
}

/** Index of the position nearest to x (the first of equally near ones); -1 without positions. */
export function nearestIndex(positions: readonly number[], x: number): number {
  let best = -1;
  let bestDistance = Number.POSITIVE_INFINITY;
  positions.forEach((position, index) => {
    const distance = Math.abs(position - x);
    if (distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  });
  return best;
}

/**
 * Indices of the dates that carry a label on a plot `width` wide: one per
 * 165 pixels and at least 2 (never more than there are dates), each the date
 * nearest to its even share of the width, duplicates removed.
 */
export function dateTickIndices(positions: readonly number[], width: number): number[] {
  const count = Math.min(positions.length, Math.max(2, Math.floor(width / 165) + 1));
  if (count <= 1) return positions.length === 1 ? [0] : [];
  const indices: number[] = [];
  for (let k = 0; k < count; k += 1) {
    const index = nearestIndex(positions, (k / (count - 1)) * width);
    if (!indices.includes(index)) indices.push(index);
  }
  return indices;
}

export interface GridTileLayout<T> {
  readonly item: T;
  /** Position and size in per cent of the grid. */
  readonly x: number;
  readonly y: number;
  readonly width: number;
  readonly height: number;
}

interface Rect {
  readonly x: number;
  readonly y: number;
  readonly width: number;
  readonly height: number;
}

/**
 * Tiles whose areas are proportional to the weights, in per cent of the
 * grid. Items keep their order; weights that are not finite and above 0 are
 * left out. Each step splits the items where their running sum comes closest
 * to half the total (ties extend the first group) and gives the first group
 * its share of the rectangle: its left part when the rectangle is at least as
 * wide as high, else its top part.
 */
export function layoutDistributionGrid<T extends { readonly weight: number }>(items: readonly T[]): GridTileLayout<T>[] {
  const kept = items.filter((item) => Number.isFinite(item.weight) && item.weight > 0);
  const tiles: GridTileLayout<T>[] = [];
  // prefix[i] is the sum of the first i weights: a group's running sums are differences of two entries.
  const prefix = new Float64Array(kept.length + 1);
  kept.forEach((item, index) => {
    prefix[index + 1] = (prefix[index] as number) + item.weight;
  });
  const split = (from: number, to: number, rect: Rect): void => {
    const count = to - from;
    if (count <= 0) return;
    if (count === 1) {
      tiles.push({ item: kept[from] as T, ...rect });
      return;
    }
    const base = prefix[from] as number;
    const total = (prefix[to] as number) - base;
    const half = total / 2;
    const sum = (size: number) => (prefix[from + size] as number) - base;
    // The first group size whose running sum reaches half the total (at most count - 1)...
    let low = 1;
    let high = count - 1;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (sum(middle) >= half) high = middle;
      else low = middle + 1;
    }
    // ...or the one before it when that one is strictly closer (a tie extends the first group).
    let size = low;
    if (size > 1 && Math.abs(sum(size) - half) > Math.abs(sum(size - 1) - half)) size -= 1;
    const share = sum(size) / total;
    if (rect.width >= rect.height) {
      const width = rect.width * share;
      split(from, from + size, { ...rect, width });
      split(from + size, to, { x: rect.x + width, y: rect.y, width: rect.width - width, height: rect.height });
    } else {
      const height = rect.height * share;
      split(from, from + size, { ...rect, height });
      split(from + size, to, { x: rect.x, y: rect.y + height, width: rect.width, height: rect.height - height });
    }
  };
  split(0, kept.length, { x: 0, y: 0, width: 100, height: 100 });
  return tiles;
}

/** The id of a tile's tooltip element: every character other than letters, digits, "_" and "-" becomes "-". */
export function distributionTooltipId(itemId: string): string {
  return `distribution-grid-tooltip-${itemId.replace(/[^A-Za-z0-9_-]/g, "-")}`;
}
