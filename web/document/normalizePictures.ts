// Pictures of the document's entities, as the normaliser repairs them.
//
// The document file stores each picture as a separate entry and accepts only
// PNG, JPEG and WebP bytes within fixed limits. Older documents (and pictures
// pasted from elsewhere) may hold other forms; left as they are, they would
// make the document impossible to save. The normaliser therefore brings every
// picture into the one form the file accepts:
// - a PNG, JPEG or WebP picture is written "data:<type>;base64,<payload>" with
//   the type read from its bytes and the payload in canonical standard Base64
//   (a mislabelled type, URL-safe letters, white space or missing padding are
//   repaired);
// - a GIF picture is converted to a PNG of its first frame;
// - anything else (another format, a link, undecodable data, a picture above
//   the size limit, or pictures beyond the count and total limits) is
//   removed, while the rest of its record is kept.

/** Largest accepted picture, in bytes. */
export const maximumPictureBytes = 20_971_520;
/** Most distinct pictures a document may hold. */
export const maximumPictureCount = 1_000;
/** Largest total of the distinct pictures' bytes. */
export const maximumPictureTotalBytes = 209_715_200;

export type PictureMimeType = "image/png" | "image/jpeg" | "image/webp";

export interface PictureType {
  readonly mimeType: PictureMimeType;
  readonly extension: "png" | "jpg" | "webp";
}

const png: PictureType = Object.freeze({ mimeType: "image/png", extension: "png" });
const jpeg: PictureType = Object.freeze({ mimeType: "image/jpeg", extension: "jpg" });
const webp: PictureType = Object.freeze({ mimeType: "image/webp", extension: "webp" });

/** The picture type of the given bytes, decided by their first bytes only. */
export function sniffPictureType(bytes: Uint8Array): PictureType | undefined {
  const b = bytes;
  if (
    b.length >= 8 &&
    b[0] === 0x89 && b[1] === 0x50 && b[2] === 0x4e && b[3] === 0x47 &&
    b[4] === 0x0d && b[5] === 0x0a && b[6] === 0x1a && b[7] === 0x0a
  ) {
    return png;
  }
  if (b.length >= 3 && b[0] === 0xff && b[1] === 0xd8 && b[2] === 0xff) return jpeg;
  if (
    b.length >= 12 &&
    b[0] === 0x52 && b[1] === 0x49 && b[2] === 0x46 && b[3] === 0x46 &&
    b[8] === 0x57 && b[9] === 0x45 && b[10] === 0x42 && b[11] === 0x50
  ) {
    return webp;
  }
  return undefined;
}

/** The type of a picture given by its type name ("image/png", ...), if it is one of the three. */
export function pictureTypeOfMime(mimeType: unknown): PictureType | undefined {
  if (mimeType === png.mimeType) return png;
  if (mimeType === jpeg.mimeType) return jpeg;
  if (mimeType === webp.mimeType) return webp;
  return undefined;
}

// ---------------------------------------------------------------------------
// Base64

/** Standard Base64 with padding. */
export function encodePictureBase64(bytes: Uint8Array): string {
  const parts: string[] = [];
  const chunk = 0x8000;
  for (let offset = 0; offset < bytes.length; offset += chunk) {
    parts.push(String.fromCharCode.apply(null, bytes.subarray(offset, offset + chunk) as unknown as number[]));
  }
  return btoa(parts.join(""));
}

/** Decodes text that is already known to hold only the standard alphabet and valid padding. */
export function decodeCheckedBase64(payload: string): Uint8Array {
  const binary = atob(payload);
  const bytes = new Uint8Array(binary.length);
  for (let index = 0; index < binary.length; index += 1) bytes[index] = binary.charCodeAt(index);
  return bytes;
}

const base64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

/** True when the last symbol before the padding carries no stray bits (the encoding is the canonical one). */
function hasCanonicalTail(payload: string): boolean {
  const padding = payload.endsWith("==") ? 2 : payload.endsWith("=") ? 1 : 0;
  if (padding === 0) return true;
  const last = base64Digits.indexOf(payload[payload.length - padding - 1]);
  return padding === 1 ? (last & 0x03) === 0 : (last & 0x0f) === 0;
}

