// `revealNewItem`: after an asset or liability is created through its dialog,
// show it on the portfolio page: the page and the family's section, its card,
// depositary row and support row expanded, the row highlighted and scrolled
// into the middle of the workspace; the highlight ends 2,600 ms later unless
// another item has been highlighted since.

import type { DocumentStore } from "../documentStore";

export const highlightMs = 2_600;

export interface RevealTarget {
  readonly itemId: string;
  readonly sectionId: string;
  /** The family key of the row keys ("savings", "realEstate", ..., "legacy" for loans). */
  readonly familyKey: string;
  readonly depositaryKey: string;
  readonly supportKey: string;
}

export interface RevealScheduler {
  readonly afterTwoFrames: (run: () => void) => void;
  readonly after: (ms: number, run: () => void) => void;
  /** Scrolls the item's row, or the section's start when the row is not rendered. */
  readonly scrollTo: (itemId: string, sectionId: string) => void;
}

export function revealNewItem(store: DocumentStore, target: RevealTarget, scheduler: RevealScheduler): void {
  const depositaryRow = `${target.familyKey}:${target.depositaryKey}`;
  const expanded = new Set(store.getView().expandedKeys);
  expanded.add(target.sectionId);
  if (store.latestDocument().voreviView.groupBy === "family") {
    expanded.add(depositaryRow);
    expanded.add(`${depositaryRow}:${target.supportKey}`);
  }
  store.update({ activePage: "portfolio", activeSection: target.sectionId, expandedKeys: expanded, highlightedItemId: target.itemId });
  scheduler.afterTwoFrames(() => scheduler.scrollTo(target.itemId, target.sectionId));
  scheduler.after(highlightMs, () => {
    if (store.getView().highlightedItemId === target.itemId) store.update({ highlightedItemId: undefined });
  });
}
