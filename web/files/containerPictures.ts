// Pictures of the document file: every `imageDataUrl` of the document is
// stored once, as a separate entry named by the SHA-256 of its bytes, and
// replaced in "vorevi.json" by an `imageRef` to that entry. Reading restores
// the data URLs after checking every catalogue entry, size, type (read from
// the bytes) and checksum.

import {
  decodeCheckedBase64,
  encodePictureBase64,
  maximumPictureBytes,
  maximumPictureCount,
  maximumPictureTotalBytes,
  pictureTypeOfMime,
  sniffPictureType,
  type PictureMimeType,
  type PictureType,
} from "../document/normalizePictures";
import { PictureResourceError } from "./containerErrors";
import type { ArchiveEntries } from "./containerZip";
import { isRecord } from "../shared/objects";

export interface PictureCatalogEntry {
  readonly path: string;
  readonly mimeType: PictureMimeType;
  readonly size: number;
  readonly sha256: string;
}

/** SHA-256 (lower-case hexadecimal) -> catalogue entry. */
export type PictureCatalog = Readonly<Record<string, PictureCatalogEntry>>;

export interface ExtractedPictures {
  readonly document: unknown;
  readonly catalog: PictureCatalog;
  /** Archive entries "pictures/<sha256>.<extension>", in catalogue order. */
  readonly files: readonly (readonly [string, Uint8Array])[];
}

/** The media type and extension of picture bytes, from their first bytes only. */
export function detectPictureType(bytes: Uint8Array): PictureType | undefined {
  return sniffPictureType(bytes);
}

/** Lower-case hexadecimal SHA-256 of the bytes. */
export async function sha256Hex(bytes: Uint8Array): Promise<string> {
  const digest = new Uint8Array(await globalThis.crypto.subtle.digest("SHA-256", bytes as Uint8Array<ArrayBuffer>));
  let hex = "";
  for (const byte of digest) hex += byte.toString(16).padStart(2, "0");
  return hex;
}

function hasOwn(value: object, key: string): boolean {
  return Object.prototype.hasOwnProperty.call(value, key);
}

/** Sets a property as plain data, so that a stored "__proto__" member stays a member. */
function put(target: Record<string, unknown>, key: string, value: unknown): void {
  if (key === "__proto__") Object.defineProperty(target, key, { value, writable: true, enumerable: true, configurable: true });
  else target[key] = value;
}

/** Rebuilds a JSON tree, letting `visit` replace the members of each object. */
function mapTree(value: unknown, visit: (record: Record<string, unknown>) => Record<string, unknown>): unknown {
  if (Array.isArray(value)) return value.map((item) => mapTree(item, visit));
  if (!isRecord(value)) return value;
  const copy: Record<string, unknown> = {};
  for (const key of Object.keys(value)) put(copy, key, mapTree(value[key], visit));
  return visit(copy);
}

/** Calls `visit` on every object of a JSON tree. */
function forEachRecord(value: unknown, visit: (record: Record<string, unknown>) => void): void {
  if (Array.isArray(value)) {
    for (const item of value) forEachRecord(item, visit);
  } else if (isRecord(value)) {
    visit(value);
    for (const key of Object.keys(value)) forEachRecord(value[key], visit);
  }
}

const dataUrlForm = /^data:[^;,]+;base64,([A-Za-z0-9+/]*={0,2})$/;

function invalid(message: string): PictureResourceError {
  return new PictureResourceError("invalid", message);
}

/**
 * The document with each picture replaced by a reference to its catalogue
 * entry, the catalogue and the picture files. Fails with a
 * `PictureResourceError` for a picture that cannot be stored.
 */
