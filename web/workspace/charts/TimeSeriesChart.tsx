// `TimeSeriesChart`: dated series drawn as lines or stacked areas in SVG,
// with a value axis on round steps, date ticks spaced by the width, an
// optional marker of the period's reference date, horizontal guides,
// milestone flags, and a tooltip that follows the pointer or the keyboard.
// Pure presentation: it receives finished data and formatting functions and
// keeps only its measured size, the selected date and the active milestone.
//
// Amounts are printed only through `formatValue`: pass the page's formatter
// (which prints the mask while the document's values are obfuscated) and the
// chart never shows an amount on its own.

import { scaleLinear } from "d3-scale";
import { area as d3Area, line as d3Line } from "d3-shape";
import { useEffect, useMemo, useRef, useState, type KeyboardEvent, type PointerEvent } from "react";
import type { ChartSeries, ChartSeriesPoint } from "../../analysis/evolution";
import { ChartNoAxesCombined } from "../../dialogs/icons";
import {
  chartMargins,
  datePositions,
  dateTickIndices,
  defaultChartSize,
  fixedValueScale,
  minimumChartSize,
  nearestIndex,
  niceValueScale,
  valueTickIntervals,
} from "./chartGeometry";
import "./charts.css";

export type { ChartSeries, ChartSeriesPoint };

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

export interface TimeSeriesChartProps {
  /** The x positions: "YYYY-MM-DD" texts in order. Fewer than 2 give the empty state. */
  readonly dates: readonly string[];
  /**
   * The series. A series without points is ignored; `hideFromChart` keeps it
   * out of the drawing and the legend (not out of the tooltip);
   * `hideFromLegend` out of the legend; `hidePoints` draws no markers;
   * `strokeDasharray` dashes the line.
   */
  readonly series: readonly ChartSeries[];
  readonly milestones?: readonly ChartMilestone[];
  readonly guides?: readonly ChartGuide[];
  /** Draws the series as areas stacked in their order (a missing value counts 0). */
  readonly stacked?: boolean;
  /** A fixed value axis in place of the one computed from the data. */
  readonly valueDomain?: { readonly min: number; readonly max: number };
  readonly compactXAxis?: boolean;
  readonly showLegend?: boolean;
  /** Shows the legend also for a single series. */
  readonly showSingleSeriesLegend?: boolean;
  readonly showMilestones?: boolean;
  readonly formatDate: (date: string) => string;
  /** Formats every value shown (axis, tooltip, labels): pass one that masks obfuscated amounts. */
  readonly formatValue: (value: number) => string;
  /** Shown in place of the chart when there is nothing to draw. */
  readonly emptyLabel: string;
  /** Tooltip prefix of the value when one series has a value at the date ("Net wealth value:"). */
  readonly valueLabel: string;
  /** Tooltip prefix of the date ("Date:"). */
  readonly dateLabel: string;
  /** Marks the first date as carried from this earlier date, labelled `referenceLabel`. */
  readonly referenceDate?: string;
  readonly referenceLabel?: string;
  /** The drawing's size before it is measured (default 980 x 420). */
  readonly initialSize?: { readonly width: number; readonly height: number };
}

const defaultMilestoneColor = "#087b49";
const defaultGuideColor = "#596c62";

function valueAt(series: ChartSeries, date: string): number | undefined {
  for (const point of series.points) if (point.date === date) return point.value;
  return undefined;
}

function pointMap(series: ChartSeries): Map<string, number> {
  const map = new Map<string, number>();
  for (const point of series.points) map.set(point.date, point.value);
  return map;
}

/** Keeps the chart's size in step with its drawing area. */
function useMeasuredSize(initial: { readonly width: number; readonly height: number }) {
  const ref = useRef<HTMLDivElement>(null);
  const [size, setSize] = useState(initial);
  useEffect(() => {
    const element = ref.current;
    if (element === null || typeof ResizeObserver !== "function") return undefined;
    const observer = new ResizeObserver((entries) => {
      const box = entries[0]?.contentRect;
      if (box === undefined || !(box.width > 0) || !(box.height > 0)) return;
      const width = Math.max(minimumChartSize.width, Math.round(box.width));
      const height = Math.max(minimumChartSize.height, Math.round(box.height));
      setSize((current) =>
        Math.abs(current.width - width) > 1 || Math.abs(current.height - height) > 1 ? { width, height } : current,
      );
    });
    observer.observe(element);
    return () => observer.disconnect();
  }, []);
  return { ref, size };
}

