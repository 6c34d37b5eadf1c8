// Where the keyboard focus goes when a dialog closes and nothing took it: back
// to the control that last had it outside that dialog and is still on the
// page (the button that opened the dialog, or the one that opened the menu
// the dialog was chosen from), inside the front dialog while one is still
// open; failing that, to the current page's navigation item. A dialog or page
// that places the focus itself on closing keeps its choice.

const dialogSelector = '[role="dialog"], [role="alertdialog"]';
const historyLength = 24;

function isShown(element: HTMLElement): boolean {
  if (!element.isConnected || element.closest('[aria-hidden="true"], [inert]') !== null) return false;
  if ((element as HTMLButtonElement).disabled === true) return false;
  return element.getClientRects().length > 0;
}

/**
 * The element the focus returns to: the most recent of `history` (oldest
 * first) still shown, inside `front` when a dialog is open; else `fallback`.
 */
export function focusReturnTarget(history: readonly HTMLElement[], front: Element | undefined, fallback: HTMLElement | null): HTMLElement | undefined {
  for (let index = history.length - 1; index >= 0; index -= 1) {
    const candidate = history[index] as HTMLElement;
    if (!isShown(candidate)) continue;
    if (front !== undefined && !front.contains(candidate)) continue;
    return candidate;
  }
  return front === undefined && fallback !== null && isShown(fallback) ? fallback : undefined;
}

/**
 * Watches `doc` until the returned function is called: each focused element
 * is remembered, and when a dialog leaves the page (dialogs sit in their own
 * backdrop under the body) while the focus is left on the body, the focus
 * goes to `focusReturnTarget`, a frame later.
 */
export function installDialogFocusReturn(doc: Document, fallback: () => HTMLElement | null): () => void {
  const history: HTMLElement[] = [];
  const onFocusIn = (event: FocusEvent) => {
    const target = event.target;
    if (!(target instanceof HTMLElement) || target === doc.body) return;
    const known = history.indexOf(target);
    if (known >= 0) history.splice(known, 1);
    history.push(target);
    if (history.length > historyLength) history.shift();
  };
  const view = doc.defaultView;
  let frame: number | undefined;
  const restore = () => {
    frame = undefined;
    const active = doc.activeElement;
    if (active !== null && active !== doc.body && active.isConnected) return;
    const dialogs = [...doc.querySelectorAll(dialogSelector)];
    const target = focusReturnTarget(history, dialogs[dialogs.length - 1], fallback());
    target?.focus({ preventScroll: true });
  };
  const removedDialog = (records: readonly MutationRecord[]) =>
    records.some((record) => [...record.removedNodes].some((node) => node instanceof Element && (node.matches(dialogSelector) || node.querySelector(dialogSelector) !== null)));
  const observer = new MutationObserver((records) => {
    if (frame !== undefined || !removedDialog(records)) return;
    frame = view?.requestAnimationFrame(restore);
  });
  // Dialogs are rendered into a backdrop of their own, a child of the body.
  observer.observe(doc.body, { childList: true });
  doc.addEventListener("focusin", onFocusIn, true);
  return () => {
    observer.disconnect();
    doc.removeEventListener("focusin", onFocusIn, true);
    if (frame !== undefined) view?.cancelAnimationFrame(frame);
  };
}
