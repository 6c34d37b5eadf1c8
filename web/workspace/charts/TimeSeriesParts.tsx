// The sections `TimeSeriesChart` draws, each from the finished geometry: the
// value grid, the date axis, the guides, the series, the reference mark, the
// points, the milestone flags, the two tooltips and the legend.

import { line as d3Line } from "d3-shape";
import type { ChartSeries, ChartSeriesPoint } from "../../analysis/evolution";
import {
  type ChartGuide,
  type ChartMarker,
  defaultGuideColor,
  defaultMilestoneColor,
  type MilestoneFlag,
  milestonePlacement,
  type PlotFrame,
  type SelectionTooltip,
  type SeriesGeometry,
  type StackedArea,
} from "./timeSeriesPlot";

export function ValueGrid({ frame, geometry, formatValue }: { frame: PlotFrame; geometry: SeriesGeometry; formatValue: (value: number) => string }) {
  const { margins, plotRight } = frame;
  const { y } = geometry;
  return (
    <g className="time-series-chart-grid" aria-hidden="true">
      {geometry.scale.ticks.map((tick) => (
        <g key={`value-${tick}`}>
          <line x1={margins.left} x2={plotRight} y1={y(tick)} y2={y(tick)} />
          <text x={margins.left - 10} y={y(tick)} textAnchor="end" dominantBaseline="middle">
            {formatValue(tick)}
          </text>
        </g>
      ))}
    </g>
  );
}

export function DateAxis(props: {
  dates: readonly string[];
  ticks: readonly number[];
  xs: readonly number[];
  plotBottom: number;
  labelY: number;
  formatDate: (date: string) => string;
}) {
  const { dates, xs, plotBottom } = props;
  return (
    <g className="time-series-chart-dates" aria-hidden="true">
      {props.ticks.map((index, position) => {
        const x = xs[index] as number;
        const anchorText = position === 0 ? "start" : index === dates.length - 1 ? "end" : "middle";
        return (
          <g key={`date-${dates[index]}`}>
            <line x1={x} x2={x} y1={plotBottom} y2={plotBottom + 7} />
            <text x={x} y={props.labelY} textAnchor={anchorText}>
              {props.formatDate(dates[index] as string)}
            </text>
          </g>
        );
      })}
    </g>
  );
}

export function Guides({ guides, frame, geometry }: { guides: readonly ChartGuide[]; frame: PlotFrame; geometry: SeriesGeometry }) {
  const { margins, plotRight } = frame;
  const { scale, y } = geometry;
  return (
    <>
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
    </>
  );
}

/** The stacked areas, or one line per series. */
export function SeriesPaths(props: { areas: readonly StackedArea[] | undefined; drawable: readonly ChartSeries[]; geometry: SeriesGeometry; left: number }) {
  const { xs, y, dateIndex } = props.geometry;
  if (props.areas !== undefined) {
    return (
      <>
        {props.areas.map((entry) => (
          <path key={`area-${entry.id}`} d={entry.path} fill={entry.color} fillOpacity={0.76} stroke="none" />
        ))}
      </>
    );
  }
  const linePath = d3Line<ChartSeriesPoint>()
    .defined((point) => dateIndex.has(point.date) && Number.isFinite(point.value))
    .x((point) => xs[dateIndex.get(point.date) ?? 0] ?? props.left)
    .y((point) => y(point.value));
  return (
    <>
      {props.drawable.map((entry) => (
        <path
          key={`line-${entry.id}`}
          className="time-series-chart-line"
          d={linePath(entry.points as ChartSeriesPoint[]) ?? ""}
          stroke={entry.color}
          strokeDasharray={entry.strokeDasharray}
        />
      ))}
    </>
  );
}

