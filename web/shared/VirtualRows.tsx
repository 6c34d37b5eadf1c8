// A long list of rows (the portfolio's positions and the depositary and
// support rows of its cards, the connected MCP clients, a budget account's
// ledger, the update centre's schedules and the manual update grid) that
// renders only the rows on screen (and a few around them), with
// @tanstack/react-virtual. A list of at most `virtualRowsThreshold` rows is
// rendered whole. The rows stay in the list's normal flow: the rows above and
// below the rendered ones are stood for by the list's top and bottom padding
// (by a spacer row above and below in a table body, where padding does not
// apply), so a row's keyboard focus, find-in-page of the rendered rows and the
// list's own styles work as for a whole list. The list scrolls with its
// nearest scrolling ancestor (or the one `scrollerSelector` names), or with
// the window.

import { useLayoutEffect, useRef, useState, type KeyboardEvent, type ReactNode, type RefObject } from "react";
import { flushSync } from "react-dom";
import { elementScroll, measureElement, observeElementOffset, observeElementRect, observeWindowOffset, observeWindowRect, useVirtualizer, type PartialKeys, type Virtualizer, type VirtualizerOptions } from "@tanstack/react-virtual";

export const virtualRowsThreshold = 60;
/** A row's height before it is measured (a row with its two lines of text). */
const estimatedRowHeight = 58;
/** The gap between rows of `.asset-list`. */
const rowGap = 6;
const overscan = 3;

/**
 * Props a rendered row passes to its outer element: the virtualizer measures
 * it by them, and assistive technology learns the row's place in the whole
 * list (`aria-posinset`/`aria-setsize` in a list, `aria-rowindex` in a table,
 * whose element carries `aria-rowcount`: `virtualTableProps`).
 */
export interface VirtualRowProps {
  readonly "data-index"?: number;
  readonly ref?: (element: HTMLElement | null) => void;
  readonly role?: "listitem";
  readonly "aria-posinset"?: number;
  readonly "aria-setsize"?: number;
  readonly "aria-rowindex"?: number;
}

/**
 * The table's and its head row's props for a `tbody` of virtual rows under
 * `headerRows` head rows: the table's real number of rows, and the head row's
 * index (the body's rows follow it).
 */
export function virtualTableProps(count: number, headerRows = 1): { readonly table: { readonly "aria-rowcount": number }; readonly headRow: { readonly "aria-rowindex": number } } {
  return { table: { "aria-rowcount": count + headerRows }, headRow: { "aria-rowindex": 1 } };
}

/** The place of the row at `index` among `count`, as its props say it. */
function placeProps(as: "ul" | "div" | "tbody", index: number, count: number, headerRows: number): VirtualRowProps {
  if (as === "tbody") return { "data-index": index, "aria-rowindex": index + 1 + headerRows };
  return { "data-index": index, ...(as === "div" ? { role: "listitem" as const } : {}), "aria-posinset": index + 1, "aria-setsize": count };
}

export interface VirtualRowsProps<T> {
  readonly items: readonly T[];
  readonly className: string;
  readonly keyOf: (item: T) => string;
  readonly renderRow: (item: T, rowProps: VirtualRowProps) => ReactNode;
  /** The key of a row that must be brought on screen (a newly created item). */
  readonly pinnedKey?: string;
  /** The list element: a `ul` of `li` rows (the default), a `div` of blocks, or a table's `tbody` of `tr` rows. */
  readonly as?: "ul" | "div" | "tbody";
  /** In a `tbody`, the number of the table's columns (the spacer rows span them all). */
  readonly columns?: number;
  /**
   * A selector of the ancestor that scrolls the list, where the nearest one with
   * overflow-y auto only scrolls it sideways (an `overflow-x: auto` wrapper).
   */
  readonly scrollerSelector?: string;
  /** The gap between rows in the list's styles, in pixels (6, `.asset-list`, by default). */
  readonly gap?: number;
  /** A row's height before it is measured (or each row's, for rows of different kinds). */
  readonly estimatedSize?: number | ((item: T) => number);
  /** In a `tbody`, the number of the table's head rows before it (1 by default). */
  readonly headerRows?: number;
  /** The most rows rendered whole (`virtualRowsThreshold` by default). */
  readonly threshold?: number;
}

function scrollingAncestor(element: HTMLElement | null, selector: string | undefined): HTMLElement | null {
  if (selector !== undefined) return element?.parentElement?.closest<HTMLElement>(selector) ?? null;
  for (let node = element?.parentElement ?? null; node !== null; node = node.parentElement) {
    const overflow = getComputedStyle(node).overflowY;
    if (overflow === "auto" || overflow === "scroll") return node;
  }
  return null;
}

