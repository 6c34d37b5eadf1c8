// The ZIP layer of the document container.
//
// A document file may come from anywhere, so the archive is inspected before
// anything is decompressed: the central directory alone is read first and an
// archive with too many entries, a suspicious compression ratio, an
// oversized total, an encrypted entry, an unsafe, non-UTF-8 or repeated name
// is refused at that point. Each entry is then inflated in small steps and
// refused as soon as it produces more than its declared size (a declared size
// is never trusted to bound the work), and its checksum is verified. The
// runtime's zlib inflates (DecompressionStream) where there is one; the
// script's inflater (fflate) remains the reference for what zlib does not
// accept as it stands.

import { Inflate, zipSync } from "fflate";
import { NestkeepContainerError } from "./containerErrors";
import { EntryWorkersUnavailable, entryWorkers, type EntryWorkerPool } from "./containerWorkers";

/** Limits of an archive. */
export const archiveLimits = Object.freeze({
  maximumEntries: 10_000,
  maximumUncompressedBytes: 268_435_456,
  maximumCompressionRatio: 2_000,
  /** The end-of-central-directory record is searched in the last 22 + 65,535 bytes. */
  directorySearchWindow: 65_557,
});

/**
 * Compressed bytes handed to an entry's inflater at a time; bounds what one
 * step can produce. With `concurrentEntries` entries inflated at once, at most
 * 64 KiB of compressed data is in work at a time.
 */
const inflateStep = 16_384;
const concurrentEntries = 4;

export interface ZipDirectoryEntry {
  readonly name: string;
  readonly method: number;
  readonly crc32: number;
  readonly compressedSize: number;
  readonly uncompressedSize: number;
  readonly localHeaderOffset: number;
}

/** The archive's entries by name, in directory order. */
export type ArchiveEntries = ReadonlyMap<string, Uint8Array>;

function corrupt(message: string, cause?: unknown): NestkeepContainerError {
  return new NestkeepContainerError("corrupt_archive", message, cause);
}

const corruptOrUnsupported = "The Nestkeep archive is corrupt or unsupported.";

/** True when the bytes start with a ZIP signature ("PK" and 03 04, 05 06 or 07 08). */
export function isZipData(bytes: Uint8Array): boolean {
  if (bytes.length < 4 || bytes[0] !== 0x50 || bytes[1] !== 0x4b) return false;
  return (bytes[2] === 3 && bytes[3] === 4) || (bytes[2] === 5 && bytes[3] === 6) || (bytes[2] === 7 && bytes[3] === 8);
}

/**
 * Refuses (code "unsafe_path") a name that is empty, holds a backslash, starts
 * with "/" or a drive letter and colon, or has an empty, "." or ".." segment.
 */
export function assertSafeArchivePath(name: string): void {
  const unsafe =
    name === "" ||
    name.includes("\\") ||
    name.startsWith("/") ||
    /^[A-Za-z]:/.test(name) ||
    name.split("/").some((segment) => segment === "" || segment === "." || segment === "..");
  if (unsafe) throw new NestkeepContainerError("unsafe_path", `Unsafe path in Nestkeep archive: ${name === "" ? "<empty>" : name}.`);
}

// Names are read exactly: a leading byte-order mark stays part of the name.
const utf8 = new TextDecoder("utf-8", { fatal: true, ignoreBOM: true });

/**
 * Reads and checks the central directory without decompressing anything.
 * Every failure is "corrupt_archive" (an unsafe name: "unsafe_path").
 */
