// Reading the one source of an intelligent import: an image, a text file
// (CSV, TSV, TXT, OFX) or a PDF that carries text. Every limit is checked
// before the step it protects and nothing is ever truncated: a source that is
// too large is refused whole. Every failure is an error whose message is a
// code ("IMPORT_…" or "AI_GENERATION_CANCELLED").

import { throwIfImportCancelled, validateImportText } from "./importLimits";

export { throwIfImportCancelled, validateImportText };

export const maximumImportSourceBytes = 5_242_880;
export const importImageTypes = ["image/png", "image/jpeg", "image/webp"] as const;
export type ImportImageType = (typeof importImageTypes)[number];
export const maximumImportImageSide = 4096;
export const importAcceptList = [
  ...importImageTypes,
  ".png",
  ".jpg",
  ".jpeg",
  ".webp",
  ".csv",
  ".tsv",
  ".txt",
  ".ofx",
  ".pdf",
].join(",");

export type ImportTextFormat = "csv" | "tsv" | "txt" | "ofx" | "pdf";
const textFormats: readonly string[] = ["csv", "tsv", "txt", "ofx", "pdf"];

export interface ImportImage {
  mimeType: ImportImageType;
  dataBase64: string;
  width: number;
  height: number;
}

export type ImportSource =
  | { kind: "image"; format: "image"; name: string; bytes: number; image: ImportImage }
  | { kind: "text"; format: ImportTextFormat; name: string; bytes: number; text: string; pages?: number };

/** What the platform offers to read a source: a File, or a nameless Blob for a pasted image. */
export interface ImportFileLike {
  readonly size: number;
  readonly type: string;
  readonly name?: string;
  arrayBuffer(): Promise<ArrayBuffer>;
}

/** Decodes an image and gives its natural size; the platform's decoder by default. */
export type ImageSizeReader = (bytes: Uint8Array, mimeType: ImportImageType) => Promise<{ width: number; height: number }>;

/** Reads a PDF's text; loaded on demand by default. */
export type PdfReader = (bytes: Uint8Array, signal?: AbortSignal) => Promise<{ text: string; pages: number }>;

export interface ImportReaders {
  imageSize?: ImageSizeReader;
  pdf?: PdfReader;
}

function fail(code: string): never {
  throw new Error(code);
}

function codeOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

function extensionOf(name: string): string {
  const dot = name.lastIndexOf(".");
  return (dot < 0 ? name : name.slice(dot + 1)).toLowerCase();
}

const imageByExtension: Readonly<Record<string, ImportImageType>> = {
  png: "image/png",
  jpg: "image/jpeg",
  jpeg: "image/jpeg",
  webp: "image/webp",
};

function isImageType(type: string): type is ImportImageType {
  return (importImageTypes as readonly string[]).includes(type);
}

export async function readImportSource(
  file: ImportFileLike,
  signal?: AbortSignal,
  readers: ImportReaders = {},
): Promise<ImportSource> {
  throwIfImportCancelled(signal);
  if (!(file.size >= 1)) fail("IMPORT_SOURCE_INVALID");
  if (file.size > maximumImportSourceBytes) fail("IMPORT_SOURCE_LIMIT");
  const name = typeof file.name === "string" ? file.name : "";
  const extension = name === "" ? "" : extensionOf(name);
  const imageType: ImportImageType | undefined = isImageType(file.type) ? file.type : imageByExtension[extension];
  if (imageType !== undefined) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    throwIfImportCancelled(signal);
    const image = await readImportImageBytes(bytes, imageType, readers.imageSize);
    throwIfImportCancelled(signal);
    return { kind: "image", format: "image", name, bytes: file.size, image };
  }
  if (!textFormats.includes(extension)) fail("IMPORT_SOURCE_INVALID");
  const format = extension as ImportTextFormat;
  const bytes = new Uint8Array(await file.arrayBuffer());
  throwIfImportCancelled(signal);
  if (format === "pdf") {
    try {
      const reader = readers.pdf ?? (await import("./importPdf")).readImportPdf;
      const { text, pages } = await reader(bytes, signal);
      return { kind: "text", format, name, bytes: file.size, text, pages };
    } catch (error) {
      throwIfImportCancelled(signal);
      const code = codeOf(error);
      if (code.startsWith("IMPORT_") || code === "AI_GENERATION_CANCELLED") throw error;
      fail("IMPORT_PDF_INVALID");
    }
  }
  return { kind: "text", format, name, bytes: file.size, text: decodeImportText(bytes, format) };
}

/** The first usable image of the system clipboard, as a blob to read like a file. */
export async function readClipboardImage(clipboard: Pick<Clipboard, "read"> | undefined): Promise<Blob> {
  let items: ClipboardItems;
  try {
    if (clipboard === undefined) fail("IMPORT_CLIPBOARD_INVALID");
    items = await clipboard.read();
  } catch {
    fail("IMPORT_CLIPBOARD_INVALID");
  }
  for (const item of items) {
    const type = importImageTypes.find((candidate) => item.types.includes(candidate));
    if (type === undefined) continue;
    try {
      return await item.getType(type);
    } catch {
      fail("IMPORT_CLIPBOARD_INVALID");
    }
  }
  fail("IMPORT_CLIPBOARD_INVALID");
}