/** Decodes a payload written with white space, URL-safe letters or missing padding; undefined when it is not Base64. */
function decodeLooseBase64(payload: string): Uint8Array | undefined {
  let text = payload.replace(/[\t\n\f\r ]+/g, "").replace(/-/g, "+").replace(/_/g, "/");
  text = text.replace(/=+$/, "");
  if (!/^[A-Za-z0-9+/]*$/.test(text) || text.length % 4 === 1) return undefined;
  try {
    return decodeCheckedBase64(text + "=".repeat((4 - (text.length % 4)) % 4));
  } catch {
    return undefined;
  }
}

/** Byte count of a standard payload whose length is a multiple of 4. */
function payloadByteCount(payload: string): number {
  const padding = payload.endsWith("==") ? 2 : payload.endsWith("=") ? 1 : 0;
  return (payload.length / 4) * 3 - padding;
}

/**
 * True when the payload is standard Base64 and nothing else: a length that is
 * a multiple of 4, only the 64 symbols, and at most two "=" at its end.
 *
 * The runtime's decoder reads the symbols far faster than a pattern does, but
 * it also skips white space. Skipped white space always shows in the length
 * of what it decodes: with the text's length a multiple of 4, only text
 * without any decodes to exactly 3 bytes per 4 characters less the padding.
 */
function isStandardPayload(payload: string): boolean {
  if (payload.length % 4 !== 0) return false;
  try {
    return atob(payload).length === payloadByteCount(payload);
  } catch {
    return false;
  }
}

// ---------------------------------------------------------------------------
// Checksums for the PNG writer

let crcTable: Uint32Array | undefined;

function crc32(bytes: Uint8Array, start: number, end: number): number {
  if (crcTable === undefined) {
    crcTable = new Uint32Array(256);
    for (let n = 0; n < 256; n += 1) {
      let c = n;
      for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      crcTable[n] = c >>> 0;
    }
  }
  let crc = 0xffffffff;
  for (let index = start; index < end; index += 1) crc = crcTable[(crc ^ bytes[index]) & 0xff] ^ (crc >>> 8);
  return (crc ^ 0xffffffff) >>> 0;
}

function adler32(bytes: Uint8Array): number {
  let a = 1;
  let b = 0;
  const chunk = 5552;
  for (let offset = 0; offset < bytes.length; offset += chunk) {
    const end = Math.min(offset + chunk, bytes.length);
    for (let index = offset; index < end; index += 1) {
      a += bytes[index];
      b += a;
    }
    a %= 65521;
    b %= 65521;
  }
  return ((b << 16) | a) >>> 0;
}

// ---------------------------------------------------------------------------
// GIF -> PNG

interface IndexedImage {
  readonly width: number;
  readonly height: number;
  readonly palette: Uint8Array;
  readonly transparentIndex: number | undefined;
  readonly indices: Uint8Array;
}

class GifReader {
  position = 0;
  constructor(readonly bytes: Uint8Array) {}

  byte(): number {
    if (this.position >= this.bytes.length) throw new Error("GIF truncated");
    return this.bytes[this.position++];
  }

  word(): number {
    const low = this.byte();
    return low | (this.byte() << 8);
  }

  take(count: number): Uint8Array {
    if (this.position + count > this.bytes.length) throw new Error("GIF truncated");
    const slice = this.bytes.subarray(this.position, this.position + count);
    this.position += count;
    return slice;
  }

  /** Concatenated data sub-blocks, up to the block terminator. */
  subBlocks(): Uint8Array {
    const parts: Uint8Array[] = [];
    let total = 0;
    for (let size = this.byte(); size !== 0; size = this.byte()) {
      parts.push(this.take(size));
      total += size;
    }
    const joined = new Uint8Array(total);
    let offset = 0;
    for (const part of parts) {
      joined.set(part, offset);
      offset += part.length;
    }
    return joined;
  }

  skipSubBlocks(): void {
    for (let size = this.byte(); size !== 0; size = this.byte()) this.take(size);
  }
}

