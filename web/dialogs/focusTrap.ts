// Keeps Tab and Shift+Tab inside an open dialog, moves focus into the dialog
// when it opens, and gives focus back to where it was when the dialog closes.

import { useEffect, useRef, type RefObject } from "react";

const candidateSelector = [
  "button:not(:disabled)",
  "input:not(:disabled)",
  "select:not(:disabled)",
  "textarea:not(:disabled)",
  "a[href]",
  '[contenteditable="true"]',
  "[tabindex]",
].join(", ");

const dialogSelector = '[role="dialog"], [role="alertdialog"]';

function tabIndexOf(element: HTMLElement): number {
  const attribute = element.getAttribute("tabindex");
  if (attribute !== null && attribute.trim() !== "") {
    const value = Number.parseInt(attribute, 10);
    if (Number.isFinite(value)) return value;
  }
  return element.getAttribute("contenteditable") === "true" ? Math.max(0, element.tabIndex) : element.tabIndex;
}

function documentOrder(a: Node, b: Node): number {
  const position = a.compareDocumentPosition(b);
  if (position & Node.DOCUMENT_POSITION_FOLLOWING) return -1;
  if (position & Node.DOCUMENT_POSITION_PRECEDING) return 1;
  return 0;
}

/** The focusable elements of `container`, in document order. */
export function focusableElements(container: Element): HTMLElement[] {
  return Array.from(container.querySelectorAll<HTMLElement>(candidateSelector))
    .filter((element) => tabIndexOf(element) >= 0 && element.getAttribute("aria-hidden") !== "true")
    .sort(documentOrder);
}

/**
 * Where Tab (or Shift+Tab) must send focus: the wrapped-around element, or
 * undefined when the platform's own move stays inside the list.
 */
export function nextTrappedFocus<T>(elements: readonly T[], focused: T | null, shift: boolean): T | undefined {
  if (elements.length === 0) return undefined;
  const index = focused === null ? -1 : elements.indexOf(focused);
  if (shift) return index <= 0 ? elements[elements.length - 1] : undefined;
  return index < 0 || index === elements.length - 1 ? elements[0] : undefined;
}

function owningDialog(element: Element | null): Element | null {
  return element?.closest(dialogSelector) ?? null;
}

/** True when focus sits in a dialog other than the one holding `container`. */
function isInOtherDialog(container: Element, focused: Element | null): boolean {
  const owner = owningDialog(focused);
  return owner !== null && owner !== container && !owner.contains(container);
}

/** True when this dialog is the front-most one of the page (the last in document order). */
function isFrontDialog(container: Element): boolean {
  const dialogs = Array.from(container.ownerDocument.querySelectorAll(dialogSelector));
  const own = owningDialog(container) ?? container;
  const front = dialogs[dialogs.length - 1];
  return front === undefined || front === own || own.contains(front);
}

/** Handles one Tab key press for `container`; true when it moved focus. */
export function trapTabKey(event: KeyboardEvent, container: HTMLElement | null): boolean {
  if (event.key !== "Tab" || event.altKey || event.ctrlKey || event.metaKey || container === null) return false;
  const doc = container.ownerDocument;
  const active = doc.activeElement;
  const focused = active !== null && active !== doc.body ? active : null;
  if (isInOtherDialog(container, focused)) return false;
  // Focus outside every dialog (on the page behind, or nowhere) is brought
  // back by the front-most dialog only, never by one covered by another.
  if ((focused === null || !container.contains(focused)) && !isFrontDialog(container)) return false;
  const elements = focusableElements(container);
  const target = nextTrappedFocus<Element>(elements, focused, event.shiftKey);
  if (target === undefined) return false;
  event.preventDefault();
  event.stopPropagation();
  (target as HTMLElement).focus();
  return true;
}

/**
 * While mounted: Tab cycles through the focusable elements of the container;
 * focus enters the container when it opens (unless a field of it already took
 * focus) and returns to the previously focused element when it closes.
 */
export function useDialogFocusTrap(containerRef: RefObject<HTMLElement | null>): void {
  // The opener is read while the dialog first renders: by the time effects
  // run, a field of the dialog may already have taken focus (autoFocus).
  const openerRef = useRef<HTMLElement | null | undefined>(undefined);
  if (openerRef.current === undefined && typeof document !== "undefined") {
    const active = document.activeElement;
    openerRef.current = active instanceof HTMLElement && active !== document.body ? active : null;
  }
  useEffect(() => {
    const container = containerRef.current;
    const doc = container?.ownerDocument ?? document;
    const opener = openerRef.current ?? null;
    const current = doc.activeElement instanceof HTMLElement && doc.activeElement !== doc.body ? doc.activeElement : null;
    const previous = opener !== null && !(container?.contains(opener) ?? false) ? opener : current !== null && !(container?.contains(current) ?? false) ? current : null;
    if (container && !container.contains(doc.activeElement)) {
      if (!container.hasAttribute("tabindex")) container.setAttribute("tabindex", "-1");
      container.focus({ preventScroll: true });
    }
    const handler = (event: KeyboardEvent) => {
      trapTabKey(event, containerRef.current);
    };
    doc.addEventListener("keydown", handler, true);
    return () => {
      doc.removeEventListener("keydown", handler, true);
      const active = doc.activeElement;
      const focusWasInside = active === null || active === doc.body || (container?.contains(active) ?? false);
      if (previous && previous.isConnected && focusWasInside) previous.focus({ preventScroll: true });
    };
  }, [containerRef]);
}
