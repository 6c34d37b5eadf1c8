// A number entry holding text that is not a number marks its input; a dialog
// never confirms while one of its inputs is marked: the first one takes the
// focus and shows its hint instead.

import type { MouseEvent } from "react";

export const refusedNumberAttribute = "data-number-refused";
const refusedNumberSelector = `input[${refusedNumberAttribute}="true"]`;

/** Sent to a refused entry brought into view, so that it shows its hint even if it never lost the focus. */
export const numberEntryCheckEvent = "numberentrycheck";

/** The dialog around an element (or the element itself when it is one), else the element's document. */
function dialogRootOf(element: Element | null): ParentNode | null {
  if (element === null) return null;
  return element.closest('[role="dialog"], [role="alertdialog"]') ?? element.ownerDocument;
}

/** Focuses the first refused number entry inside `root`; true when there was one. */
export function focusRefusedNumberEntry(root: ParentNode | null): boolean {
  const input = root?.querySelector<HTMLInputElement>(refusedNumberSelector) ?? null;
  if (input === null) return false;
  input.dispatchEvent(new Event(numberEntryCheckEvent));
  input.focus();
  return true;
}

/** Like `focusRefusedNumberEntry`, in the dialog that holds `element`. */
export function focusRefusedNumberEntryNear(element: Element | null): boolean {
  return focusRefusedNumberEntry(dialogRootOf(element));
}

/**
 * For a dialog footer's click capture: a click on its confirming button (the primary action) does nothing but
 * bring the refused number entry into view while the dialog holds one.
 */
export function stopConfirmOnRefusedNumber(event: MouseEvent<HTMLElement>): void {
  const target = event.target instanceof Element ? event.target : null;
  const button = target?.closest("button.primary-action") ?? null;
  if (button === null || (button as HTMLButtonElement).disabled) return;
  if (!focusRefusedNumberEntryNear(event.currentTarget)) return;
  event.preventDefault();
  event.stopPropagation();
}