/** LZW-decoded colour indices of one frame; a short stream leaves the rest at index 0. */
function decodeLzw(data: Uint8Array, minimumCodeSize: number, pixelCount: number): Uint8Array {
  const output = new Uint8Array(pixelCount);
  const clear = 1 << minimumCodeSize;
  const end = clear + 1;
  const prefix = new Int16Array(4096);
  const suffix = new Uint8Array(4096);
  const firstOf = new Uint8Array(4096);
  const stack = new Uint8Array(4097);
  for (let code = 0; code < clear; code += 1) {
    prefix[code] = -1;
    suffix[code] = code;
    firstOf[code] = code;
  }
  let codeSize = minimumCodeSize + 1;
  let next = end + 1;
  let previous = -1;
  let written = 0;
  let bits = 0;
  let bitCount = 0;
  let index = 0;
  while (written < pixelCount) {
    while (bitCount < codeSize && index < data.length) {
      bits |= data[index++] << bitCount;
      bitCount += 8;
    }
    if (bitCount < codeSize) break;
    const code = bits & ((1 << codeSize) - 1);
    bits >>>= codeSize;
    bitCount -= codeSize;
    if (code === clear) {
      codeSize = minimumCodeSize + 1;
      next = end + 1;
      previous = -1;
      continue;
    }
    if (code === end) break;
    if (previous === -1) {
      if (code >= clear) break;
      output[written++] = code;
      previous = code;
      continue;
    }
    let current = code;
    let top = 0;
    if (code >= next) {
      if (code > next) break;
      stack[top++] = firstOf[previous];
      current = previous;
    }
    while (current >= 0 && top < stack.length) {
      stack[top++] = suffix[current];
      current = prefix[current];
    }
    while (top > 0 && written < pixelCount) output[written++] = stack[--top];
    if (next < 4096) {
      prefix[next] = previous;
      suffix[next] = firstOf[code < next ? code : previous];
      firstOf[next] = firstOf[previous];
      next += 1;
      if (next === 1 << codeSize && codeSize < 12) codeSize += 1;
    }
    previous = code;
  }
  return output;
}

function deinterlace(indices: Uint8Array, width: number, height: number): Uint8Array {
  const rows = new Uint8Array(indices.length);
  let source = 0;
  for (const [start, step] of [[0, 8], [4, 8], [2, 4], [1, 2]] as const) {
    for (let row = start; row < height; row += step) {
      rows.set(indices.subarray(source * width, (source + 1) * width), row * width);
      source += 1;
    }
  }
  return rows;
}

/** The first frame of a GIF; undefined when the bytes are not a readable GIF or the frame is too large. */
function readGifFirstFrame(bytes: Uint8Array): IndexedImage | undefined {
  try {
    const reader = new GifReader(bytes);
    const signature = String.fromCharCode(...reader.take(6));
    if (signature !== "GIF87a" && signature !== "GIF89a") return undefined;
    reader.word();
    reader.word();
    const screenFlags = reader.byte();
    reader.byte();
    reader.byte();
    const globalPalette = screenFlags & 0x80 ? reader.take(3 * (1 << ((screenFlags & 0x07) + 1))) : undefined;
    let transparentIndex: number | undefined;
    for (;;) {
      const introducer = reader.byte();
      if (introducer === 0x3b) return undefined;
      if (introducer === 0x21) {
        const label = reader.byte();
        if (label === 0xf9) {
          const block = reader.subBlocks();
          if (block.length >= 4 && block[0] & 0x01) transparentIndex = block[3];
        } else {
          reader.skipSubBlocks();
        }
        continue;
      }
      if (introducer !== 0x2c) return undefined;
      reader.word();
      reader.word();
      const width = reader.word();
      const height = reader.word();
      const flags = reader.byte();
      const palette = flags & 0x80 ? reader.take(3 * (1 << ((flags & 0x07) + 1))) : globalPalette;
      if (palette === undefined || width === 0 || height === 0) return undefined;
      if ((width + 1) * height > maximumPictureBytes) return undefined;
      const minimumCodeSize = reader.byte();
      if (minimumCodeSize < 2 || minimumCodeSize > 8) return undefined;
      let indices = decodeLzw(reader.subBlocks(), minimumCodeSize, width * height);
      if (flags & 0x40) indices = deinterlace(indices, width, height);
      const colours = palette.length / 3;
      return {
        width,
        height,
        palette,
        transparentIndex: transparentIndex !== undefined && transparentIndex < colours ? transparentIndex : undefined,
        indices,
      };
    }
  } catch {
    return undefined;
  }
}

