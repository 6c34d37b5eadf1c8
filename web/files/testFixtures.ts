// Small documents and hand-made archives for the container and file-service
// tests. Forged archives are built from a valid one by patching fields of its
// central directory, so that each fixture shows exactly one fault.

import { strToU8, unzipSync, zipSync } from "fflate";
import {
  createOwner,
  createPersonalLoan,
  createSavingsAccountAsset,
  createSupport,
  createVoreviDocument,
} from "../document/factories";
import { normalizeVoreviDocument } from "../document/normalize";
import type { VoreviDocument } from "../document/types";
import { runEntryJob } from "./containerEntryJob";
import type { EntryJob, EntryWorkerLike } from "./containerWorkers";

const pngSignature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];

/** Bytes that read as a PNG picture, distinct per seed. */
export function pngBytes(seed: number, length = 32): Uint8Array {
  const bytes = new Uint8Array(Math.max(length, 12));
  bytes.set(pngSignature);
  for (let index = 8; index < bytes.length; index += 1) bytes[index] = (seed * 31 + index * 7) & 0xff;
  return bytes;
}

export const webpBytes = new Uint8Array([0x52, 0x49, 0x46, 0x46, 8, 0, 0, 0, 0x57, 0x45, 0x42, 0x50, 0x56, 0x50, 0x38, 0x20]);

export function base64Of(bytes: Uint8Array): string {
  return Buffer.from(bytes).toString("base64");
}

export function dataUrl(type: string, bytes: Uint8Array): string {
  return `data:${type};base64,${base64Of(bytes)}`;
}

/**
 * A normalised document with two owners sharing one photo, a support, a
 * savings account with a WebP picture labelled as PNG, a personal loan and a
 * budget.
 */
export function sampleDocument(): VoreviDocument {
  const photo = dataUrl("image/png", pngBytes(1));
  const base = createVoreviDocument("en");
  return normalizeVoreviDocument({
    ...base,
    primaryCurrency: "EUR",
    owners: [
      { ...createOwner("Ann"), id: "o1", imageDataUrl: photo },
      { ...createOwner("Ben"), id: "o2", imageDataUrl: photo },
    ],
    primaryOwnerId: "o1",
    supports: [{ ...createSupport("EUR"), id: "s1", name: "Bank" }],
    savingsAccountAssets: [{ ...createSavingsAccountAsset(), id: "a1", name: "Current", supportId: "s1", currency: "EUR", balance: 1250.5 }],
    otherAssets: [{ id: "x1", name: "Painting", currency: "EUR", currentValue: 900, imageDataUrl: dataUrl("image/png", webpBytes) }],
    personalLoanLiabilities: [{ ...createPersonalLoan("EUR"), id: "l1", name: "Car", initialPrincipal: 8000, annualRate: 3, startDate: "2024-03-01", durationMonths: 48 }],
    budgets: [{ id: "b1", accountId: "a1", entries: [{ id: "e1", name: "Salary", kind: "income", amount: 2000, nextOccurrence: "2025-01-01" }], incomingTransfers: [] }],
  });
}

export type EntryContent = Uint8Array | string | object;

function entryBytes(content: EntryContent): Uint8Array {
  if (content instanceof Uint8Array) return content;
  return strToU8(typeof content === "string" ? content : JSON.stringify(content));
}

/** A ZIP of the entries, in the given order (DEFLATE level 6, or stored with level 0). */
export function zipOf(entries: readonly (readonly [string, EntryContent])[], level: 0 | 6 = 6): Uint8Array {
  const files = Object.create(null) as Record<string, Uint8Array>;
  for (const [name, content] of entries) files[name] = entryBytes(content);
  return zipSync(files, { level, mtime: new Date(2025, 0, 1) });
}

/** The entries of an archive, in order, with their raw bytes. */
export function entriesOf(zip: Uint8Array): [string, Uint8Array][] {
  return Object.entries(unzipSync(zip));
}

export function textOf(bytes: Uint8Array): string {
  return new TextDecoder().decode(bytes);
}

/** The archive rebuilt with some entries replaced (undefined removes one) and others appended. */
export function rezip(zip: Uint8Array, changes: Readonly<Record<string, EntryContent | undefined>>): Uint8Array {
  const kept: [string, EntryContent][] = [];
  for (const [name, bytes] of entriesOf(zip)) {
    if (!Object.prototype.hasOwnProperty.call(changes, name)) kept.push([name, bytes]);
    else if (changes[name] !== undefined) kept.push([name, changes[name] as EntryContent]);
  }
  for (const [name, content] of Object.entries(changes)) {
    if (content !== undefined && !kept.some(([existing]) => existing === name)) kept.push([name, content]);
  }
  return zipOf(kept);
}

export function jsonEntry(zip: Uint8Array, name: string): Record<string, unknown> {
  const entry = entriesOf(zip).find(([entryName]) => entryName === name);
  if (entry === undefined) throw new Error(`no entry ${name}`);
  return JSON.parse(textOf(entry[1])) as Record<string, unknown>;
}

function endOfDirectory(zip: Uint8Array): number {
  for (let offset = zip.length - 22; offset >= 0; offset -= 1) {
    if (zip[offset] === 0x50 && zip[offset + 1] === 0x4b && zip[offset + 2] === 5 && zip[offset + 3] === 6) return offset;
  }
  throw new Error("no end of central directory");
}

