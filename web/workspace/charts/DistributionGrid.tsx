// `DistributionGrid`: weighted items drawn as a grid of rectangles whose
// areas are proportional to their weights (layout in chartGeometry.ts), each
// tile a button with a tooltip shown on hover or focus and pinned by a click.
// Pure presentation: it keeps only the hovered and the pinned item.
//
// Values are printed only through `formatValue`: pass the page's formatter,
// which prints the mask while the document's values are obfuscated. Shares
// in per cent are not amounts and are always shown.

import { memo, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { distributionTooltipId, layoutDistributionGrid, type GridTileLayout } from "./chartGeometry";
import "./charts.css";

export interface DistributionItem {
  /** Unique within the grid. */
  readonly id: string;
  readonly label: string;
  /** A second line (may be empty). */
  readonly detail: string;
  /** The amount shown (through `formatValue`). */
  readonly value: number;
  /** The tile's area share; items whose weight is not finite and above 0 are not drawn. */
  readonly weight: number;
  /** CSS colour of the tile. */
  readonly color: string;
  /** Optional picture (a flag, a logo) shown before the label. */
  readonly image?: string;
}

export interface DistributionGridProps {
  /** The items in display order (usually largest first). */
  readonly items: readonly DistributionItem[];
  readonly formatValue: (value: number) => string;
  /** The grid's accessible name. */
  readonly ariaLabel: string;
  /** Shown when no item has a positive weight. */
  readonly emptyContent: ReactNode;
  /** Formats a share in per cent (default: the whole number and "%"). */
  readonly formatShare?: (percent: number) => string;
}

const defaultShare = (percent: number) => `${Math.round(percent)}%`;

/** The id of the tile an event happened in, or null outside the tiles. */
function tileIdOf(target: EventTarget | null): string | null {
  const tile = target instanceof Element ? target.closest("[data-tile-id]") : null;
  return tile?.getAttribute("data-tile-id") ?? null;
}

export function DistributionGrid({ items, formatValue, ariaLabel, emptyContent, formatShare = defaultShare }: DistributionGridProps) {
  const tiles = useMemo(() => layoutDistributionGrid(items), [items]);
  const total = useMemo(() => tiles.reduce((sum, tile) => sum + tile.item.weight, 0), [tiles]);
  const groups = useMemo(() => tileGroups(tiles), [tiles]);
  const [hovered, setHovered] = useState<string | null>(null);
  const [pinned, setPinned] = useState<string | null>(null);
  const grid = useRef<HTMLDivElement>(null);

  // A tooltip whose item disappeared is cleared.
  useEffect(() => {
    const ids = new Set(tiles.map((tile) => tile.item.id));
    if (hovered !== null && !ids.has(hovered)) setHovered(null);
    if (pinned !== null && !ids.has(pinned)) setPinned(null);
  }, [tiles, hovered, pinned]);

  // A press outside the grid unpins.
  useEffect(() => {
    if (pinned === null) return undefined;
    const onPointerDown = (event: Event) => {
      if (grid.current !== null && event.target instanceof Node && grid.current.contains(event.target)) return;
      setPinned(null);
      setHovered(null);
    };
    document.addEventListener("pointerdown", onPointerDown);
    return () => document.removeEventListener("pointerdown", onPointerDown);
  }, [pinned]);

  if (tiles.length === 0 || !(total > 0)) return <div className="distribution-grid-empty">{emptyContent}</div>;

  const shown = pinned ?? hovered;
  const shownTile = tiles.find((tile) => tile.item.id === shown);
  const tooltipLeft = (() => {
    if (shownTile === undefined) return "0px";
    // Read only for a tooltip on screen: a width read while rendering lays
    // the window out first, and the grid renders with every page it is on.
    const width = grid.current?.clientWidth ?? 0;
    const centre = shownTile.x + shownTile.width / 2;
    if (width <= 280) return "50%";
    const pixels = Math.min(width - 140, Math.max(140, (centre / 100) * width));
    return `${pixels}px`;
  })();
  const tooltipTop = shownTile !== undefined ? `${Math.min(85, Math.max(15, shownTile.y + shownTile.height / 2))}%` : "0%";

  return (
    <div
      ref={grid}
      className="distribution-grid"
      role="group"
      aria-label={ariaLabel}
      // One set of handlers for every tile (a grid may hold thousands): the tile is found from the event's target.
      onPointerOver={(event) => {
        const id = tileIdOf(event.target);
        if (id !== null) setHovered(id);
      }}
      onPointerOut={(event) => {
        const id = tileIdOf(event.target);
        if (id !== null && tileIdOf(event.relatedTarget) !== id) setHovered((current) => (current === id ? null : current));
      }}
      onFocus={(event) => {
        const id = tileIdOf(event.target);
        if (id !== null) setHovered(id);
      }}
      onBlur={(event) => {
        const id = tileIdOf(event.target);
        if (id !== null) setHovered((current) => (current === id && pinned !== id ? null : current));
      }}
      onClick={(event) => {
        const id = tileIdOf(event.target);
        if (id !== null) setPinned((current) => (current === id ? null : id));
      }}
      onKeyDown={(event) => {
        if (event.key === "Escape" && (pinned !== null || hovered !== null)) {
          event.stopPropagation();
          setPinned(null);
          setHovered(null);
        }
      }}
    >
      {groups.map((group, index) => (
        <DistributionTiles
          key={index}
          tiles={group}
          total={total}
          formatValue={formatValue}
          formatShare={formatShare}
          pinned={holds(group, pinned) ? pinned : null}
          shown={holds(group, shown) ? shown : null}
        />
      ))}
      {shownTile !== undefined ? (
        <div
          id={distributionTooltipId(shownTile.item.id)}
          className="distribution-grid-tooltip"
          role="tooltip"
          style={{ left: tooltipLeft, top: tooltipTop }}
        >
          <strong>{shownTile.item.label}</strong>
          {shownTile.item.detail !== "" ? <span>{shownTile.item.detail}</span> : null}
          <span>{`${formatValue(shownTile.item.value)} · ${formatShare((shownTile.item.weight / total) * 100)}`}</span>
        </div>
      ) : null}
    </div>
  );
}

/**
 * Tiles per group: each group renders as a component of its own, so that React
 * can let the page handle input between two groups of a grid of thousands, and
 * a hover or a pin renders again only the group of the tiles it concerns.
 */
const tilesPerGroup = 200;

function tileGroups<T>(tiles: readonly T[]): (readonly T[])[] {
  const groups: (readonly T[])[] = [];
  for (let start = 0; start < tiles.length; start += tilesPerGroup) groups.push(tiles.slice(start, start + tilesPerGroup));
  return groups;
}

/** Whether one of the group's tiles is the item `id`. */
function holds(group: readonly GridTileLayout<DistributionItem>[], id: string | null): boolean {
  return id !== null && group.some((tile) => tile.item.id === id);
}

interface DistributionTilesProps {
  readonly tiles: readonly GridTileLayout<DistributionItem>[];
  readonly total: number;
  readonly formatValue: (value: number) => string;
  readonly formatShare: (percent: number) => string;
  readonly pinned: string | null;
  readonly shown: string | null;
}

/** One group of tiles: buttons with their label, detail and value as the tile's size allows. */
const DistributionTiles = memo(function DistributionTiles({ tiles, total, formatValue, formatShare, pinned, shown }: DistributionTilesProps) {
  return tiles.map(({ item, x, y, width: tileWidth, height }) => {
    const shareText = formatShare((item.weight / total) * 100);
    const compact = tileWidth < 8 || height < 10;
    const showDetail = !compact && item.detail !== "" && tileWidth >= 16 && height >= 20;
    const showValue = !compact && tileWidth >= 10 && height >= 14;
    const value = formatValue(item.value);
    return (
      <button
        key={item.id}
        type="button"
        data-tile-id={item.id}
        className={`distribution-grid-tile${compact ? " compact" : ""}${pinned === item.id ? " pinned" : ""}`}
        style={{ inset: `${y}% ${100 - x - tileWidth}% ${100 - y - height}% ${x}%`, background: item.color }}
        aria-label={`${item.label} - ${value} - ${shareText}`}
        aria-describedby={shown === item.id ? distributionTooltipId(item.id) : undefined}
        aria-pressed={pinned === item.id}
      >
        {compact ? null : (
          <span className="distribution-grid-tile-content">
            <span className="distribution-grid-tile-label">
              {item.image ? <img src={item.image} alt="" aria-hidden="true" /> : null}
              <span>{item.label}</span>
            </span>
            {showDetail ? <span className="distribution-grid-tile-detail">{item.detail}</span> : null}
            {showValue ? <span className="distribution-grid-tile-value">{`${value} - ${shareText}`}</span> : null}
          </span>
        )}
      </button>
    );
  });
});