export function readZipDirectory(bytes: Uint8Array): ZipDirectoryEntry[] {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const length = bytes.length;
  let record = -1;
  const lowest = Math.max(0, length - archiveLimits.directorySearchWindow);
  for (let offset = length - 22; offset >= lowest; offset -= 1) {
    if (bytes[offset] === 0x50 && bytes[offset + 1] === 0x4b && bytes[offset + 2] === 0x05 && bytes[offset + 3] === 0x06) {
      record = offset;
      break;
    }
  }
  if (record < 0) throw corrupt("The Nestkeep archive has no valid central directory.");
  const count = view.getUint16(record + 10, true);
  if (count > archiveLimits.maximumEntries) throw corrupt("The Nestkeep archive contains too many entries.");

  const entries: ZipDirectoryEntry[] = [];
  const names = new Set<string>();
  let total = 0;
  let offset = view.getUint32(record + 16, true);
  for (let index = 0; index < count; index += 1) {
    if (offset + 46 > length || view.getUint32(offset, true) !== 0x02014b50) {
      throw corrupt("The Nestkeep archive central directory is invalid.");
    }
    if (view.getUint16(offset + 8, true) & 0x0001) throw corrupt("Encrypted Nestkeep archives are not supported.");
    const compressedSize = view.getUint32(offset + 20, true);
    const uncompressedSize = view.getUint32(offset + 24, true);
    if ((uncompressedSize > 0 && compressedSize === 0) || uncompressedSize / compressedSize > archiveLimits.maximumCompressionRatio) {
      throw corrupt("The Nestkeep archive has an unsafe compression ratio.");
    }
    const nameLength = view.getUint16(offset + 28, true);
    const end = offset + 46 + nameLength + view.getUint16(offset + 30, true) + view.getUint16(offset + 32, true);
    if (end > length) throw corrupt("The Nestkeep archive central directory is truncated.");
    let name: string;
    try {
      name = utf8.decode(bytes.subarray(offset + 46, offset + 46 + nameLength));
    } catch (error) {
      throw corrupt("The Nestkeep archive contains a non-UTF-8 file name.", error);
    }
    assertSafeArchivePath(name);
    if (names.has(name)) throw corrupt(`Duplicate path in Nestkeep archive: ${name}.`);
    names.add(name);
    total += uncompressedSize;
    if (total > archiveLimits.maximumUncompressedBytes) throw corrupt("The uncompressed Nestkeep archive is too large.");
    entries.push({
      name,
      method: view.getUint16(offset + 10, true),
      crc32: view.getUint32(offset + 16, true),
      compressedSize,
      uncompressedSize,
      localHeaderOffset: view.getUint32(offset + 42, true),
    });
    offset = end;
  }
  return entries;
}

/** The directory checks alone: nothing, or a `NestkeepContainerError`. */
export function checkZipDirectory(bytes: Uint8Array): void {
  readZipDirectory(bytes);
}

// ---------------------------------------------------------------------------
// Checksums

// Eight tables: the checksum advances eight bytes at a time ("slicing by 8").
const crcTables = (() => {
  const tables = new Uint32Array(256 * 8);
  for (let n = 0; n < 256; n += 1) {
    let c = n;
    for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    tables[n] = c >>> 0;
  }
  for (let n = 0; n < 256; n += 1) {
    for (let table = 1; table < 8; table += 1) {
      const previous = tables[(table - 1) * 256 + n];
      tables[table * 256 + n] = (tables[previous & 0xff] ^ (previous >>> 8)) >>> 0;
    }
  }
  return tables;
})();

/** CRC-32 (the ZIP checksum) of the bytes. */
export function crc32(bytes: Uint8Array): number {
  return crc32Update(0, bytes);
}

/** The CRC-32 of some bytes continued over more bytes (start from 0). */
function crc32Update(previous: number, bytes: Uint8Array): number {
  const t = crcTables;
  let crc = ~previous;
  let index = 0;
  const fast = bytes.length - (bytes.length & 7);
  for (; index < fast; index += 8) {
    const low = crc ^ (bytes[index] | (bytes[index + 1] << 8) | (bytes[index + 2] << 16) | (bytes[index + 3] << 24));
    const high = bytes[index + 4] | (bytes[index + 5] << 8) | (bytes[index + 6] << 16) | (bytes[index + 7] << 24);
    crc =
      t[1792 + (low & 0xff)] ^
      t[1536 + ((low >>> 8) & 0xff)] ^
      t[1280 + ((low >>> 16) & 0xff)] ^
      t[1024 + (low >>> 24)] ^
      t[768 + (high & 0xff)] ^
      t[512 + ((high >>> 8) & 0xff)] ^
      t[256 + ((high >>> 16) & 0xff)] ^
      t[high >>> 24];
  }
  for (; index < bytes.length; index += 1) crc = t[(crc ^ bytes[index]) & 0xff] ^ (crc >>> 8);
  return ~crc >>> 0;
}