function writeChunk(target: Uint8Array, offset: number, type: string, data: Uint8Array): number {
  const view = new DataView(target.buffer, target.byteOffset, target.byteLength);
  view.setUint32(offset, data.length);
  for (let index = 0; index < 4; index += 1) target[offset + 4 + index] = type.charCodeAt(index);
  target.set(data, offset + 8);
  view.setUint32(offset + 8 + data.length, crc32(target, offset + 4, offset + 8 + data.length));
  return offset + 12 + data.length;
}

/** A zlib stream of stored (uncompressed) blocks; the document file compresses it anyway. */
function zlibStored(data: Uint8Array): Uint8Array {
  const blocks = Math.max(1, Math.ceil(data.length / 65535));
  const out = new Uint8Array(2 + blocks * 5 + data.length + 4);
  out[0] = 0x78;
  out[1] = 0x01;
  let offset = 2;
  for (let block = 0; block < blocks; block += 1) {
    const start = block * 65535;
    const length = Math.min(65535, data.length - start);
    out[offset] = block === blocks - 1 ? 1 : 0;
    out[offset + 1] = length & 0xff;
    out[offset + 2] = length >>> 8;
    out[offset + 3] = ~length & 0xff;
    out[offset + 4] = (~length >>> 8) & 0xff;
    out.set(data.subarray(start, start + length), offset + 5);
    offset += 5 + length;
  }
  new DataView(out.buffer).setUint32(offset, adler32(data));
  return out;
}

