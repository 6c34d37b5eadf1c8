// A bound on what one PDF may decompress to, checked on the raw file before
// the extractor sees it. A few kilobytes of nested Flate data can expand to
// gigabytes, and the extractor keeps a decoded stream whole in memory, so
// every stream's filter chain is decoded here with a running total and the
// read is refused once the total passes the bound. Image codecs (DCT, JPX,
// JBIG2, CCITT) end a chain: the extractor never decodes them for text.

import { Unzlib } from "fflate";
import { maximumImportPdfInflatedBytes, throwIfImportCancelled } from "./importLimits";

const limitExceeded = () => new Error("IMPORT_SOURCE_LIMIT");

/** The decoded size budget of one read. */
class InflationBudget {
  private used = 0;

  constructor(private readonly limit: number) {}

  spend(bytes: number): void {
    this.used += bytes;
    if (this.used > this.limit) throw limitExceeded();
  }
}

const filterNames: Readonly<Record<string, string>> = {
  FlateDecode: "flate",
  Fl: "flate",
  ASCIIHexDecode: "hex",
  AHx: "hex",
  ASCII85Decode: "a85",
  A85: "a85",
  RunLengthDecode: "rle",
  RL: "rle",
  LZWDecode: "lzw",
  LZW: "lzw",
};

function isZlibHeader(data: Uint8Array): boolean {
  if (data.length < 2) return false;
  const cmf = data[0]!;
  const flg = data[1]!;
  return (cmf & 0x0f) === 0x08 && ((cmf << 8) + flg) % 31 === 0;
}

const inflatePiece = 16_384;
const piecesBetweenPauses = 64;

/**
 * Inflates zlib data as the extractor's own decoder does (data after the end
 * of the compressed stream is ignored; a damaged stream yields what was
 * decoded before the damage), counting every decoded byte. The same decoder
 * runs in every engine, so each engine refuses the same files. It pauses now
 * and then so that the page stays responsive and a cancel is seen.
 */
async function inflate(data: Uint8Array, budget: InflationBudget, keep: boolean, signal?: AbortSignal): Promise<Uint8Array> {
  const chunks: Uint8Array[] = [];
  let total = 0;
  const inflater = new Unzlib((chunk) => {
    budget.spend(chunk.byteLength);
    total += chunk.byteLength;
    if (keep) chunks.push(chunk);
  });
  try {
    for (let offset = 0, piece = 1; offset < data.length; offset += inflatePiece, piece += 1) {
      inflater.push(data.subarray(offset, offset + inflatePiece), offset + inflatePiece >= data.length);
      if (piece % piecesBetweenPauses === 0) {
        await new Promise((resolve) => setTimeout(resolve, 0));
        throwIfImportCancelled(signal);
      }
    }
  } catch (error) {
    if (error instanceof Error && (error.message === "IMPORT_SOURCE_LIMIT" || error.message === "AI_GENERATION_CANCELLED")) throw error;
    // A damaged stream: what it decoded so far is what the extractor sees too.
  }
  return keep ? joined(chunks, total) : new Uint8Array(0);
}

function joined(chunks: readonly Uint8Array[], total: number): Uint8Array {
  const data = new Uint8Array(total);
  let offset = 0;
  for (const chunk of chunks) {
    data.set(chunk, offset);
    offset += chunk.byteLength;
  }
  return data;
}

function decodeHex(data: Uint8Array): Uint8Array {
  const out: number[] = [];
  let high = -1;
  for (const byte of data) {
    if (byte === 0x3e) break;
    const digit = byte >= 0x30 && byte <= 0x39 ? byte - 0x30 : (byte | 0x20) >= 0x61 && (byte | 0x20) <= 0x66 ? (byte | 0x20) - 0x57 : -1;
    if (digit < 0) continue;
    if (high < 0) high = digit;
    else {
      out.push((high << 4) | digit);
      high = -1;
    }
  }
  if (high >= 0) out.push(high << 4);
  return Uint8Array.from(out);
}

function decodeAscii85(data: Uint8Array): Uint8Array {
  const out: number[] = [];
  const group: number[] = [];
  const flush = (count: number) => {
    let value = 0;
    for (let index = 0; index < 5; index += 1) value = value * 85 + (group[index] ?? 84);
    for (let index = 0; index < count - 1; index += 1) out.push((value >>> (24 - 8 * index)) & 0xff);
  };
  for (let index = 0; index < data.length; index += 1) {
    const byte = data[index]!;
    if (byte === 0x7e) break;
    if (byte === 0x7a && group.length === 0) {
      out.push(0, 0, 0, 0);
      continue;
    }
    if (byte < 0x21 || byte > 0x75) continue;
    group.push(byte - 0x21);
    if (group.length === 5) {
      flush(5);
      group.length = 0;
    }
  }
  if (group.length > 1) flush(group.length);
  return Uint8Array.from(out);
}

/** Decoded bytes of one stage: counted always, kept only when a later stage reads them. */
class ByteSink {
  private data = new Uint8Array(0);
  private length = 0;

  constructor(
    private readonly budget: InflationBudget,
    private readonly keep: boolean,
  ) {}

  push(bytes: ArrayLike<number>): void {
    this.budget.spend(bytes.length);
    if (!this.keep) return;
    if (this.length + bytes.length > this.data.length) {
      const grown = new Uint8Array(Math.max(this.length + bytes.length, this.data.length * 2, 4096));
      grown.set(this.data.subarray(0, this.length));
      this.data = grown;
    }
    this.data.set(bytes, this.length);
    this.length += bytes.length;
  }