/** Offsets of the central-directory headers, in order. */
export function centralHeaders(zip: Uint8Array): number[] {
  const view = new DataView(zip.buffer, zip.byteOffset, zip.byteLength);
  const record = endOfDirectory(zip);
  const count = view.getUint16(record + 10, true);
  const offsets: number[] = [];
  let offset = view.getUint32(record + 16, true);
  for (let index = 0; index < count; index += 1) {
    offsets.push(offset);
    offset += 46 + view.getUint16(offset + 28, true) + view.getUint16(offset + 30, true) + view.getUint16(offset + 32, true);
  }
  return offsets;
}

export interface CentralPatch {
  readonly flags?: number;
  readonly compressedSize?: number;
  readonly uncompressedSize?: number;
  readonly crc32?: number;
  /** Replaces the name's bytes; must have the same length as the stored name. */
  readonly nameBytes?: Uint8Array;
}

/** A copy of the archive with fields of its n-th central-directory header changed. */
export function patchCentralEntry(zip: Uint8Array, index: number, patch: CentralPatch): Uint8Array {
  const copy = zip.slice();
  const view = new DataView(copy.buffer);
  const offset = centralHeaders(copy)[index];
  if (patch.flags !== undefined) view.setUint16(offset + 8, patch.flags, true);
  if (patch.compressedSize !== undefined) view.setUint32(offset + 20, patch.compressedSize, true);
  if (patch.uncompressedSize !== undefined) view.setUint32(offset + 24, patch.uncompressedSize, true);
  if (patch.crc32 !== undefined) view.setUint32(offset + 16, patch.crc32, true);
  if (patch.nameBytes !== undefined) {
    if (patch.nameBytes.length !== view.getUint16(offset + 28, true)) throw new Error("name length differs");
    copy.set(patch.nameBytes, offset + 46);
  }
  return copy;
}

/** A copy of the archive whose end-of-central-directory record announces another entry count. */
export function patchEntryCount(zip: Uint8Array, count: number): Uint8Array {
  const copy = zip.slice();
  const view = new DataView(copy.buffer);
  const record = endOfDirectory(copy);
  view.setUint16(record + 8, count, true);
  view.setUint16(record + 10, count, true);
  return copy;
}

export interface RawZipEntry {
  readonly name: string;
  /** 0 (stored) or 8 (DEFLATE). */
  readonly method: number;
  /** The entry's bytes as the archive holds them. */
  readonly data: Uint8Array;
  readonly crc32: number;
  readonly uncompressedSize: number;
}

/** An archive holding each entry's bytes as given, with the given checksum and sizes (nothing computed). */
export function rawZipOf(entries: readonly RawZipEntry[]): Uint8Array {
  const names = entries.map((entry) => strToU8(entry.name));
  const localSize = entries.reduce((sum, entry, index) => sum + 30 + names[index].length + entry.data.length, 0);
  const centralSize = names.reduce((sum, name) => sum + 46 + name.length, 0);
  const zip = new Uint8Array(localSize + centralSize + 22);
  const view = new DataView(zip.buffer);
  const offsets: number[] = [];
  let at = 0;
  entries.forEach((entry, index) => {
    offsets.push(at);
    view.setUint32(at, 0x04034b50, true);
    view.setUint16(at + 4, 20, true);
    view.setUint16(at + 8, entry.method, true);
    view.setUint32(at + 14, entry.crc32, true);
    view.setUint32(at + 18, entry.data.length, true);
    view.setUint32(at + 22, entry.uncompressedSize, true);
    view.setUint16(at + 26, names[index].length, true);
    zip.set(names[index], at + 30);
    zip.set(entry.data, at + 30 + names[index].length);
    at += 30 + names[index].length + entry.data.length;
  });
  entries.forEach((entry, index) => {
    view.setUint32(at, 0x02014b50, true);
    view.setUint16(at + 4, 20, true);
    view.setUint16(at + 6, 20, true);
    view.setUint16(at + 10, entry.method, true);
    view.setUint32(at + 16, entry.crc32, true);
    view.setUint32(at + 20, entry.data.length, true);
    view.setUint32(at + 24, entry.uncompressedSize, true);
    view.setUint16(at + 28, names[index].length, true);
    view.setUint32(at + 42, offsets[index], true);
    zip.set(names[index], at + 46);
    at += 46 + names[index].length;
  });
  view.setUint32(at, 0x06054b50, true);
  view.setUint16(at + 8, entries.length, true);
  view.setUint16(at + 10, entries.length, true);
  view.setUint32(at + 12, centralSize, true);
  view.setUint32(at + 16, localSize, true);
  return zip;
}

/**
 * An entry worker that runs the worker's own job in this thread, its
 * messages copied (and the bytes moved) as a Web Worker's are.
 */
export function inProcessEntryWorker(): EntryWorkerLike {
  const worker: EntryWorkerLike = {
    onmessage: null,
    onerror: null,
    postMessage(message, transfer) {
      const job = structuredClone(message, { transfer }) as EntryJob;
      void runEntryJob(job).then((result) => {
        const answer = structuredClone(result, { transfer: result.ok ? [result.content.buffer as ArrayBuffer] : [] });
        setTimeout(() => worker.onmessage?.({ data: answer }), 0);
      });
    },
    terminate() {},
  };
  return worker;
}

/** An entry worker whose script never loads: it reports an error for its first job. */
export function brokenEntryWorker(): EntryWorkerLike {
  const worker: EntryWorkerLike = {
    onmessage: null,
    onerror: null,
    postMessage() {
      setTimeout(() => worker.onerror?.(new Event("error")), 0);
    },
    terminate() {},
  };
  return worker;
}

/** An entry worker that takes its jobs and never answers (as one the engine ended without a word). */
export function silentEntryWorker(): EntryWorkerLike {
  return { onmessage: null, onerror: null, postMessage() {}, terminate() {} };
}