// ---------------------------------------------------------------------------
// Unpacking

/** Reports the compressed bytes of an entry consumed so far; awaited between steps. */
type Pause = (consumed: number) => Promise<void> | void;

/**
 * Inflates raw DEFLATE data that must produce exactly `size` bytes with the
 * given checksum, in the script; more is refused as soon as it appears.
 * Bytes after the final block are ignored.
 */
async function inflateInScript(data: Uint8Array, size: number, expectedCrc: number, pause: Pause): Promise<Uint8Array> {
  const out = new Uint8Array(size);
  let written = 0;
  let finished = false;
  // The checksum runs along with the inflation, a step at a time.
  let crc = 0;
  const inflater = new Inflate((chunk, final) => {
    if (written + chunk.length > size) throw corrupt(corruptOrUnsupported);
    out.set(chunk, written);
    crc = crc32Update(crc, chunk);
    written += chunk.length;
    if (final) finished = true;
  });
  for (let offset = 0; offset < data.length; offset += inflateStep) {
    const end = Math.min(offset + inflateStep, data.length);
    inflater.push(data.subarray(offset, end), end === data.length);
    await pause(end);
  }
  if (data.length === 0) inflater.push(data, true);
  if (!finished || written !== size || crc !== expectedCrc) throw corrupt(corruptOrUnsupported);
  return out;
}

const gzipHeader = Uint8Array.of(0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 0xff);

/** True when the runtime inflates with its own zlib (browsers, Node). */
function hasNativeInflater(): boolean {
  return typeof DecompressionStream === "function";
}

/**
 * Inflates raw DEFLATE data with the runtime's zlib: the data goes in as a
 * gzip member whose trailer holds the checksum and size from the checked
 * directory, so that zlib verifies both; the output is counted and the
 * inflation stopped as soon as it outgrows `size`. Undefined when zlib does
 * not accept the data as it stands (the script then decides, see `inflateEntry`).
 */
async function inflateNatively(data: Uint8Array, size: number, expectedCrc: number, pause: Pause): Promise<Uint8Array | undefined> {
  const stream = new DecompressionStream("gzip");
  const writer = stream.writable.getWriter();
  const reader = stream.readable.getReader();
  const out = new Uint8Array(size);
  let written = 0;
  const reading = (async (): Promise<boolean> => {
    try {
      for (;;) {
        const { done, value } = await reader.read();
        if (done) return written === size;
        if (value.length > size - written) break;
        out.set(value, written);
        written += value.length;
      }
    } catch {
      return false;
    }
    // Beyond the declared size: the inflation stops here.
    reader.cancel().catch(() => undefined);
    return false;
  })();
  const write = (chunk: Uint8Array): Promise<boolean> =>
    writer.write(chunk as Uint8Array<ArrayBuffer>).then(
      () => true,
      () => false,
    );
  let closed = false;
  try {
    if (await write(gzipHeader)) {
      let offset = 0;
      while (offset < data.length) {
        const end = Math.min(offset + inflateStep, data.length);
        if (!(await write(data.subarray(offset, end)))) break;
        offset = end;
        await pause(offset);
      }
      if (offset === data.length) {
        const trailer = new Uint8Array(8);
        const view = new DataView(trailer.buffer);
        view.setUint32(0, expectedCrc, true);
        view.setUint32(4, size, true);
        closed = (await write(trailer)) && (await writer.close().then(() => true, () => false));
      }
    }
  } finally {
    if (!closed) {
      writer.abort().catch(() => undefined);
      reader.cancel().catch(() => undefined);
    }
  }
  return (await reading) && closed ? out : undefined;
}