  result(): Uint8Array {
    return this.data.subarray(0, this.length);
  }
}

function decodeRunLength(data: Uint8Array, sink: ByteSink): Uint8Array {
  for (let index = 0; index < data.length; ) {
    const length = data[index]!;
    if (length === 128) break;
    if (length < 128) {
      sink.push(data.subarray(index + 1, index + 2 + length));
      index += 2 + length;
    } else {
      sink.push(new Uint8Array(257 - length).fill(data[index + 1] ?? 0));
      index += 2;
    }
  }
  return sink.result();
}

function decodeLzw(data: Uint8Array, sink: ByteSink): Uint8Array {
  let table: Uint8Array[] = [];
  const reset = () => {
    table = Array.from({ length: 258 }, (_, code) => (code < 256 ? Uint8Array.of(code) : new Uint8Array(0)));
  };
  reset();
  let width = 9;
  let buffer = 0;
  let bits = 0;
  let previous: Uint8Array | undefined;
  const extended = (entry: Uint8Array, byte: number) => {
    const next = new Uint8Array(entry.length + 1);
    next.set(entry);
    next[entry.length] = byte;
    return next;
  };
  for (const byte of data) {
    buffer = ((buffer << 8) | byte) & 0xffffff;
    bits += 8;
    while (bits >= width) {
      const code = (buffer >>> (bits - width)) & ((1 << width) - 1);
      bits -= width;
      if (code === 256) {
        reset();
        width = 9;
        previous = undefined;
        continue;
      }
      if (code === 257) return sink.result();
      let entry: Uint8Array;
      if (code < table.length) entry = table[code]!;
      else if (previous !== undefined && code === table.length) entry = extended(previous, previous[0]!);
      else return sink.result();
      sink.push(entry);
      if (previous !== undefined && table.length < 4096) table.push(extended(previous, entry[0]!));
      previous = entry;
      if (table.length + 1 >= 1 << width && width < 12) width += 1;
    }
  }
  return sink.result();
}

/** Decodes a stream through its filters, counting what each stage produces. */
async function decodeChain(data: Uint8Array, filters: readonly string[], budget: InflationBudget, signal?: AbortSignal): Promise<void> {
  let current = data;
  for (let index = 0; index < filters.length; index += 1) {
    const kind = filterNames[filters[index]!];
    if (kind === undefined) return;
    const last = index === filters.length - 1;
    if (kind === "flate") current = await inflate(current, budget, !last, signal);
    else if (kind === "hex") current = decodeHex(current);
    else if (kind === "a85") current = decodeAscii85(current);
    else if (kind === "rle") current = decodeRunLength(current, new ByteSink(budget, !last));
    else current = decodeLzw(current, new ByteSink(budget, !last));
  }
}

/** Data whose filters are unknown (held in a compressed object): inflated while it looks like zlib data. */
async function decodeUnknown(data: Uint8Array, budget: InflationBudget, signal?: AbortSignal): Promise<void> {
  let current = data;
  for (let depth = 0; depth < 8 && isZlibHeader(current); depth += 1) current = await inflate(current, budget, true, signal);
}

interface RawStream {
  readonly data: Uint8Array;
  /** The filter names, or undefined when the dictionary's filter could not be read from the file. */
  readonly filters: readonly string[] | undefined;
}

const filterValue = /\/Filter\s*(\[[^\]]*\]|\/[^\s/[\]<>()]+|\d+\s+\d+\s+R)/;

function namesOf(value: string): string[] {
  return [...value.matchAll(/\/([^\s/[\]<>()]+)/g)].map((match) => match[1]!);
}

function resolveFilters(text: string, dictionary: string): readonly string[] | undefined {
  const match = filterValue.exec(dictionary);
  if (match === null) return [];
  const value = match[1]!;
  if (!value.endsWith("R")) return namesOf(value);
  const [number, generation] = value.split(/\s+/);
  const target = new RegExp(`(?:^|[^0-9])${number}\\s+${generation}\\s+obj\\s*(\\[[^\\]]*\\]|\\/[^\\s/[\\]<>()]+)`).exec(text);
  return target === null ? undefined : namesOf(target[1]!);
}

/** Every stream of the file, found by its keywords, with the filters its dictionary names. */
function* rawStreams(bytes: Uint8Array): Generator<RawStream> {
  const text = new TextDecoder("latin1").decode(bytes);
  const keyword = /stream(?:\r\n|\n|\r)/g;
  for (let match = keyword.exec(text); match !== null; match = keyword.exec(text)) {
    if (text.slice(match.index - 3, match.index) === "end") continue;
    const start = match.index + match[0].length;
    const end = text.indexOf("endstream", start);
    const stop = end < 0 ? text.length : end;
    const opening = text.lastIndexOf("obj", match.index);
    const dictionary = text.slice(opening < 0 ? 0 : opening, match.index);
    yield { data: bytes.subarray(start, stop), filters: resolveFilters(text, dictionary) };
    keyword.lastIndex = stop;
  }
}

/** Refuses ("IMPORT_SOURCE_LIMIT") a PDF whose streams decode to more than the bound. */
export async function checkImportPdfInflation(bytes: Uint8Array, signal?: AbortSignal, limit = maximumImportPdfInflatedBytes): Promise<void> {
  const budget = new InflationBudget(limit);
  for (const stream of rawStreams(bytes)) {
    throwIfImportCancelled(signal);
    if (stream.filters === undefined) await decodeUnknown(stream.data, budget, signal);
    else await decodeChain(stream.data, stream.filters, budget, signal);
  }
  throwIfImportCancelled(signal);
}