export async function extractPictures(document: unknown): Promise<ExtractedPictures> {
  const byDataUrl = new Map<string, string>();
  const catalog: Record<string, PictureCatalogEntry> = {};
  const files: [string, Uint8Array][] = [];
  let total = 0;

  // First pass: find and check every picture (hashing is asynchronous).
  const pending: string[] = [];
  forEachRecord(document, (record) => {
    const value = hasOwn(record, "imageDataUrl") ? record.imageDataUrl : undefined;
    if (typeof value === "string" && value !== "" && !byDataUrl.has(value)) {
      byDataUrl.set(value, "");
      pending.push(value);
    }
  });
  for (const value of pending) {
    const match = dataUrlForm.exec(value);
    if (match === null || match[1].length % 4 !== 0) throw invalid("The picture Data URL is invalid.");
    let bytes: Uint8Array;
    try {
      bytes = decodeCheckedBase64(match[1]);
    } catch {
      throw invalid("The picture Base64 payload is invalid.");
    }
    const type = detectPictureType(bytes);
    if (type === undefined) throw invalid("The picture format is not supported.");
    if (bytes.length > maximumPictureBytes) throw invalid("A picture exceeds the maximum allowed size.");
    const hash = await sha256Hex(bytes);
    byDataUrl.set(value, hash);
    if (hasOwn(catalog, hash)) continue;
    total += bytes.length;
    if (Object.keys(catalog).length >= maximumPictureCount || total > maximumPictureTotalBytes) {
      throw invalid("The picture resource limits are exceeded.");
    }
    const path = `pictures/${hash}.${type.extension}`;
    catalog[hash] = { path, mimeType: type.mimeType, size: bytes.length, sha256: hash };
    files.push([path, bytes]);
  }

  // Second pass: replace the pictures by their references.
  const replaced = mapTree(document, (record) => {
    if (!hasOwn(record, "imageRef") && !hasOwn(record, "imageDataUrl")) return record;
    const result: Record<string, unknown> = {};
    for (const key of Object.keys(record)) {
      if (key === "imageRef") continue;
      if (key === "imageDataUrl") {
        const value = record.imageDataUrl;
        if (typeof value === "string" && value !== "") result.imageRef = byDataUrl.get(value);
        continue;
      }
      put(result, key, record[key]);
    }
    return result;
  });
  return { document: replaced, catalog, files };
}

function isCatalogKey(key: string): boolean {
  return /^[0-9a-f]{64}$/.test(key);
}

function isSafeInteger(value: unknown): value is number {
  return typeof value === "number" && Number.isSafeInteger(value) && value >= 0;
}

/**
 * The document with every `imageRef` replaced by the picture's data URL.
 * Fails with a `PictureResourceError` for an invalid catalogue, a missing,
 * wrongly sized, mistyped or damaged picture, an embedded picture, a
 * reference to an unknown picture and a picture that nothing references.
 * `pause`, when given, is awaited after each picture.
 */
export async function restorePictures(
  document: unknown,
  catalog: unknown,
  entries: ArchiveEntries,
  pause?: () => Promise<void> | void,
): Promise<unknown> {
  if (!isRecord(catalog)) throw invalid("The picture catalog is invalid.");
  const keys = Object.keys(catalog);
  if (keys.length > maximumPictureCount) throw invalid("The picture catalog contains too many entries.");
  const dataUrls = new Map<string, string>();
  let total = 0;
  for (const key of keys) {
    const entry = catalog[key];
    if (
      !isCatalogKey(key) ||
      !isRecord(entry) ||
      typeof entry.path !== "string" ||
      pictureTypeOfMime(entry.mimeType) === undefined ||
      !isSafeInteger(entry.size) ||
      typeof entry.sha256 !== "string"
    ) {
      throw invalid("The picture catalog contains an invalid entry.");
    }
    const type = pictureTypeOfMime(entry.mimeType) as PictureType;
    if (entry.sha256 !== key || entry.path !== `pictures/${key}.${type.extension}`) {
      throw invalid("A picture catalog entry is inconsistent.");
    }
    const bytes = entries.get(entry.path);
    if (bytes === undefined) throw new PictureResourceError("missing", `The picture ${key} is missing.`);
    if (bytes.length !== entry.size || bytes.length > maximumPictureBytes) throw invalid(`The picture ${key} has an invalid size.`);
    total += bytes.length;
    if (total > maximumPictureTotalBytes) throw invalid("The picture resources are too large.");
    if (detectPictureType(bytes)?.mimeType !== type.mimeType || (await sha256Hex(bytes)) !== key) {
      throw invalid(`The picture ${key} failed integrity validation.`);
    }
    dataUrls.set(key, `data:${type.mimeType};base64,${encodePictureBase64(bytes)}`);
    await pause?.();
  }

  const referenced = new Set<string>();
  const restored = mapTree(document, (record) => {
    if (hasOwn(record, "imageDataUrl")) throw invalid("vorevi.json contains an embedded picture in format version 2.");
    if (!hasOwn(record, "imageRef")) return record;
    const reference = record.imageRef;
    const dataUrl = typeof reference === "string" ? dataUrls.get(reference) : undefined;
    if (dataUrl === undefined) throw new PictureResourceError("missing", "vorevi.json references an unknown picture.");
    referenced.add(reference as string);
    const result: Record<string, unknown> = {};
    for (const key of Object.keys(record)) put(result, key === "imageRef" ? "imageDataUrl" : key, key === "imageRef" ? dataUrl : record[key]);
    return result;
  });
  if (referenced.size !== dataUrls.size) throw invalid("The archive contains an unreferenced picture resource.");
  return restored;
}