/**
 * Inflates an entry's DEFLATE data, which must produce exactly `size` bytes
 * with the given checksum. The runtime's zlib does it where there is one;
 * what zlib does not accept (bytes after the final block among them) is
 * inflated again by the script, which decides: a file reads or is refused
 * the same everywhere.
 */
export async function inflateEntry(data: Uint8Array, size: number, expectedCrc: number, pause: Pause): Promise<Uint8Array> {
  if (hasNativeInflater()) {
    const content = await inflateNatively(data, size, expectedCrc, pause);
    if (content !== undefined) return content;
  }
  return inflateInScript(data, size, expectedCrc, pause);
}

/** Unpacks one entry: in an entry worker when there is one (see containerWorkers.ts), else here. */
async function entryData(
  bytes: Uint8Array,
  view: DataView,
  entry: ZipDirectoryEntry,
  pause: Pause,
  workers: EntryWorkerPool | undefined,
  wantText: boolean,
): Promise<Uint8Array> {
  const header = entry.localHeaderOffset;
  if (header + 30 > bytes.length || view.getUint32(header, true) !== 0x04034b50) throw corrupt(corruptOrUnsupported);
  const start = header + 30 + view.getUint16(header + 26, true) + view.getUint16(header + 28, true);
  const end = start + entry.compressedSize;
  if (end > bytes.length) throw corrupt(corruptOrUnsupported);
  const data = bytes.subarray(start, end);
  if (entry.method === 8 && workers !== undefined) {
    try {
      const result = await workers.run({ data: data.slice(), size: entry.uncompressedSize, crc32: entry.crc32, json: entry.name.endsWith(".json"), text: wantText });
      if (!result.ok) throw corrupt(corruptOrUnsupported, result.error);
      await pause(entry.compressedSize);
      return result.content;
    } catch (error) {
      // No worker could take it: the page inflates it itself, as it does everywhere without workers.
      if (!(error instanceof EntryWorkersUnavailable)) throw error;
    }
  }
  if (entry.method === 0) {
    if (entry.compressedSize !== entry.uncompressedSize) throw corrupt(corruptOrUnsupported);
    const content = data.slice();
    if (crc32(content) !== entry.crc32) throw corrupt(corruptOrUnsupported);
    return content;
  }
  if (entry.method === 8) return inflateEntry(data, entry.uncompressedSize, entry.crc32, pause);
  throw corrupt(corruptOrUnsupported);
}

/**
 * Told of each entry as soon as it is unpacked, while others may still be in
 * work (what it does must not depend on the others, nor fail).
 */
export type EntryListener = (name: string, content: Uint8Array) => void;

/** Stops the other entries' inflation once one entry has failed. */
const stopped = new Error("stopped");

/**
 * Decompresses the entries of a checked directory, a few at a time (zlib
 * works on one while the output of another is taken in), in steps: `pause`
 * is awaited between them with the compressed bytes consumed so far. Any
 * failure is "corrupt_archive" "The Nestkeep archive is corrupt or
 * unsupported.".
 */