function startsWith(bytes: Uint8Array, prefix: readonly number[], at = 0): boolean {
  return prefix.every((byte, index) => bytes[at + index] === byte);
}

function magicMatches(bytes: Uint8Array, type: ImportImageType): boolean {
  switch (type) {
    case "image/png":
      return startsWith(bytes, [0x89, 0x50, 0x4e, 0x47]);
    case "image/jpeg":
      return startsWith(bytes, [0xff, 0xd8, 0xff]);
    case "image/webp":
      return startsWith(bytes, [0x52, 0x49, 0x46, 0x46]) && startsWith(bytes, [0x57, 0x45, 0x42, 0x50], 8);
  }
}

/** Standard padded Base64 of the bytes, encoded in slices to stay clear of argument-length limits. */
export function base64OfBytes(bytes: Uint8Array): string {
  let binary = "";
  for (let start = 0; start < bytes.length; start += 32_768) {
    binary += String.fromCharCode(...bytes.subarray(start, start + 32_768));
  }
  return btoa(binary);
}

/** The platform's image decoder: an object URL loaded into an image element, released in every case. */
export const platformImageSize: ImageSizeReader = async (bytes, mimeType) => {
  const url = URL.createObjectURL(new Blob([bytes as BlobPart], { type: mimeType }));
  try {
    const image = new Image();
    image.decoding = "async";
    image.src = url;
    await image.decode();
    return { width: image.naturalWidth, height: image.naturalHeight };
  } finally {
    URL.revokeObjectURL(url);
  }
};

async function readImportImageBytes(
  bytes: Uint8Array,
  mimeType: string,
  imageSize: ImageSizeReader = platformImageSize,
): Promise<ImportImage> {
  if (!isImageType(mimeType) || bytes.length < 1 || bytes.length > maximumImportSourceBytes) fail("IMPORT_IMAGE_INVALID");
  if (!magicMatches(bytes, mimeType)) fail("IMPORT_IMAGE_INVALID");
  let size: { width: number; height: number };
  try {
    size = await imageSize(bytes, mimeType);
  } catch {
    fail("IMPORT_IMAGE_INVALID");
  }
  const inRange = (side: number) => Number.isInteger(side) && side >= 1 && side <= maximumImportImageSide;
  if (!inRange(size.width) || !inRange(size.height)) fail("IMPORT_IMAGE_INVALID");
  return { mimeType, dataBase64: base64OfBytes(bytes), width: size.width, height: size.height };
}

/** The `image` record of an image source. */
export async function readImportImage(file: ImportFileLike, imageSize?: ImageSizeReader): Promise<ImportImage> {
  if (!(file.size >= 1) || file.size > maximumImportSourceBytes || !isImageType(file.type)) fail("IMPORT_IMAGE_INVALID");
  return readImportImageBytes(new Uint8Array(await file.arrayBuffer()), file.type, imageSize);
}

// ---------------------------------------------------------------------------
// Text

function declaresWindows1252(bytes: Uint8Array): boolean {
  let header = "";
  for (let index = 0; index < Math.min(1024, bytes.length); index += 1) header += String.fromCharCode(bytes[index] & 0x7f);
  const ofx = /<OFX\b/i.exec(header);
  if (ofx) header = header.slice(0, ofx.index);
  if (/^CHARSET:[ \t]*(?:1252|ISO-8859-1)[ \t]*$/im.test(header)) return true;
  return /^\s*<\?xml\b[^>]*\bencoding\s*=\s*(["'])(?:windows-1252|ISO-8859-1)\1/i.test(header);
}

/** The text of a text source: encoding by byte-order mark, the OFX code-page rule, strict decoding. */
export function decodeImportText(bytes: Uint8Array, format: string): string {
  let encoding = "utf-8";
  let start = 0;
  if (startsWith(bytes, [0xff, 0xfe])) {
    encoding = "utf-16le";
    start = 2;
  } else if (startsWith(bytes, [0xfe, 0xff])) {
    encoding = "utf-16be";
    start = 2;
  } else if (startsWith(bytes, [0xef, 0xbb, 0xbf])) {
    start = 3;
  } else if (format === "ofx" && declaresWindows1252(bytes)) {
    encoding = "windows-1252";
  }
  try {
    const text = new TextDecoder(encoding, { fatal: true, ignoreBOM: true }).decode(bytes.subarray(start));
    return validateImportText(text);
  } catch (error) {
    if (codeOf(error) === "IMPORT_SOURCE_LIMIT") throw error;
    fail("IMPORT_TEXT_INVALID");
  }
}
