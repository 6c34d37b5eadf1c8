// The valuation snapshot of a document at a date, computed once per document
// object: documents are immutable, so the sections of a page that each need
// today's snapshot (evolution points, variations, best and weakest assets)
// share one.

import { computeValuationSnapshot } from "../document";
import type { ValuationSnapshot, VoreviDocument } from "../document";

const snapshots = new WeakMap<VoreviDocument, Map<string, ValuationSnapshot>>();

/** `computeValuationSnapshot` (document, date), remembered for that document object. */
export function cachedValuationSnapshot(document: VoreviDocument, date: string): ValuationSnapshot {
  let byDate = snapshots.get(document);
  if (byDate === undefined) {
    byDate = new Map();
    snapshots.set(document, byDate);
  }
  let snapshot = byDate.get(date);
  if (snapshot === undefined) {
    snapshot = computeValuationSnapshot(document, date);
    // Only today's date (and a few others) are asked for: keep the map small.
    if (byDate.size > 4) byDate.clear();
    byDate.set(date, snapshot);
  }
  return snapshot;
}