export async function unpackZipEntries(
  bytes: Uint8Array,
  directory: readonly ZipDirectoryEntry[],
  pause?: Pause,
  onEntry?: EntryListener,
): Promise<Map<string, Uint8Array>> {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const contents: Uint8Array[] = new Array<Uint8Array>(directory.length);
  let consumed = 0;
  let next = 0;
  let failure: { readonly error: unknown } | undefined;
  const workers = entryWorkers(directory.reduce((sum, entry) => sum + entry.uncompressedSize, 0));
  // With workers, the largest entry starts first, so that the longest job
  // does not come last, and the others from the smallest up, so that the
  // page has entries to take in from the start (the result keeps the
  // directory's order).
  const order = directory.map((_, index) => index);
  if (workers !== undefined && order.length > 1) {
    order.sort((a, b) => directory[a].uncompressedSize - directory[b].uncompressedSize);
    order.unshift(order.pop() as number);
  }
  const unpackOne = async (entry: ZipDirectoryEntry): Promise<Uint8Array> => {
    // A failed native inflation starts over in the script: progress counts the furthest point reached.
    let reached = 0;
    const content = await entryData(
      bytes,
      view,
      entry,
      async (entryConsumed) => {
        if (failure !== undefined) throw stopped;
        if (entryConsumed > reached) {
          consumed += entryConsumed - reached;
          reached = entryConsumed;
        }
        await pause?.(consumed);
      },
      workers,
      // The text is worth its copy only to a listener that parses it at once.
      onEntry !== undefined,
    );
    consumed += entry.compressedSize - reached;
    return content;
  };
  const worker = async (): Promise<void> => {
    while (failure === undefined && next < directory.length) {
      const index = order[next];
      next += 1;
      try {
        contents[index] = await unpackOne(directory[index]);
        if (failure === undefined) onEntry?.(directory[index].name, contents[index]);
        if (failure === undefined) await pause?.(consumed);
      } catch (error) {
        failure ??= { error };
      }
    }
  };
  await Promise.all(Array.from({ length: Math.min(concurrentEntries, directory.length) }, worker));
  if (failure !== undefined) {
    if (failure.error instanceof NestkeepContainerError) throw failure.error;
    throw corrupt(corruptOrUnsupported, failure.error);
  }
  return new Map(directory.map((entry, index) => [entry.name, contents[index]]));
}

/**
 * Checks unpacked entries: at most 10,000, every name safe, the total size at
 * most 256 MiB.
 */
export function checkArchiveEntries(entries: ArchiveEntries): void {
  if (entries.size > archiveLimits.maximumEntries) throw corrupt("The Nestkeep archive contains too many entries.");
  let total = 0;
  for (const [name, content] of entries) {
    assertSafeArchivePath(name);
    total += content.length;
  }
  if (total > archiveLimits.maximumUncompressedBytes) throw corrupt("The uncompressed Nestkeep archive is too large.");
}

/** Checks the directory and unpacks the archive; `onEntry` is told of each entry as it is unpacked. */
export async function readZipArchive(bytes: Uint8Array, onEntry?: EntryListener): Promise<Map<string, Uint8Array>> {
  const entries = await unpackZipEntries(bytes, readZipDirectory(bytes), undefined, onEntry);
  checkArchiveEntries(entries);
  return entries;
}

/**
 * `readZipArchive` in steps: `pause` is awaited between inflation steps with
 * the share of the archive unpacked so far (0 to 1), so that the page stays
 * responsive while a large archive is read.
 */
export async function readZipArchiveInSteps(bytes: Uint8Array, pause: (fraction: number) => Promise<void> | void): Promise<Map<string, Uint8Array>> {
  const directory = readZipDirectory(bytes);
  const total = directory.reduce((sum, entry) => sum + entry.compressedSize, 0) || 1;
  const entries = await unpackZipEntries(bytes, directory, (consumed) => pause(consumed / total));
  checkArchiveEntries(entries);
  return entries;
}

// ---------------------------------------------------------------------------
// Packing

/** The ZIP date of an entry: the given instant when a ZIP date can hold it, else 1980-01-01. */
function entryDate(instant: Date): Date {
  const year = instant.getFullYear();
  return Number.isNaN(instant.getTime()) || year < 1980 || year > 2099 ? new Date(1980, 0, 1) : instant;
}

/** An archive of the entries, in the given order, each compressed with DEFLATE at level 6. */
export function packZipEntries(entries: readonly (readonly [string, Uint8Array])[], instant: Date = new Date()): Uint8Array {
  // Without a prototype, every name (even "__proto__") is an own entry.
  const files = Object.create(null) as Record<string, Uint8Array>;
  for (const [name, content] of entries) {
    assertSafeArchivePath(name);
    if (Object.prototype.hasOwnProperty.call(files, name)) throw corrupt(`Duplicate path in Nestkeep archive: ${name}.`);
    files[name] = content;
  }
  return zipSync(files, { level: 6, mtime: entryDate(instant) });
}