/** Elements whose own keys Home and End are (a caret moves in them), which the rows leave alone. */
const editableSelector = 'input, textarea, select, [contenteditable="true"], [role="slider"], [role="spinbutton"]';

/** The row element around `target` inside `list`, with its index. */
function rowAround(list: HTMLElement, target: Element): { readonly row: HTMLElement; readonly index: number } | undefined {
  for (let node: Element | null = target; node !== null && node !== list; node = node.parentElement) {
    if (node.parentElement === list && node instanceof HTMLElement && node.dataset.index !== undefined) return { row: node, index: Number(node.dataset.index) };
  }
  return undefined;
}

const focusableSelector = 'button:not(:disabled), a[href], input:not(:disabled), select:not(:disabled), textarea:not(:disabled), [tabindex]:not([tabindex="-1"])';

/**
 * Moves the focus into `row` from another row, where it sat at the place
 * `slot` among that row's focusable elements (-1: on the row itself): the
 * element at the same place, else the row's first focusable element, else the
 * row itself.
 */
function focusInRow(row: HTMLElement, slot: number): void {
  if (slot >= 0) {
    const candidates = [...row.querySelectorAll<HTMLElement>(focusableSelector)];
    const target = candidates[slot] ?? candidates[0];
    if (target !== undefined) {
      target.focus({ preventScroll: true });
      target.scrollIntoView?.({ block: "nearest" });
      return;
    }
  }
  if (!row.hasAttribute("tabindex")) row.setAttribute("tabindex", "-1");
  row.focus({ preventScroll: true });
  row.scrollIntoView?.({ block: "nearest" });
}

/** A pending move of the focus to the row at `index` once it is rendered. */
interface FocusMove {
  readonly index: number;
  readonly slot: number;
}

/**
 * Home and End from a focused row (not from a field in it, where they move
 * the caret): the focus moves to the first or last row of the whole list,
 * which `reveal` brings on screen first when it is not rendered.
 */
function homeEndMove(event: KeyboardEvent<HTMLElement>, count: number): FocusMove | undefined {
  if (event.defaultPrevented || (event.key !== "Home" && event.key !== "End") || event.altKey || event.ctrlKey || event.metaKey || event.shiftKey || count === 0) return undefined;
  const target = event.target as HTMLElement;
  if (target.closest(editableSelector) !== null) return undefined;
  const around = rowAround(event.currentTarget, target);
  if (around === undefined) return undefined;
  const slot = target === around.row ? -1 : [...around.row.querySelectorAll<HTMLElement>(focusableSelector)].indexOf(target);
  return { index: event.key === "Home" ? 0 : count - 1, slot: target === around.row ? -1 : Math.max(0, slot) };
}

/** Moves the focus to the rendered row of `move`; false while that row is not rendered yet. */
function applyFocusMove(list: HTMLElement | null, move: FocusMove): boolean {
  const row = list?.querySelector<HTMLElement>(`:scope > [data-index="${move.index}"]`);
  if (row === null || row === undefined) return false;
  focusInRow(row, move.slot);
  return true;
}

function ShortRows<T>(props: VirtualRowsProps<T>) {
  const List = props.as ?? "ul";
  const list = useRef<HTMLElement>(null);
  const count = props.items.length;
  const onKeyDown = (event: KeyboardEvent<HTMLElement>) => {
    const move = homeEndMove(event, count);
    if (move === undefined) return;
    event.preventDefault();
    applyFocusMove(list.current, move);
  };
  return (
    <List ref={list as RefObject<never>} className={props.className} role={List === "div" ? "list" : undefined} onKeyDown={onKeyDown}>
      {props.items.map((item, index) => props.renderRow(item, placeProps(List, index, count, props.headerRows ?? 1)))}
    </List>
  );
}

export function VirtualRows<T>(props: VirtualRowsProps<T>) {
  if (props.items.length <= (props.threshold ?? virtualRowsThreshold)) return <ShortRows {...props} />;
  return <LongRows {...props} />;
}

/** Where a list starts in its scrolling element's content (or the window's). */
function listOffset(element: HTMLElement, scroller: HTMLElement | null): number {
  const top = element.getBoundingClientRect().top;
  return scroller === null ? top + window.scrollY : top - scroller.getBoundingClientRect().top + scroller.scrollTop;
}

type ScrollTarget = HTMLElement | Window;

/** What scrolls a list (null: the window), for the scroller selector it was found with. */
interface FoundScroller {
  readonly scroller: HTMLElement | null;
  readonly selector: string | undefined;
}

