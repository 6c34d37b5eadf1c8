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

import { useEffect, useMemo, useRef, useState, type KeyboardEvent, type PointerEvent, type RefObject } from "react";
import type { ChartSeries, ChartSeriesPoint } from "../../analysis/evolution";
import { ChartNoAxesCombined } from "../../dialogs/icons";
import { datePositions, dateTickIndices, defaultChartSize, minimumChartSize, nearestIndex } from "./chartGeometry";
import { DateAxis, Guides, Legend, MilestoneFlags, MilestoneTooltipBox, PointMarkers, ReferenceMark, SelectionTooltipBox, SeriesPaths, ValueGrid } from "./TimeSeriesParts";
import {
  type ChartGuide,
  chartMarkers,
  type ChartMilestone,
  milestoneFlags,
  milestoneValue,
  plotFrame,
  selectionTooltip,
  seriesGeometry,
  stackedAreas,
} from "./timeSeriesPlot";
import "./charts.css";

export type { ChartGuide, ChartMilestone, ChartSeries, ChartSeriesPoint };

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

/** The selected date (pointer or keyboard) and the milestone whose flag is active; Escape clears both. */
function useChartSelection() {
  const [selected, setSelected] = useState<number | null>(null);
  const [activeMilestone, setActiveMilestone] = useState<string | null>(null);
  const onKeyDown = (event: KeyboardEvent<SVGElement>) => {
    if (event.key === "Escape") {
      setSelected(null);
      setActiveMilestone(null);
    }
  };
  return { selected, setSelected, activeMilestone, setActiveMilestone, onKeyDown };
}

function EmptyChart({ drawingRef, label }: { drawingRef: RefObject<HTMLDivElement | null>; label: string }) {
  return (
    <div className="time-series-chart">
      <div className="time-series-chart-drawing" ref={drawingRef}>
        <div className="time-series-chart-empty" role="status">
          <ChartNoAxesCombined size={28} aria-hidden="true" />
          <span>{label}</span>
        </div>
      </div>
    </div>
  );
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
  const { selected, setSelected, activeMilestone, setActiveMilestone, onKeyDown } = useChartSelection();

  const withPoints = useMemo(() => series.filter((entry) => entry.points.length > 0), [series]);
  const drawable = useMemo(() => withPoints.filter((entry) => entry.hideFromChart !== true), [withPoints]);
  const legendSeries = drawable.filter((entry) => entry.hideFromLegend !== true);
  const legendShown = showLegend && (legendSeries.length > 1 || (showSingleSeriesLegend && legendSeries.length === 1));
  const frame = plotFrame(size, compactXAxis || !legendShown);
  const { margins, plotWidth, plotHeight, plotBottom, compact } = frame;
  const showReference = referenceDate !== undefined && referenceLabel !== undefined && referenceDate !== "";

  const geometry = useMemo(
    () => seriesGeometry(dates, drawable, plotWidth, plotHeight, margins, stacked, valueDomain),
    // The margins follow `compact`; their left and top are what the geometry reads.
    [dates, drawable, plotWidth, plotHeight, margins.left, margins.top, stacked, valueDomain],
  );

  if (dates.length < 2 || drawable.length === 0) return <EmptyChart drawingRef={ref} label={emptyLabel} />;

  const { xs } = geometry;
  const markers = chartMarkers(dates, drawable, geometry, stacked, formatDate, formatValue);
  const flags = showMilestones ? milestoneFlags(milestones, geometry, stacked, margins) : [];
  const tooltip =
    selected === null
      ? undefined
      : selectionTooltip({ selected, dates, withPoints, drawable, markers, flags, geometry, frame, stacked, dateLabel, valueLabel, formatDate, formatValue });
  const active = flags.find((flag) => flag.milestone.id === activeMilestone);
  const toSvgX = (event: PointerEvent<SVGRectElement>): number => {
    const box = (event.currentTarget.ownerSVGElement ?? event.currentTarget).getBoundingClientRect();
    return box.width > 0 ? ((event.clientX - box.left) * size.width) / box.width : event.clientX - box.left;
  };

  return (
    <div className="time-series-chart">
      <div className="time-series-chart-drawing" ref={ref}>
        <svg
          role="img"
          aria-label={drawable.map((entry) => entry.label).join(", ")}
          viewBox={`0 0 ${size.width} ${size.height}`}
          width="100%"
          height="100%"
          preserveAspectRatio="none"
          onKeyDown={onKeyDown}
        >
          <ValueGrid frame={frame} geometry={geometry} formatValue={formatValue} />
          <DateAxis
            dates={dates}
            ticks={dateTickIndices(datePositions(dates, plotWidth), plotWidth)}
            xs={xs}
            plotBottom={plotBottom}
            labelY={plotBottom + (compact && showReference ? 26 : 44)}
            formatDate={formatDate}
          />
          <Guides guides={guides} frame={frame} geometry={geometry} />
          <SeriesPaths areas={stacked ? stackedAreas(dates, drawable, geometry) : undefined} drawable={drawable} geometry={geometry} left={margins.left} />
          {showReference ? <ReferenceMark x={xs[0] as number} frame={frame} text={`${referenceLabel} ${formatDate(referenceDate as string)}`} /> : null}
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
          <PointMarkers markers={markers} selected={selected} onSelect={setSelected} />
          <MilestoneFlags
            flags={flags}
            formatDate={formatDate}
            formatValue={formatValue}
            valueOf={(date) => milestoneValue(geometry, stacked, date)}
            onActivate={setActiveMilestone}
          />
        </svg>
        {tooltip !== undefined && active === undefined ? <SelectionTooltipBox tooltip={tooltip} frame={frame} /> : null}
        {active !== undefined ? (
          <MilestoneTooltipBox flag={active} frame={frame} dateLabel={dateLabel} valueLabel={valueLabel} formatDate={formatDate} formatValue={formatValue} />
        ) : null}
      </div>
      {legendShown ? <Legend series={legendSeries} /> : null}
    </div>
  );
}
