// Workspace benchmarks, each against a baseline measured in the same run:
// - one field edit through `updateDocument` on the large household document
//   (2,000 positions, with its journal) against the schedule normalisation
//   plus the journal record of the same edit alone (goal: at most 3x);
// - the memory kept by 50 undo snapshots of that document carrying 50
//   pictures, against the memory of the one document (goal: at most 1.5x).
// Run: node bench/workspace/run.mjs

import { createVoreviDocument } from "../../web/document/factories";
import { localIsoDate } from "../../web/document/dates";
import { recordDocumentInJournal } from "../../web/document/journalDocument";
import { localNoonOf } from "../../web/document/journalValues";
import { normalizeUpdateSchedules } from "../../web/document/schedules";
import type { VoreviDocument } from "../../web/document/types";
import { DocumentStore } from "../../web/workspace/documentStore";
import { generateHouseholdDocument } from "../domain/generator";

const day = "2026-03-10";
const clock = () => localNoonOf(day);

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function openStore(document: VoreviDocument): DocumentStore {
  const store = new DocumentStore({
    createEmptyDocument: (locale) => createVoreviDocument(locale),
    locale: () => "en",
    localDate: (now) => localIsoDate(now),
    now: clock,
  });
  store.replaceDocument(document, { baseline: document, hasOpenDocument: true, currentFile: undefined, isDirty: false });
  return store;
}

/** The edit of one field: the balance of the first savings account. */
function editBalance(balance: number) {
  return (document: VoreviDocument): VoreviDocument => ({
    ...document,
    savingsAccountAssets: document.savingsAccountAssets.map((asset, index) => (index === 0 ? { ...asset, balance } : asset)),
  });
}

function journalled(document: VoreviDocument): VoreviDocument {
  return recordDocumentInJournal(document, clock());
}

export interface UpdateBenchmarkResult {
  readonly baselineMs: number;
  readonly updateMs: number;
}

export function runUpdateBenchmark(rounds = 15): UpdateBenchmarkResult {
  const document = journalled(generateHouseholdDocument({ scale: 1 }));
  const store = openStore(document);
  // Warm-up: the first snapshot freezes the whole opened document once.
  store.updateDocument(editBalance(1));
  store.updateDocument(editBalance(2));
  const baseline: number[] = [];
  const update: number[] = [];
  let latest = store.latestDocument();
  for (let round = 0; round < rounds; round += 1) {
    const value = 100 + round;
    let start = performance.now();
    latest = recordDocumentInJournal(normalizeUpdateSchedules(editBalance(value)(latest)), clock());
    baseline.push(performance.now() - start);
    start = performance.now();
    store.updateDocument(editBalance(value + 0.5));
    update.push(performance.now() - start);
    latest = store.latestDocument();
  }
  return { baselineMs: median(baseline), updateMs: median(update) };
}

const base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/** A distinct picture: a data URL with `bytes` pseudo-random Base64 characters (a flat string, like a decoded photo). */
function picture(index: number, bytes: number): string {
  let state = (index + 1) * 2654435761;
  const characters = new Array<string>(bytes - (bytes % 4));
  for (let i = 0; i < characters.length; i += 1) {
    state = (state * 1103515245 + 12345) >>> 0;
    characters[i] = base64Alphabet[state >>> 26];
  }
  return `data:image/jpeg;base64,${characters.join("")}`;
}

function withPictures(document: VoreviDocument, count: number, bytes: number): VoreviDocument {
  return {
    ...document,
    realEstateAssets: document.realEstateAssets.map((asset, index) => (index < count ? { ...asset, imageDataUrl: picture(index, bytes) } : asset)),
  };
}

export interface MemoryBenchmarkResult {
  readonly documentBytes: number;
  readonly withSnapshotsBytes: number;
}

function heapAfterGc(): number {
  const gc = (globalThis as { gc?: () => void }).gc;
  if (gc === undefined) throw new Error("run with --expose-gc");
  gc();
  gc();
  return process.memoryUsage().heapUsed;
}

export function runMemoryBenchmark(): MemoryBenchmarkResult {
  const empty = heapAfterGc();
  let document: VoreviDocument | undefined = journalled(withPictures(generateHouseholdDocument({ scale: 1 }), 50, 200_000));
  const oneDocument = heapAfterGc() - empty;
  let store: DocumentStore | undefined = openStore(document);
  document = undefined;
  for (let edit = 0; edit < 50; edit += 1) store.updateDocument(editBalance(edit));
  const withSnapshots = heapAfterGc() - empty;
  if (store.getView().undoDepth !== 50) throw new Error("expected 50 undo snapshots");
  store = undefined;
  return { documentBytes: oneDocument, withSnapshotsBytes: withSnapshots };
}

export function formatWorkspaceBenchmarks(update: UpdateBenchmarkResult, memory: MemoryBenchmarkResult): string {
  const mb = (bytes: number) => (bytes / 1024 / 1024).toFixed(1);
  const updateRatio = update.updateMs / update.baselineMs;
  const memoryRatio = memory.withSnapshotsBytes / memory.documentBytes;
  return [
    `updateDocument, one field edit on 2,000 positions: ${update.updateMs.toFixed(2)} ms`,
    `  schedules + journal record alone:                 ${update.baselineMs.toFixed(2)} ms`,
    `  ratio ${updateRatio.toFixed(2)}x (goal <= 3x) ${updateRatio <= 3 ? "ok" : "MISSED"}`,
    `50 undo snapshots, document with 50 pictures: ${mb(memory.withSnapshotsBytes)} MiB kept`,
    `  one document:                                 ${mb(memory.documentBytes)} MiB`,
    `  ratio ${memoryRatio.toFixed(2)}x (goal <= 1.5x) ${memoryRatio <= 1.5 ? "ok" : "MISSED"}`,
  ].join("\n");
}