export function TimeSeriesChart({
  dates,
  series,
  milestones = [],
  guides = [],
  stacked = false,
  valueDomain,
  compactXAxis = false,
  showLegend = true,
  showSingleSeriesLegend = false,
  showMilestones = true,
  formatDate,
  formatValue,
  emptyLabel,
  valueLabel,
  dateLabel,
  referenceDate,
  referenceLabel,
  initialSize = defaultChartSize,
}: TimeSeriesChartProps) {
  const { ref, size } = useMeasuredSize(initialSize);
  const [selected, setSelected] = useState<number | null>(null);
  const [activeMilestone, setActiveMilestone] = useState<string | null>(null);

  const withPoints = useMemo(() => series.filter((entry) => entry.points.length > 0), [series]);
  const drawable = useMemo(() => withPoints.filter((entry) => entry.hideFromChart !== true), [withPoints]);
  const legendSeries = drawable.filter((entry) => entry.hideFromLegend !== true);
  const legendShown = showLegend && (legendSeries.length > 1 || (showSingleSeriesLegend && legendSeries.length === 1));
  const compact = compactXAxis || !legendShown;
  const margins = chartMargins(compact);
  const plotWidth = Math.max(1, size.width - margins.left - margins.right);
  const plotHeight = Math.max(1, size.height - margins.top - margins.bottom);
  const showReference = referenceDate !== undefined && referenceLabel !== undefined && referenceDate !== "";

  const geometry = useMemo(() => {
    const xs = datePositions(dates, plotWidth).map((x) => margins.left + x);
    const maps = drawable.map(pointMap);
    const totals = dates.map((date) => maps.reduce((sum, map) => sum + (map.get(date) ?? 0), 0));
    const intervals = valueTickIntervals(plotHeight);
    const values = stacked ? totals : drawable.flatMap((entry) => entry.points.map((point) => point.value));
    const scale = valueDomain !== undefined ? fixedValueScale(valueDomain, intervals) : niceValueScale(values, stacked, intervals);
    const y = scaleLinear().domain([scale.min, scale.max]).range([margins.top + plotHeight, margins.top]);
    const dateIndex = new Map(dates.map((date, index) => [date, index] as const));
    return { xs, maps, totals, scale, y, dateIndex };
  }, [dates, drawable, plotWidth, plotHeight, margins.left, margins.top, stacked, valueDomain]);

  const chartName = drawable.map((entry) => entry.label).join(", ");

  if (dates.length < 2 || drawable.length === 0) {
    return (
      <div className="time-series-chart">
        <div className="time-series-chart-drawing" ref={ref}>
          <div className="time-series-chart-empty" role="status">
            <ChartNoAxesCombined size={28} aria-hidden="true" />
            <span>{emptyLabel}</span>
          </div>
        </div>
      </div>
    );
  }

  const { xs, maps, totals, scale, y, dateIndex } = geometry;
  const xOf = (date: string) => xs[dateIndex.get(date) ?? 0] ?? margins.left;
  const plotBottom = margins.top + plotHeight;
  const plotRight = margins.left + plotWidth;

  // Paths
  const linePath = d3Line<ChartSeriesPoint>()
    .defined((point) => dateIndex.has(point.date) && Number.isFinite(point.value))
    .x((point) => xOf(point.date))
    .y((point) => y(point.value));
  const areas: { id: string; color: string; path: string }[] = [];
  if (stacked) {
    const running = dates.map(() => 0);
    drawable.forEach((entry, position) => {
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
      areas.push({ id: entry.id, color: entry.color, path: path ?? "" });
    });
  }

  // Point markers
  interface Marker {
    readonly key: string;
    readonly index: number;
    readonly x: number;
    readonly y: number;
    readonly color: string;
    readonly label: string;
  }
  const markers: Marker[] = [];
  if (stacked) {
    const color = drawable[drawable.length - 1]?.color ?? "#234f3a";
    const labels = drawable.map((entry) => entry.label).join(", ");
    dates.forEach((date, index) => {
      const total = totals[index] as number;
      if (!(total > 0)) return;
      markers.push({ key: `total-${date}`, index, x: xs[index] as number, y: y(total), color, label: `${labels} – ${formatDate(date)}: ${formatValue(total)}` });
    });
  } else {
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
  }

  // Milestones
  const milestoneValue = (date: string): number => {
    if (stacked) return totals[dateIndex.get(date) ?? 0] ?? 0;
    const first = maps[0];
    return first?.get(date) ?? 0;
  };
  const flags = showMilestones
    ? milestones
        .filter((milestone) => dateIndex.has(milestone.date))
        .map((milestone, index) => {
          const value = milestoneValue(milestone.date);
          const x = xOf(milestone.date);
          const valueY = y(value);
          const flagY = Math.max(margins.top + 4, valueY - 31 - 19 * (index % 2));
          return { milestone, value, x, valueY, flagY };
        })
    : [];

  // Selection and tooltip
  const selectedDate = selected !== null ? dates[selected] : undefined;
  const selectedMarkers = selected !== null ? markers.filter((marker) => marker.index === selected) : [];
  const toSvgX = (event: PointerEvent<SVGRectElement>): number => {
    const box = (event.currentTarget.ownerSVGElement ?? event.currentTarget).getBoundingClientRect();
    return box.width > 0 ? ((event.clientX - box.left) * size.width) / box.width : event.clientX - box.left;
  };
  const tooltipLines: string[] = [];
  let anchor: { x: number; y: number } | undefined;
  if (selectedDate !== undefined && selected !== null) {
    tooltipLines.push(`${dateLabel} ${formatDate(selectedDate)}`);
    const valued = withPoints.filter((entry) => valueAt(entry, selectedDate) !== undefined);
    for (const entry of valued) {
      const value = valueAt(entry, selectedDate) as number;
      tooltipLines.push(valued.length > 1 ? `${entry.label}: ${formatValue(value)}` : `${valueLabel} ${formatValue(value)}`);
    }
    const highest = selectedMarkers.reduce<Marker | undefined>((best, marker) => (best === undefined || marker.y < best.y ? marker : best), undefined);
    const fallbackValue = stacked ? totals[selected] : drawable.map((entry) => maps[drawable.indexOf(entry)]?.get(selectedDate)).find((value) => value !== undefined);
    anchor = highest !== undefined ? { x: highest.x, y: highest.y } : { x: xs[selected] as number, y: y(fallbackValue ?? scale.min) };
  }
  const tooltipPlacement = (() => {
    if (anchor === undefined) return undefined;
    const align = anchor.x - margins.left <= 130 ? "left" : plotRight - anchor.x <= 130 ? "right" : "center";
    const start = align === "left" ? anchor.x : align === "right" ? anchor.x - 260 : anchor.x - 130;
    const flagInside = flags.some((flag) => flag.x + 11 >= start && flag.x - 11 <= start + 260);
    const below = anchor.y - margins.top <= 80 || flagInside;
    return { align, below };
  })();

  const active = flags.find((flag) => flag.milestone.id === activeMilestone);
  const milestonePlacement = active
    ? {
        align: active.x - margins.left <= 150 ? "left" : plotRight - active.x <= 150 ? "right" : "center",
        below: active.flagY - margins.top <= 95,
      }
    : undefined;

  const onKeyDown = (event: KeyboardEvent<SVGElement>) => {
    if (event.key === "Escape") {
      setSelected(null);
      setActiveMilestone(null);
    }
  };

  const dateTicks = dateTickIndices(datePositions(dates, plotWidth), plotWidth);
  const dateLabelY = plotBottom + (compact && showReference ? 26 : 44);
  const percentX = (x: number) => `${(x / size.width) * 100}%`;
  const percentY = (value: number) => `${(value / size.height) * 100}%`;

  return (
    <div className="time-series-chart">
      <div className="time-series-chart-drawing" ref={ref}>
        <svg
          role="img"
          aria-label={chartName}
          viewBox={`0 0 ${size.width} ${size.height}`}
          width="100%"
          height="100%"
          preserveAspectRatio="none"
          onKeyDown={onKeyDown}
        >
          <g className="time-series-chart-grid" aria-hidden="true">
            {scale.ticks.map((tick) => (
              <g key={`value-${tick}`}>
                <line x1={margins.left} x2={plotRight} y1={y(tick)} y2={y(tick)} />
                <text x={margins.left - 10} y={y(tick)} textAnchor="end" dominantBaseline="middle">
                  {formatValue(tick)}
                </text>
              </g>
            ))}
          </g>
          <g className="time-series-chart-dates" aria-hidden="true">
            {dateTicks.map((index, position) => {
              const x = xs[index] as number;
              const anchorText = position === 0 ? "start" : index === dates.length - 1 ? "end" : "middle";
              return (
                <g key={`date-${dates[index]}`}>
                  <line x1={x} x2={x} y1={plotBottom} y2={plotBottom + 7} />
                  <text x={x} y={dateLabelY} textAnchor={anchorText}>
                    {formatDate(dates[index] as string)}
                  </text>
                </g>
              );
            })}
          </g>
          {guides
            .filter((guide) => guide.value >= scale.min && guide.value <= scale.max)
            .map((guide) => (
              <g key={`guide-${guide.id}`} className="time-series-chart-guide">
                <line x1={margins.left} x2={plotRight} y1={y(guide.value)} y2={y(guide.value)} stroke={guide.color ?? defaultGuideColor} />
                <text x={plotRight - 4} y={y(guide.value) - 7} textAnchor="end" fill={guide.color ?? defaultGuideColor}>
                  {guide.label}
                </text>
              </g>
            ))}
          {stacked
            ? areas.map((entry) => <path key={`area-${entry.id}`} d={entry.path} fill={entry.color} fillOpacity={0.76} stroke="none" />)
            : drawable.map((entry) => (
                <path
                  key={`line-${entry.id}`}
                  className="time-series-chart-line"
                  d={linePath(entry.points as ChartSeriesPoint[]) ?? ""}
                  stroke={entry.color}
                  strokeDasharray={entry.strokeDasharray}
                />
              ))}
          {showReference ? (
            <g className="time-series-chart-reference">
              <path
                d={(() => {
                  const x = xs[0] as number;
                  const start = compact ? plotBottom - 4 : size.height - 31;
                  return `M${x},${start} L${x},${start - 17} M${x - 4},${start - 12} L${x},${start - 17} L${x + 4},${start - 12}`;
                })()}
              />
              <text
                x={xs[0]}
                y={compact ? plotBottom + 48 : size.height - 14}
                textAnchor={compact ? "start" : "middle"}
              >{`${referenceLabel} ${formatDate(referenceDate as string)}`}</text>
            </g>
          ) : null}
          {selected !== null ? (
            <line className="time-series-chart-cursor" x1={xs[selected]} x2={xs[selected]} y1={margins.top} y2={plotBottom} aria-hidden="true" />
          ) : null}
          <rect
            className="time-series-chart-overlay"
            x={margins.left}
            y={margins.top}
            width={plotWidth}
            height={plotHeight}
            onPointerMove={(event) => setSelected(nearestIndex(xs, toSvgX(event)))}
            onPointerLeave={() => setSelected(null)}
          />
          {markers.map((marker) => (
            <circle
              key={marker.key}
              className="time-series-chart-point"
              cx={marker.x}
              cy={marker.y}
              r={selected === marker.index ? 5 : 3}
              fill={marker.color}
              tabIndex={0}
              role="img"
              aria-label={marker.label}
              onFocus={() => setSelected(marker.index)}
              onBlur={() => setSelected(null)}
              onPointerEnter={() => setSelected(marker.index)}
            />
          ))}
          {flags.map(({ milestone, x, valueY, flagY }) => {
            const color = milestone.color ?? defaultMilestoneColor;
            const label = [milestone.label, formatDate(milestone.date), formatValue(milestoneValue(milestone.date))].join(", ");
            return (
              <g
                key={`milestone-${milestone.id}`}
                className="time-series-chart-milestone"
                tabIndex={0}
                role="img"
                aria-label={label}
                onPointerEnter={() => setActiveMilestone(milestone.id)}
                onPointerLeave={() => setActiveMilestone(null)}
                onFocus={() => setActiveMilestone(milestone.id)}
                onBlur={() => setActiveMilestone(null)}
              >
                <line x1={x} x2={x} y1={flagY + 16} y2={valueY} stroke={color} />
                <path d={`M${x},${flagY} L${x + 22},${flagY + 8} L${x},${flagY + 16} Z`} fill="#ffffff" stroke={color} strokeWidth={2.4} />
                {milestone.count !== undefined && milestone.count > 1 ? (
                  <text x={x + 8} y={flagY + 8} dominantBaseline="middle" textAnchor="middle" fill={color}>
                    {milestone.count}
                  </text>
                ) : null}
              </g>
            );
          })}
        </svg>
        {anchor !== undefined && tooltipPlacement !== undefined && tooltipLines.length > 0 && active === undefined ? (
          <div
            className={`time-series-chart-tooltip align-${tooltipPlacement.align}${tooltipPlacement.below ? " below" : ""}`}
            style={{ left: percentX(anchor.x), top: percentY(anchor.y) }}
            role="status"
          >
            {tooltipLines.map((line, index) => (
              <span key={index}>{line}</span>
            ))}
          </div>
        ) : null}
        {active !== undefined && milestonePlacement !== undefined ? (
          <div
            className={`time-series-chart-tooltip align-${milestonePlacement.align}${milestonePlacement.below ? " below" : ""}`}
            style={{ left: percentX(active.x), top: percentY(active.flagY) }}
            role="status"
          >
            {(active.milestone.tooltipLabels ?? [active.milestone.label]).map((line, index) => (
              <strong key={`label-${index}`}>{line}</strong>
            ))}
            <span>{`${dateLabel} ${formatDate(active.milestone.date)}`}</span>
            <span>{`${valueLabel} ${formatValue(active.value)}`}</span>
            {(active.milestone.details ?? []).map((line, index) => (
              <span key={`detail-${index}`}>{line}</span>
            ))}
          </div>
        ) : null}
      </div>
      {legendShown ? (
        <ul className="time-series-chart-legend">
          {legendSeries.map((entry) => (
            <li key={entry.id}>
              <span className="time-series-chart-swatch" style={{ background: entry.color }} aria-hidden="true" />
              {entry.label}
            </li>
          ))}
        </ul>
      ) : null}
    </div>
  );
}