/**
 * The list's offset in its scroller, and whether its rows may render. The list first commits without
 * rows; as it commits, its scroller, its offset and the scroller's position are read in one layout of the
 * page without the new rows, before the virtualizer attaches to the scroller (reading them again then
 * costs nothing), and the rows render next. Once the browser has laid them out the offset is read again
 * (the rows of a list above can move this one); after that it is read after every render, as cards above
 * open and close. `onFound` gives the virtualizer the scroller's position as it attaches, so that a
 * scroller already scrolled stays where it is.
 */
function useListPlace(list: RefObject<HTMLElement | null>, selector: string | undefined, onFound: (target: ScrollTarget) => void): { readonly found: RefObject<FoundScroller | null>; readonly offset: number | undefined } {
  const [offset, setOffset] = useState<number | undefined>(undefined);
  const found = useRef<FoundScroller | null>(null);
  const latest = useRef(offset);
  latest.current = offset;
  const settled = useRef(false);
  // Declared before the virtualizer's own effects, so that it runs first in each commit.
  useLayoutEffect(() => {
    const element = list.current;
    if (element === null) return;
    if (found.current === null || found.current.selector !== selector) {
      const scroller = scrollingAncestor(element, selector);
      found.current = { scroller, selector };
      settled.current = false;
      onFound(scroller ?? window);
      setOffset(listOffset(element, scroller));
      return;
    }
    if (!settled.current) {
      settled.current = true;
      return;
    }
    const next = listOffset(element, found.current.scroller);
    if (latest.current === undefined || Math.abs(next - latest.current) > 1) setOffset(next);
  });
  useLayoutEffect(() => {
    const element = list.current;
    if (element === null || typeof ResizeObserver === "undefined") return undefined;
    const observer = new ResizeObserver(() => {
      if (found.current === null) return;
      const next = listOffset(element, found.current.scroller);
      if (latest.current === undefined || Math.abs(next - latest.current) > 1) flushSync(() => setOffset(next));
    });
    observer.observe(element);
    return () => observer.disconnect();
  }, [list]);
  return { found, offset };
}

function estimatedSizeOf<T>(props: VirtualRowsProps<T>, index: number): number {
  const size = props.estimatedSize;
  return typeof size === "function" ? size(props.items[index] as T) : (size ?? estimatedRowHeight);
}

/**
 * A rendered row's height: from the ResizeObserver as the browser lays the rows out; a row just mounted
 * keeps its size so far (its estimate) rather than forcing a layout while React commits. A row laid out
 * at no height (one that is not laid out at all, as in jsdom) counts at the estimate, so that the rows
 * of such a list never all fit on one screen.
 */
function rowMeasure(element: HTMLElement, entry: ResizeObserverEntry | undefined, instance: Virtualizer<ScrollTarget, HTMLElement>): number {
  const index = instance.indexFromElement(element);
  if (entry === undefined) return instance.itemSizeCache.get(instance.options.getItemKey(index)) ?? instance.options.estimateSize(index);
  return measureElement(element, entry, instance) || instance.options.estimateSize(index);
}

function scrollOffsetOf(target: ScrollTarget): number {
  return target instanceof HTMLElement ? target.scrollTop : target.scrollY;
}

/**
 * The scrolling element's size (the window's for the window); an element not
 * laid out (no height yet, or none at all as in jsdom) counts as the window's
 * height, so the list still shows its first rows.
 */
function observeScrollerRect(instance: Virtualizer<ScrollTarget, HTMLElement>, report: (rect: { width: number; height: number }) => void) {
  if (!(instance.scrollElement instanceof HTMLElement)) return observeWindowRect(instance as Virtualizer<Window, HTMLElement>, report);
  return observeElementRect(instance as Virtualizer<HTMLElement, HTMLElement>, (rect) => report(rect.height > 0 ? rect : { width: rect.width, height: window.innerHeight }));
}

function observeScrollerOffset(instance: Virtualizer<ScrollTarget, HTMLElement>, report: (offset: number, isScrolling: boolean) => void) {
  if (instance.scrollElement instanceof HTMLElement) return observeElementOffset(instance as Virtualizer<HTMLElement, HTMLElement>, report);
  return observeWindowOffset(instance as Virtualizer<Window, HTMLElement>, report);
}

/** The virtualizer of a list scrolled by an element or by the window, which it learns as the list first commits. */
const useScrollTargetVirtualizer = useVirtualizer as unknown as (options: PartialKeys<VirtualizerOptions<ScrollTarget, HTMLElement>, "onChange">) => Virtualizer<ScrollTarget, HTMLElement>;

