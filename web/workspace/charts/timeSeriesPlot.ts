// The pure steps of `TimeSeriesChart`: the plot's frame inside the measured
// size, the positions and value axis of the series, the stacked bands, the
// point markers, the milestone flags and the tooltips' lines and placement.
// The component only draws what these return.

import { scaleLinear, type ScaleLinear } from "d3-scale";
import { area as d3Area } from "d3-shape";
import type { ChartSeries } from "../../analysis/evolution";
import { chartMargins, type ChartMargins, datePositions, fixedValueScale, niceValueScale, valueTickIntervals, type ValueScale } from "./chartGeometry";

/** A flag above the curve at one date (a goal reached, a loan ending...). */
export interface ChartMilestone {
  readonly id: string;
  /** "YYYY-MM-DD"; drawn only when it is one of the chart's dates. */
  readonly date: string;
  readonly label: string;
  /** Default #087b49. */
  readonly color?: string;
  /** Written inside the flag when above 1. */
  readonly count?: number;
  /** Lines shown in the tooltip in place of the label. */
  readonly tooltipLabels?: readonly string[];
  /** Extra tooltip lines. */
  readonly details?: readonly string[];
}

/** A horizontal line at a value (a target, a threshold). Drawn only inside the axis range. */
export interface ChartGuide {
  readonly id: string;
  readonly value: number;
  readonly label: string;
  /** Default #596c62. */
  readonly color?: string;
}

export const defaultMilestoneColor = "#087b49";
export const defaultGuideColor = "#596c62";

export function valueAt(series: ChartSeries, date: string): number | undefined {
  for (const point of series.points) if (point.date === date) return point.value;
  return undefined;
}

function pointMap(series: ChartSeries): Map<string, number> {
  const map = new Map<string, number>();
  for (const point of series.points) map.set(point.date, point.value);
  return map;
}

/** The drawing's size and the plot inside its margins. */
export interface PlotFrame {
  readonly width: number;
  readonly height: number;
  readonly compact: boolean;
  readonly margins: ChartMargins;
  readonly plotWidth: number;
  readonly plotHeight: number;
  readonly plotBottom: number;
  readonly plotRight: number;
}

export function plotFrame(size: { readonly width: number; readonly height: number }, compact: boolean): PlotFrame {
  const margins = chartMargins(compact);
  const plotWidth = Math.max(1, size.width - margins.left - margins.right);
  const plotHeight = Math.max(1, size.height - margins.top - margins.bottom);
  return {
    width: size.width,
    height: size.height,
    compact,
    margins,
    plotWidth,
    plotHeight,
    plotBottom: margins.top + plotHeight,
    plotRight: margins.left + plotWidth,
  };
}

/** Where each date and value lands: x per date, each series' values by date, the stacked totals and the value axis. */
export interface SeriesGeometry {
  readonly xs: readonly number[];
  readonly maps: readonly Map<string, number>[];
  readonly totals: readonly number[];
  readonly scale: ValueScale;
  readonly y: ScaleLinear<number, number>;
  readonly dateIndex: ReadonlyMap<string, number>;
}

export function seriesGeometry(
  dates: readonly string[],
  drawable: readonly ChartSeries[],
  plotWidth: number,
  plotHeight: number,
  margins: ChartMargins,
  stacked: boolean,
  valueDomain: { readonly min: number; readonly max: number } | undefined,
): SeriesGeometry {
  const xs = datePositions(dates, plotWidth).map((x) => margins.left + x);
  const maps = drawable.map(pointMap);
  const totals = dates.map((date) => maps.reduce((sum, map) => sum + (map.get(date) ?? 0), 0));
  const intervals = valueTickIntervals(plotHeight);
  const values = stacked ? totals : drawable.flatMap((entry) => entry.points.map((point) => point.value));
  const scale = valueDomain !== undefined ? fixedValueScale(valueDomain, intervals) : niceValueScale(values, stacked, intervals);
  const y = scaleLinear().domain([scale.min, scale.max]).range([margins.top + plotHeight, margins.top]);
  const dateIndex = new Map(dates.map((date, index) => [date, index] as const));
  return { xs, maps, totals, scale, y, dateIndex };
}

export interface StackedArea {
  readonly id: string;
  readonly color: string;
  readonly path: string;
}

/** The series as areas stacked in their order; a missing value counts 0. */
export function stackedAreas(dates: readonly string[], drawable: readonly ChartSeries[], geometry: SeriesGeometry): StackedArea[] {
  const { xs, maps, y } = geometry;
  const running = dates.map(() => 0);
  return drawable.map((entry, position) => {
    const map = maps[position] as Map<string, number>;
    const bands = dates.map((date, index) => {
      const low = running[index] as number;
      const high = low + (map.get(date) ?? 0);
      running[index] = high;
      return { index, low, high };
    });
    const path = d3Area<{ index: number; low: number; high: number }>()
      .x((band) => xs[band.index] as number)
      .y0((band) => y(band.low))
      .y1((band) => y(band.high))(bands);
    return { id: entry.id, color: entry.color, path: path ?? "" };
  });
}

/** A focusable point of the drawing: each value of a line, or each positive total of a stack. */
export interface ChartMarker {
  readonly key: string;
  readonly index: number;
  readonly x: number;
  readonly y: number;
  readonly color: string;
  readonly label: string;
}

