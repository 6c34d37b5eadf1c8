// Snapshots of the open document for the undo stack and the saved baseline,
// and the dirty test against that baseline.
//
// Documents are immutable values: every change builds new objects along the
// changed path and shares everything else. A snapshot therefore does not
// copy: it deep-freezes the document and keeps it by reference, so that no
// later change can reach it and successive snapshots share every unchanged
// record, picture and journal file. Freezing skips objects that are already
// frozen, so a snapshot after a small edit only walks the objects that edit
// created. A caller that tried to edit a snapshotted document in place would
// fail loudly (strict-mode TypeError) instead of rewriting the undo history.
//
// The daily history of a document with a journal is derived from the journal
// (and cached against the journal object), and its newest point holds a row
// per position: kept in every one of 50 snapshots it would cost more than
// the document itself. A snapshot of a journalled document therefore keeps
// the journal's files under a journal record of its own and leaves the
// history out; `restoreSnapshot` rebuilds it, reusing every point of the
// current series dated before the snapshot's last journal day.

import { buildHistorySeries } from "../document/historySeries";
import { journalDateRange } from "../document/journalElements";
import type { VoreviDocument } from "../document/types";

/**
 * Freezes `value` and everything reachable from it. An object that is
 * already frozen is taken as frozen throughout and not entered again.
 */
export function deepFreezeShared<T>(value: T): T {
  if (typeof value !== "object" || value === null || Object.isFrozen(value)) return value;
  // Children first, so that a frozen object never has a child that is not.
  for (const key of Reflect.ownKeys(value)) {
    deepFreezeShared((value as Record<string | symbol, unknown>)[key]);
  }
  Object.freeze(value);
  return value;
}

const noHistory: VoreviDocument["history"] = Object.freeze([]);

/** A copy of the document that later changes cannot reach (see the file's opening). */
export function snapshotDocument(document: VoreviDocument): VoreviDocument {
  const journal = document.propertyJournal;
  if (journal === undefined) return deepFreezeShared(document);
  deepFreezeShared(journal);
  return deepFreezeShared({ ...document, propertyJournal: { ...journal }, history: noHistory });
}

/**
 * The document a snapshot stands for, with its history rebuilt up to `today`
 * when the snapshot left it out. `current` (the document being replaced)
 * lends the points that cannot differ.
 */
export function restoreSnapshot(snapshot: VoreviDocument, current: VoreviDocument, today: string): VoreviDocument {
  const journal = snapshot.propertyJournal;
  if (journal === undefined || snapshot.history !== noHistory) return snapshot;
  const last = journalDateRange(journal.files).last;
  // The current journal grew from the snapshot's by writes dated on or after its last day.
  const hint = current.propertyJournal !== undefined && last !== undefined ? { journal: current.propertyJournal, changedFrom: last } : undefined;
  return { ...snapshot, history: buildHistorySeries(journal, snapshot.primaryCurrency, today, hint) };
}

/** The JSON text the dirty test compares: a document with a journal leaves out its derived history. */
export function documentContentText(document: VoreviDocument): string {
  if (document.propertyJournal === undefined) return JSON.stringify(document);
  return JSON.stringify(document, function omitHistory(this: unknown, key: string, value: unknown) {
    return this === document && key === "history" ? undefined : value;
  });
}

/** True when a baseline exists and both documents serialise to the same text (history left out). */
export function sameDocumentContent(baseline: VoreviDocument | undefined, document: VoreviDocument): boolean {
  if (baseline === undefined) return false;
  if (baseline === document) return true;
  return documentContentText(baseline) === documentContentText(document);
}