function LongRows<T>(props: VirtualRowsProps<T>) {
  const list = useRef<HTMLElement>(null);
  const instance = useRef<Virtualizer<ScrollTarget, HTMLElement> | null>(null);
  const { found, offset } = useListPlace(list, props.scrollerSelector, (target) => {
    if (instance.current !== null) instance.current.scrollOffset = scrollOffsetOf(target);
  });
  const virtualizer = useScrollTargetVirtualizer({
    count: props.items.length,
    getScrollElement: () => (found.current === null ? null : (found.current.scroller ?? window)),
    observeElementRect: observeScrollerRect,
    observeElementOffset: observeScrollerOffset,
    // The element's and the window's scroll are one function (they scroll the target to the offset).
    scrollToFn: elementScroll as unknown as VirtualizerOptions<ScrollTarget, HTMLElement>["scrollToFn"],
    estimateSize: (index: number) => estimatedSizeOf(props, index),
    measureElement: rowMeasure,
    gap: props.gap ?? rowGap,
    overscan,
    scrollMargin: offset ?? 0,
    getItemKey: (index: number) => props.keyOf(props.items[index] as T),
  });
  instance.current = virtualizer;
  return <RenderedRows {...props} list={list} virtualizer={virtualizer} scrollMargin={offset ?? 0} rowsShown={offset !== undefined} />;
}

/**
 * Home and End in a long list: the first or last row is scrolled to and, once
 * rendered, takes the focus. The scroll is asked again after each render
 * until the row is there, as rows measured on the way move it.
 */
function useHomeEnd<S extends Element | Window>(list: RefObject<HTMLElement | null>, virtualizer: Virtualizer<S, HTMLElement>, count: number) {
  const [move, setMove] = useState<FocusMove | undefined>(undefined);
  const attempts = useRef(0);
  const scrollTo = (index: number) => virtualizer.scrollToIndex(index, { align: index === 0 ? "start" : "end" });
  useLayoutEffect(() => {
    if (move === undefined) return;
    attempts.current += 1;
    // A row that never comes (the list emptied meanwhile) stops the chase.
    if (applyFocusMove(list.current, move) || attempts.current > 30) setMove(undefined);
    else scrollTo(move.index);
  });
  return (event: KeyboardEvent<HTMLElement>) => {
    const next = homeEndMove(event, count);
    if (next === undefined) return;
    event.preventDefault();
    if (applyFocusMove(list.current, next)) return;
    attempts.current = 0;
    scrollTo(next.index);
    setMove(next);
  };
}

function RenderedRows<T, S extends Element | Window>({
  items,
  className,
  renderRow,
  keyOf,
  pinnedKey,
  as: List = "ul",
  columns = 1,
  headerRows = 1,
  list,
  virtualizer,
  scrollMargin,
  rowsShown,
}: VirtualRowsProps<T> & {
  readonly list: RefObject<HTMLElement | null>;
  readonly virtualizer: Virtualizer<S, HTMLElement>;
  readonly scrollMargin: number;
  readonly rowsShown: boolean;
}) {
  // A pinned row is scrolled to once, so that its own row can then be found and highlighted.
  const pinnedIndex = pinnedKey === undefined ? -1 : items.findIndex((item) => keyOf(item) === pinnedKey);
  useLayoutEffect(() => {
    if (rowsShown && pinnedIndex >= 0) virtualizer.scrollToIndex(pinnedIndex, { align: "center" });
  }, [pinnedIndex, virtualizer, rowsShown]);
  const rows = rowsShown ? virtualizer.getVirtualItems() : [];
  const first = rows[0];
  const last = rows[rows.length - 1];
  const before = first === undefined ? 0 : Math.max(0, first.start - scrollMargin);
  const after = last === undefined ? (rowsShown ? 0 : virtualizer.getTotalSize()) : Math.max(0, virtualizer.getTotalSize() - (last.end - scrollMargin));
  const onKeyDown = useHomeEnd(list, virtualizer, items.length);
  const rendered = rows.map((row) => renderRow(items[row.index] as T, { ...placeProps(List, row.index, items.length, headerRows), ref: virtualizer.measureElement }));
  if (List === "tbody") {
    return (
      <tbody ref={list as RefObject<HTMLTableSectionElement>} className={className} onKeyDown={onKeyDown}>
        <SpacerRow height={before} columns={columns} />
        {rendered}
        <SpacerRow height={after} columns={columns} />
      </tbody>
    );
  }
  return (
    <List ref={list as RefObject<never>} className={className} role={List === "div" ? "list" : undefined} style={{ paddingTop: before, paddingBottom: after }} onKeyDown={onKeyDown}>
      {rendered}
    </List>
  );
}

/** The rows of a table body above or below the rendered ones: one empty row of their height. */
function SpacerRow({ height, columns }: { readonly height: number; readonly columns: number }) {
  if (height <= 0) return null;
  return (
    <tr aria-hidden="true" className="virtual-rows-spacer" style={{ padding: 0, border: 0 }}>
      <td colSpan={columns} style={{ height, padding: 0, border: 0 }} />
    </tr>
  );
}