/** An 8-bit indexed PNG of the image (with a transparency entry when the GIF had one). */
function encodeIndexedPng(image: IndexedImage): Uint8Array {
  const { width, height } = image;
  const raw = new Uint8Array((width + 1) * height);
  for (let row = 0; row < height; row += 1) raw.set(image.indices.subarray(row * width, (row + 1) * width), row * (width + 1) + 1);
  // A full palette keeps every index of a damaged frame valid.
  const palette = new Uint8Array(768);
  palette.set(image.palette.subarray(0, 768));
  const header = new Uint8Array(13);
  const headerView = new DataView(header.buffer);
  headerView.setUint32(0, width);
  headerView.setUint32(4, height);
  header[8] = 8;
  header[9] = 3;
  const idat = zlibStored(raw);
  let transparency: Uint8Array | undefined;
  if (image.transparentIndex !== undefined) {
    transparency = new Uint8Array(image.transparentIndex + 1).fill(255);
    transparency[image.transparentIndex] = 0;
  }
  const size = 8 + 25 + 12 + palette.length + (transparency ? 12 + transparency.length : 0) + 12 + idat.length + 12;
  const out = new Uint8Array(size);
  out.set([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  let offset = writeChunk(out, 8, "IHDR", header);
  offset = writeChunk(out, offset, "PLTE", palette);
  if (transparency) offset = writeChunk(out, offset, "tRNS", transparency);
  offset = writeChunk(out, offset, "IDAT", idat);
  writeChunk(out, offset, "IEND", new Uint8Array(0));
  return out;
}

/** The first frame of a GIF as PNG bytes; undefined when it cannot be read. */
export function convertGifToPng(bytes: Uint8Array): Uint8Array | undefined {
  const image = readGifFirstFrame(bytes);
  return image === undefined ? undefined : encodeIndexedPng(image);
}

function isGif(bytes: Uint8Array): boolean {
  return bytes.length >= 6 && bytes[0] === 0x47 && bytes[1] === 0x49 && bytes[2] === 0x46 && bytes[3] === 0x38;
}

// ---------------------------------------------------------------------------
// Data URLs

/** A picture in the form the document file accepts, with its byte count. */
export interface RepairedPicture {
  readonly dataUrl: string;
  readonly size: number;
}

const canonicalDataUrl = /^data:(image\/(?:png|jpeg|webp));base64,/;
const anyDataUrl = /^data:([^,]*?);base64,/i;

// Conversions are costly; a document normalised again reuses them.
const convertedPictures = new Map<string, RepairOutcome>();
const maximumRemembered = 64;

function remember(value: string, result: RepairOutcome): RepairOutcome {
  if (convertedPictures.size >= maximumRemembered) convertedPictures.clear();
  convertedPictures.set(value, result);
  return result;
}

/** A picture that would be kept but for its size. */
const tooLarge = "too_large";
type RepairOutcome = RepairedPicture | typeof tooLarge | null;

function fromBytes(bytes: Uint8Array): RepairOutcome {
  let picture = bytes;
  let type = sniffPictureType(picture);
  if (type === undefined && isGif(picture)) {
    const converted = convertGifToPng(picture);
    if (converted === undefined) return null;
    picture = converted;
    type = png;
  }
  if (type === undefined) return null;
  if (picture.length > maximumPictureBytes) return tooLarge;
  return { dataUrl: `data:${type.mimeType};base64,${encodePictureBase64(picture)}`, size: picture.length };
}

function repairOutcome(value: unknown): RepairOutcome {
  if (typeof value !== "string" || value === "") return null;
  const canonical = canonicalDataUrl.exec(value);
  if (canonical !== null) {
    const payload = value.slice(canonical[0].length);
    if (isStandardPayload(payload) && hasCanonicalTail(payload)) {
      const size = payloadByteCount(payload);
      const type = sniffPictureType(decodeCheckedBase64(payload.slice(0, 16)));
      if (type?.mimeType === canonical[1]) return size > maximumPictureBytes ? tooLarge : { dataUrl: value, size };
    }
  }
  const remembered = convertedPictures.get(value);
  if (remembered !== undefined) return remembered;
  const match = anyDataUrl.exec(value);
  if (match === null) return remember(value, null);
  // Base64 takes 4 characters per 3 bytes: far larger payloads cannot fit.
  if (value.length - match[0].length > (maximumPictureBytes / 3) * 4 * 4 + 1024) return remember(value, tooLarge);
  const bytes = decodeLooseBase64(value.slice(match[0].length));
  return remember(value, bytes === undefined ? null : fromBytes(bytes));
}

/**
 * The picture of an `imageDataUrl` field in the accepted form, or null when it
 * has to be removed. An empty or non-text value is no picture (null).
 */
export function repairPictureDataUrl(value: unknown): RepairedPicture | null {
  const outcome = repairOutcome(value);
  return outcome === tooLarge ? null : outcome;
}

/**
 * `repairPictureDataUrl` over the pictures of one document, each distinct
 * text checked once: a picture shown on many records (a logo, a photo used
 * again) is read through once instead of once per record. It keeps the texts
 * it met, so it lives only as long as the one pass over a document.
 */
export class DocumentPictureRepairs {
  private readonly outcomes = new Map<string, RepairOutcome>();

  /** The same answer as `repairPictureDataUrl`. */
  repair(value: unknown): RepairedPicture | null {
    const outcome = this.outcome(value);
    return outcome === tooLarge ? null : outcome;
  }

  outcome(value: unknown): RepairOutcome {
    if (typeof value !== "string") return repairOutcome(value);
    let outcome = this.outcomes.get(value);
    if (outcome === undefined) {
      outcome = repairOutcome(value);
      this.outcomes.set(value, outcome);
    }
    return outcome;
  }
}

/**
 * Why the pictures of a document cannot all be saved: "too_large" for a
 * picture above the size limit, "limits_exceeded" when the distinct pictures
 * go beyond the count or total limit; undefined when all of them fit. Pictures
 * the normaliser repairs or removes for another reason (an old type, a link,
 * undecodable data) are no obstacle here.
 */
export function pictureLimitProblem(values: Iterable<unknown>): "too_large" | "limits_exceeded" | undefined {
  const allowance = new PictureAllowance();
  const repairs = new DocumentPictureRepairs();
  for (const value of values) {
    const outcome = repairs.outcome(value);
    if (outcome === tooLarge) return "too_large";
    if (outcome !== null && !allowance.admit(outcome)) return "limits_exceeded";
  }
  return undefined;
}

/**
 * Counts the distinct pictures of one document against the count and total
 * limits; a picture beyond them is refused (its field is then removed).
 */
export class PictureAllowance {
  private readonly seen = new Set<string>();
  private total = 0;

  admit(picture: RepairedPicture): boolean {
    if (this.seen.has(picture.dataUrl)) return true;
    if (this.seen.size >= maximumPictureCount || this.total + picture.size > maximumPictureTotalBytes) return false;
    this.seen.add(picture.dataUrl);
    this.total += picture.size;
    return true;
  }
}