/** The arrow and text marking the first date as carried from the reference date. */
export function ReferenceMark({ x, frame, text }: { x: number; frame: PlotFrame; text: string }) {
  const { compact, plotBottom } = frame;
  const start = compact ? plotBottom - 4 : frame.height - 31;
  return (
    <g className="time-series-chart-reference">
      <path d={`M${x},${start} L${x},${start - 17} M${x - 4},${start - 12} L${x},${start - 17} L${x + 4},${start - 12}`} />
      <text x={x} y={compact ? plotBottom + 48 : frame.height - 14} textAnchor={compact ? "start" : "middle"}>
        {text}
      </text>
    </g>
  );
}

export function PointMarkers({ markers, selected, onSelect }: { markers: readonly ChartMarker[]; selected: number | null; onSelect: (index: number | null) => void }) {
  return (
    <>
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
          onFocus={() => onSelect(marker.index)}
          onBlur={() => onSelect(null)}
          onPointerEnter={() => onSelect(marker.index)}
        />
      ))}
    </>
  );
}

export function MilestoneFlags(props: {
  flags: readonly MilestoneFlag[];
  formatDate: (date: string) => string;
  formatValue: (value: number) => string;
  valueOf: (date: string) => number;
  onActivate: (id: string | null) => void;
}) {
  const { onActivate } = props;
  return (
    <>
      {props.flags.map(({ milestone, x, valueY, flagY }) => {
        const color = milestone.color ?? defaultMilestoneColor;
        const label = [milestone.label, props.formatDate(milestone.date), props.formatValue(props.valueOf(milestone.date))].join(", ");
        return (
          <g
            key={`milestone-${milestone.id}`}
            className="time-series-chart-milestone"
            tabIndex={0}
            role="img"
            aria-label={label}
            onPointerEnter={() => onActivate(milestone.id)}
            onPointerLeave={() => onActivate(null)}
            onFocus={() => onActivate(milestone.id)}
            onBlur={() => onActivate(null)}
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
    </>
  );
}

const percentOf = (value: number, whole: number) => `${(value / whole) * 100}%`;

export function SelectionTooltipBox({ tooltip, frame }: { tooltip: SelectionTooltip; frame: PlotFrame }) {
  const { anchor, placement } = tooltip;
  return (
    <div
      className={`time-series-chart-tooltip align-${placement.align}${placement.below ? " below" : ""}`}
      style={{ left: percentOf(anchor.x, frame.width), top: percentOf(anchor.y, frame.height) }}
      role="status"
    >
      {tooltip.lines.map((line, index) => (
        <span key={index}>{line}</span>
      ))}
    </div>
  );
}

export function MilestoneTooltipBox(props: {
  flag: MilestoneFlag;
  frame: PlotFrame;
  dateLabel: string;
  valueLabel: string;
  formatDate: (date: string) => string;
  formatValue: (value: number) => string;
}) {
  const { flag, frame } = props;
  const placement = milestonePlacement(flag, frame);
  return (
    <div
      className={`time-series-chart-tooltip align-${placement.align}${placement.below ? " below" : ""}`}
      style={{ left: percentOf(flag.x, frame.width), top: percentOf(flag.flagY, frame.height) }}
      role="status"
    >
      {(flag.milestone.tooltipLabels ?? [flag.milestone.label]).map((line, index) => (
        <strong key={`label-${index}`}>{line}</strong>
      ))}
      <span>{`${props.dateLabel} ${props.formatDate(flag.milestone.date)}`}</span>
      <span>{`${props.valueLabel} ${props.formatValue(flag.value)}`}</span>
      {(flag.milestone.details ?? []).map((line, index) => (
        <span key={`detail-${index}`}>{line}</span>
      ))}
    </div>
  );
}

export function Legend({ series }: { series: readonly ChartSeries[] }) {
  return (
    <ul className="time-series-chart-legend">
      {series.map((entry) => (
        <li key={entry.id}>
          <span className="time-series-chart-swatch" style={{ background: entry.color }} aria-hidden="true" />
          {entry.label}
        </li>
      ))}
    </ul>
  );
}
