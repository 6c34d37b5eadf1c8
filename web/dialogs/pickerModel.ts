// Pure rules of the pickers: search normalisation, keyboard moves, popup
// placement and stacking, wheel scrolling.

/** Lower case, accents removed, trimmed: the form names are searched in. */
export function normalizeSearchText(text: string): string {
  return String(text ?? "")
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .toLowerCase()
    .trim();
}

/** True when `searchText` contains the query, both normalised; an empty query matches everything. */
export function matchesSearch(searchText: string, query: string): boolean {
  const needle = normalizeSearchText(query);
  return needle === "" || normalizeSearchText(searchText).includes(needle);
}

export type OptionMove = "ArrowDown" | "ArrowUp" | "Home" | "End";

/** The active position after a key, with wrap-around, in a list of `count` (> 0) options. */
export function nextOptionIndex(index: number, count: number, key: OptionMove): number {
  if (count <= 0) return -1;
  switch (key) {
    case "ArrowDown":
      return (index + 1 + count) % count;
    case "ArrowUp":
      return (index - 1 + count) % count;
    case "Home":
      return 0;
    case "End":
      return count - 1;
  }
}

export interface TriggerRect {
  readonly top: number;
  readonly bottom: number;
  readonly left: number;
  readonly width: number;
}

export interface ViewportSize {
  readonly width: number;
  readonly height: number;
}

export interface PickerPlacement {
  readonly direction: "down" | "up";
  readonly left: number;
  readonly width: number;
  readonly maxHeight: number;
  /** Downward: the popup's top. */
  readonly top?: number;
  /** Upward: the distance from the window's bottom edge to the popup's bottom. */
  readonly bottom?: number;
}

const popupGap = 6;
const edgeMargin = 8;
const preferredWidth = 360;
const minimumRoomBelow = 220;
const maximumHeight = 320;
const minimumHeight = 80;

/** Where a picker's popup goes, from its trigger's rectangle and the window size. */
export function pickerPopupPlacement(trigger: TriggerRect, viewport: ViewportSize): PickerPlacement {
  const width = Math.min(Math.max(trigger.width, preferredWidth), viewport.width - 2 * edgeMargin);
  const left = Math.min(Math.max(edgeMargin, trigger.left), viewport.width - width - edgeMargin);
  const roomBelow = viewport.height - trigger.bottom - edgeMargin;
  const roomAbove = trigger.top - edgeMargin;
  const up = roomBelow < minimumRoomBelow && roomAbove > roomBelow;
  const maxHeight = Math.max(minimumHeight, Math.min(maximumHeight, (up ? roomAbove : roomBelow) - popupGap));
  return up
    ? { direction: "up", left, width, maxHeight, bottom: viewport.height - trigger.top + popupGap }
    : { direction: "down", left, width, maxHeight, top: trigger.bottom + popupGap };
}

/** The currency picker's variant: upward it is placed by its top, never above 8 px. */
export function currencyPopupPlacement(trigger: TriggerRect, viewport: ViewportSize): PickerPlacement {
  const placement = pickerPopupPlacement(trigger, viewport);
  if (placement.direction === "down") return placement;
  return {
    direction: "up",
    left: placement.left,
    width: placement.width,
    maxHeight: placement.maxHeight,
    top: Math.max(edgeMargin, trigger.top - placement.maxHeight - popupGap),
  };
}

/** Small windows show picker popups as a sheet along the bottom edge. */
export function isSmallWindow(viewport: ViewportSize): boolean {
  return viewport.width <= 760 || viewport.height <= 500;
}

/** One more than the largest of 1000 and the stacking values of the open dialog backdrops. */
export function pickerPopupZIndex(backdropZIndexes: readonly number[]): number {
  let highest = 1000;
  for (const value of backdropZIndexes) if (Number.isFinite(value) && value > highest) highest = value;
  return highest + 1;
}

/** The stacking values of the page's open dialog backdrops. */
export function openBackdropZIndexes(doc: Document): number[] {
  const view = doc.defaultView;
  return Array.from(doc.querySelectorAll(".dialog-backdrop")).map((element) =>
    Number.parseInt(view?.getComputedStyle(element).zIndex ?? "", 10),
  );
}

/** Wheel delta modes of the platform. */
export const wheelDeltaMode = { pixel: 0, line: 1, page: 2 } as const;

/** The list's new scroll position after a wheel movement, kept within its scroll range. */
export function scrollPickerList(
  scrollTop: number,
  deltaY: number,
  deltaMode: number,
  visibleHeight: number,
  scrollHeight: number,
): number {
  const factor = deltaMode === wheelDeltaMode.line ? 16 : deltaMode === wheelDeltaMode.page ? visibleHeight : 1;
  const range = Math.max(0, scrollHeight - visibleHeight);
  return Math.min(range, Math.max(0, scrollTop + deltaY * factor));
}