export function chartMarkers(
  dates: readonly string[],
  drawable: readonly ChartSeries[],
  geometry: SeriesGeometry,
  stacked: boolean,
  formatDate: (date: string) => string,
  formatValue: (value: number) => string,
): ChartMarker[] {
  const { xs, totals, y, dateIndex } = geometry;
  const markers: ChartMarker[] = [];
  if (stacked) {
    const color = drawable[drawable.length - 1]?.color ?? "#234f3a";
    const labels = drawable.map((entry) => entry.label).join(", ");
    dates.forEach((date, index) => {
      const total = totals[index] as number;
      if (!(total > 0)) return;
      markers.push({ key: `total-${date}`, index, x: xs[index] as number, y: y(total), color, label: `${labels} – ${formatDate(date)}: ${formatValue(total)}` });
    });
    return markers;
  }
  for (const entry of drawable) {
    if (entry.hidePoints === true) continue;
    for (const point of entry.points) {
      const index = dateIndex.get(point.date);
      if (index === undefined || !Number.isFinite(point.value)) continue;
      markers.push({
        key: `${entry.id}-${point.date}`,
        index,
        x: xs[index] as number,
        y: y(point.value),
        color: entry.color,
        label: `${formatDate(point.date)}: ${formatValue(point.value)}`,
      });
    }
  }
  return markers;
}

/** The value a milestone's flag stands on: the stack's total, or the first series' value. */
export function milestoneValue(geometry: SeriesGeometry, stacked: boolean, date: string): number {
  if (stacked) return geometry.totals[geometry.dateIndex.get(date) ?? 0] ?? 0;
  const first = geometry.maps[0];
  return first?.get(date) ?? 0;
}

export interface MilestoneFlag {
  readonly milestone: ChartMilestone;
  readonly value: number;
  readonly x: number;
  readonly valueY: number;
  readonly flagY: number;
}

/** The flags of the milestones at the chart's dates, every other one raised so that neighbours do not overlap. */
export function milestoneFlags(milestones: readonly ChartMilestone[], geometry: SeriesGeometry, stacked: boolean, margins: ChartMargins): MilestoneFlag[] {
  const { xs, y, dateIndex } = geometry;
  return milestones
    .filter((milestone) => dateIndex.has(milestone.date))
    .map((milestone, index) => {
      const value = milestoneValue(geometry, stacked, milestone.date);
      const x = xs[dateIndex.get(milestone.date) ?? 0] ?? margins.left;
      const valueY = y(value);
      const flagY = Math.max(margins.top + 4, valueY - 31 - 19 * (index % 2));
      return { milestone, value, x, valueY, flagY };
    });
}

export interface TooltipPlacement {
  readonly align: "left" | "right" | "center";
  readonly below: boolean;
}

/** The tooltip of the selected date: its lines, the point it hangs from and its placement. */
export interface SelectionTooltip {
  readonly lines: readonly string[];
  readonly anchor: { readonly x: number; readonly y: number };
  readonly placement: TooltipPlacement;
}

export interface SelectionTooltipInput {
  readonly selected: number;
  readonly dates: readonly string[];
  readonly withPoints: readonly ChartSeries[];
  readonly drawable: readonly ChartSeries[];
  readonly markers: readonly ChartMarker[];
  readonly flags: readonly MilestoneFlag[];
  readonly geometry: SeriesGeometry;
  readonly frame: PlotFrame;
  readonly stacked: boolean;
  readonly dateLabel: string;
  readonly valueLabel: string;
  readonly formatDate: (date: string) => string;
  readonly formatValue: (value: number) => string;
}

export function selectionTooltip(input: SelectionTooltipInput): SelectionTooltip | undefined {
  const { selected, geometry, frame, drawable, formatValue } = input;
  const selectedDate = input.dates[selected];
  if (selectedDate === undefined) return undefined;
  const lines = [`${input.dateLabel} ${input.formatDate(selectedDate)}`];
  const valued = input.withPoints.filter((entry) => valueAt(entry, selectedDate) !== undefined);
  for (const entry of valued) {
    const value = valueAt(entry, selectedDate) as number;
    lines.push(valued.length > 1 ? `${entry.label}: ${formatValue(value)}` : `${input.valueLabel} ${formatValue(value)}`);
  }
  const selectedMarkers = input.markers.filter((marker) => marker.index === selected);
  const highest = selectedMarkers.reduce<ChartMarker | undefined>((best, marker) => (best === undefined || marker.y < best.y ? marker : best), undefined);
  const fallbackValue = input.stacked
    ? geometry.totals[selected]
    : drawable.map((entry) => geometry.maps[drawable.indexOf(entry)]?.get(selectedDate)).find((value) => value !== undefined);
  const anchor = highest !== undefined ? { x: highest.x, y: highest.y } : { x: geometry.xs[selected] as number, y: geometry.y(fallbackValue ?? geometry.scale.min) };
  const { margins, plotRight } = frame;
  const align = anchor.x - margins.left <= 130 ? "left" : plotRight - anchor.x <= 130 ? "right" : "center";
  const start = align === "left" ? anchor.x : align === "right" ? anchor.x - 260 : anchor.x - 130;
  const flagInside = input.flags.some((flag) => flag.x + 11 >= start && flag.x - 11 <= start + 260);
  const below = anchor.y - margins.top <= 80 || flagInside;
  return { lines, anchor, placement: { align, below } };
}

/** Where the tooltip of a milestone's flag opens. */
export function milestonePlacement(flag: MilestoneFlag, frame: PlotFrame): TooltipPlacement {
  const { margins, plotRight } = frame;
  return {
    align: flag.x - margins.left <= 150 ? "left" : plotRight - flag.x <= 150 ? "right" : "center",
    below: flag.flagY - margins.top <= 95,
  };
}
