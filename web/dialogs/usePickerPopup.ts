// Open state, placement and dismissal of a picker's popup: placed from its
// trigger on opening and again on every resize and scroll, shown as a bottom
// sheet on small windows, closed by Escape anywhere (before any dialog sees
// it), by a pointer press outside, or when focus leaves it.

import { useCallback, useEffect, useLayoutEffect, useRef, useState, type CSSProperties, type RefObject } from "react";
import {
  isSmallWindow,
  openBackdropZIndexes,
  pickerPopupPlacement,
  pickerPopupZIndex,
  type PickerPlacement,
  type TriggerRect,
  type ViewportSize,
} from "./pickerModel";

export interface PickerPopupOptions {
  readonly triggerRef: RefObject<HTMLElement | null>;
  readonly popupRef: RefObject<HTMLElement | null>;
  /** The placement rule; the generic picker's by default. */
  readonly place?: (trigger: TriggerRect, viewport: ViewportSize) => PickerPlacement;
  /** A fixed stacking value instead of one above every open dialog. */
  readonly fixedZIndex?: number;
  /** Called for Enter pressed anywhere while open; the key is then marked handled. */
  readonly onEnterAnywhere?: () => void;
}

export interface PickerPopupState {
  readonly isOpen: boolean;
  readonly isSheet: boolean;
  readonly popupStyle: CSSProperties;
  readonly zIndex: number;
  readonly open: () => void;
  /** Closes; with `focusTrigger` focus returns to the trigger on the next frame. */
  readonly close: (focusTrigger: boolean) => void;
}

function viewportOf(win: Window): ViewportSize {
  return { width: win.innerWidth, height: win.innerHeight };
}

function focusSoon(element: HTMLElement | null): void {
  if (element === null) return;
  const win = element.ownerDocument.defaultView;
  if (win && typeof win.requestAnimationFrame === "function") win.requestAnimationFrame(() => element.focus());
  else element.focus();
}

export function usePickerPopup({ triggerRef, popupRef, place = pickerPopupPlacement, fixedZIndex, onEnterAnywhere }: PickerPopupOptions): PickerPopupState {
  const [isOpen, setIsOpen] = useState(false);
  const [placement, setPlacement] = useState<PickerPlacement | null>(null);
  const [isSheet, setIsSheet] = useState(false);
  const [zIndex, setZIndex] = useState(fixedZIndex ?? 1001);
  const enterRef = useRef(onEnterAnywhere);
  enterRef.current = onEnterAnywhere;

  const measure = useCallback(() => {
    const trigger = triggerRef.current;
    if (trigger === null) return;
    const win = trigger.ownerDocument.defaultView ?? window;
    const rect = trigger.getBoundingClientRect();
    const viewport = viewportOf(win);
    setPlacement(place({ top: rect.top, bottom: rect.bottom, left: rect.left, width: rect.width }, viewport));
    setIsSheet(isSmallWindow(viewport));
    setZIndex(fixedZIndex ?? pickerPopupZIndex(openBackdropZIndexes(trigger.ownerDocument)));
  }, [triggerRef, place, fixedZIndex]);

  const open = useCallback(() => {
    measure();
    setIsOpen(true);
  }, [measure]);

  const close = useCallback(
    (focusTrigger: boolean) => {
      setIsOpen(false);
      if (focusTrigger) focusSoon(triggerRef.current);
    },
    [triggerRef],
  );

  useLayoutEffect(() => {
    if (!isOpen) return;
    const win = triggerRef.current?.ownerDocument.defaultView ?? window;
    win.addEventListener("resize", measure);
    win.addEventListener("scroll", measure, true);
    return () => {
      win.removeEventListener("resize", measure);
      win.removeEventListener("scroll", measure, true);
    };
  }, [isOpen, measure, triggerRef]);

  useEffect(() => {
    if (!isOpen) return;
    const doc = triggerRef.current?.ownerDocument ?? document;
    const win = doc.defaultView ?? window;
    const isInside = (node: EventTarget | null) =>
      node instanceof Node && (triggerRef.current?.contains(node) === true || popupRef.current?.contains(node) === true);
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") {
        event.preventDefault();
        event.stopPropagation();
        close(true);
      } else if (event.key === "Enter" && enterRef.current && !event.isComposing && event.keyCode !== 229) {
        event.preventDefault();
        event.stopPropagation();
        enterRef.current();
      }
    };
    const onPointerDown = (event: Event) => {
      if (!isInside(event.target)) close(false);
    };
    const onFocusIn = (event: FocusEvent) => {
      if (!isInside(event.target)) close(false);
    };
    win.addEventListener("keydown", onKey, true);
    doc.addEventListener("pointerdown", onPointerDown, true);
    doc.addEventListener("mousedown", onPointerDown, true);
    doc.addEventListener("focusin", onFocusIn, true);
    return () => {
      win.removeEventListener("keydown", onKey, true);
      doc.removeEventListener("pointerdown", onPointerDown, true);
      doc.removeEventListener("mousedown", onPointerDown, true);
      doc.removeEventListener("focusin", onFocusIn, true);
    };
  }, [isOpen, close, triggerRef, popupRef]);

  const popupStyle: CSSProperties = { zIndex };
  if (placement !== null && !isSheet) {
    popupStyle.left = placement.left;
    popupStyle.width = placement.width;
    popupStyle.maxHeight = placement.maxHeight;
    if (placement.top !== undefined) popupStyle.top = placement.top;
    if (placement.bottom !== undefined) popupStyle.bottom = placement.bottom;
  }
  return { isOpen, isSheet, popupStyle, zIndex, open, close };
}
