// The PDF reader of the intelligent import, loaded the first time a PDF is
// read. pdf.js runs in a real module worker served from the application's own
// assets ("pdfjs/pdf.worker.min.mjs"); its character maps and standard font
// programs are read only from the embedded "pdfjs/cmaps" and
// "pdfjs/standard_fonts" folders, never from another origin. No script
// evaluation, no WebAssembly, no font faces, and a page that draws without
// yielding text refuses the document (scanned and mixed PDFs are not read).

import {
  importPdfReadMilliseconds,
  maximumImportPdfPages,
  maximumImportTextCharacters,
  throwIfImportCancelled,
  validateImportText,
} from "./importLimits";
import { checkImportPdfInflation } from "./pdfInflation";

type PdfJs = typeof import("pdfjs-dist");

let loaded: Promise<PdfJs> | undefined;

/** The folder of the reader's own assets, beside the page. */
export function pdfAssetUrl(path: string): string {
  return new URL(`pdfjs/${path}`, document.baseURI).href;
}

function loadPdfJs(): Promise<PdfJs> {
  loaded ??= import("pdfjs-dist").then(
    (module) => {
      // Each read starts its own worker; this is the extractor's default.
      module.GlobalWorkerOptions.workerSrc = pdfAssetUrl("pdf.worker.min.mjs");
      return module;
    },
    (error: unknown) => {
      // A failed load is tried again with the next PDF.
      loaded = undefined;
      throw error;
    },
  );
  return loaded;
}

const assetFolders: Readonly<Record<string, string>> = { cMapUrl: "cmaps", standardFontDataUrl: "standard_fonts" };

/** Serves what the extractor asks for from the embedded assets only; anything else fails. */
class EmbeddedAssetFactory {
  async fetch({ kind, filename }: { kind: string; filename: string }): Promise<Uint8Array> {
    const folder = Object.hasOwn(assetFolders, kind) ? assetFolders[kind] : undefined;
    if (folder === undefined || typeof filename !== "string" || !/^[A-Za-z0-9_.-]+$/.test(filename) || filename.startsWith(".")) {
      throw new Error("IMPORT_PDF_INVALID");
    }
    const response = await fetch(pdfAssetUrl(`${folder}/${filename}`), { credentials: "same-origin", cache: "force-cache" });
    if (!response.ok) throw new Error("IMPORT_PDF_INVALID");
    return new Uint8Array(await response.arrayBuffer());
  }
}

// Operators that put something on the page: painting a path or a shading,
// images and image masks, shown text, and path construction.
const drawingOperators = new Set<number>([
  20, 21, 22, 23, 24, 25, 26, 27, // S s f F/f* B B* b b*
  62, // sh
  83, 84, 85, 86, 87, 88, 89, 90, // image XObjects, inline images, image masks
  44, 45, 46, 47, // Tj TJ ' "
  13, 14, 15, 16, 17, 18, 19, 91, 94, // path construction
]);

interface TextItemLike {
  str?: unknown;
  transform?: unknown;
  hasEOL?: unknown;
}

/**
 * The page's text items, read from the text stream by its reader: the
 * extractor's own collection iterates the stream with `for await`, which the
 * desktop window's engine (WebKitGTK) does not offer on streams.
 */
async function pageTextItems(page: { streamTextContent(): ReadableStream<{ items: unknown[] }> }): Promise<TextItemLike[]> {
  const reader = page.streamTextContent().getReader();
  const items: TextItemLike[] = [];
  try {
    for (;;) {
      const { value, done } = await reader.read();
      if (done) return items;
      for (const item of value.items) items.push(item as TextItemLike);
    }
  } finally {
    reader.releaseLock();
  }
}

function codeOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/**
 * A read's end by the clock or by cancellation: the promise rejects with the
 * read's outcome ("IMPORT_SOURCE_LIMIT" or "AI_GENERATION_CANCELLED") the
 * moment either happens, whatever the extractor is busy with.
 */
function readDeadline(milliseconds: number, signal: AbortSignal | undefined, onEnd: () => void) {
  const stop = new AbortController();
  let settle: (code: string) => void = () => undefined;
  const ended = new Promise<never>((_, reject) => {
    settle = (code) => {
      if (stop.signal.aborted) return;
      stop.abort();
      onEnd();
      reject(new Error(code));
    };
  });
  ended.catch(() => undefined);
  const timer = setTimeout(() => settle("IMPORT_SOURCE_LIMIT"), milliseconds);
  const onAbort = () => settle("AI_GENERATION_CANCELLED");
  signal?.addEventListener("abort", onAbort);
  return {
    ended,
    /** Aborted once the read has ended: the steps still under way stop at their next check. */
    stopped: stop.signal,
    fail: settle,
    clear() {
      clearTimeout(timer);
      signal?.removeEventListener("abort", onAbort);
    },
  };
}

/** A worker of the reader's own for one read, ended at once (terminated) when the read ends. */
function startPdfWorker(pdfjs: PdfJs, onFailure: () => void) {
  const worker = new Worker(pdfAssetUrl("pdf.worker.min.mjs"), { type: "module" });
  worker.addEventListener("error", onFailure);
  const pdfWorker = new pdfjs.PDFWorker({ port: worker as unknown as null });
  return {
    pdfWorker,
    end() {
      worker.removeEventListener("error", onFailure);
      worker.terminate();
      try {
        pdfWorker.destroy();
      } catch {
        // Ending a worker that is already gone.
      }
    },
  };
}

type PdfDocument = Awaited<ReturnType<PdfJs["getDocument"]>["promise"]>;

/** The blocks of every page, under the page, text and drawing rules of a text PDF. */
async function extractPdfText(document: PdfDocument, signal: AbortSignal | undefined): Promise<{ text: string; pages: number }> {
  if (document.isPureXfa) throw new Error("IMPORT_PDF_INVALID");
  const pages = document.numPages;
  if (pages > maximumImportPdfPages) throw new Error("IMPORT_SOURCE_LIMIT");
  const blocks: string[] = [];
  let accepted = 0;
  let hasText = false;
  for (let number = 1; number <= pages; number += 1) {
    throwIfImportCancelled(signal);
    const page = await document.getPage(number);
    try {
      const text = pageText(await pageTextItems(page), accepted);
      if (text.trim() !== "") {
        hasText = true;
      } else {
        const operators = await page.getOperatorList();
        if (operators.fnArray.some((operator) => drawingOperators.has(operator))) throw new Error("IMPORT_PDF_IMAGE");
      }
      const block = `--- PDF page ${number} ---\n${text}`;
      accepted += block.length + 2;
      if (accepted > maximumImportTextCharacters) throw new Error("IMPORT_SOURCE_LIMIT");
      blocks.push(block);
    } finally {
      page.cleanup();
    }
  }
  throwIfImportCancelled(signal);
  if (!hasText) throw new Error("IMPORT_PDF_IMAGE");
  return { text: validateImportText(blocks.join("\n\n")), pages };
}

function pageText(items: readonly TextItemLike[], accepted: number): string {
  let text = "";
  let lastY: number | undefined;
  for (const item of items) {
    if (typeof item.str !== "string") continue;
    const y = Array.isArray(item.transform) ? Number(item.transform[5]) : undefined;
    if (lastY !== undefined && y !== lastY && text !== "" && !text.endsWith("\n")) text += "\n";
    lastY = y;
    text += item.str + (item.hasEOL === true ? "\n" : " ");
    if (accepted + text.length > maximumImportTextCharacters) throw new Error("IMPORT_SOURCE_LIMIT");
  }
  return text;
}

function failureCode(error: unknown): string {
  const code = codeOf(error);
  if (code === "IMPORT_TEXT_INVALID") return "IMPORT_PDF_INVALID";
  if (code.startsWith("IMPORT_") || code === "AI_GENERATION_CANCELLED") return code;
  return "IMPORT_PDF_INVALID";
}

/**
 * The text of a PDF, page by page under "--- PDF page N ---" headings, and
 * its page count. The read ends at `milliseconds` (30 s) or on cancellation at
 * once, with its worker terminated; the decoded size is bounded first.
 */
export async function readImportPdf(
  bytes: Uint8Array,
  signal?: AbortSignal,
  milliseconds: number = importPdfReadMilliseconds,
): Promise<{ text: string; pages: number }> {
  throwIfImportCancelled(signal);
  if (String.fromCharCode(...bytes.subarray(0, 5)) !== "%PDF-") throw new Error("IMPORT_PDF_INVALID");
  let endWorker: () => void = () => undefined;
  let task: ReturnType<PdfJs["getDocument"]> | undefined;
  const deadline = readDeadline(milliseconds, signal, () => endWorker());
  const read = async () => {
    await checkImportPdfInflation(bytes, deadline.stopped);
    const pdfjs = await loadPdfJs();
    throwIfImportCancelled(deadline.stopped);
    const worker = startPdfWorker(pdfjs, () => deadline.fail("IMPORT_PDF_INVALID"));
    endWorker = worker.end;
    task = pdfjs.getDocument({ ...documentOptions(), data: bytes.slice(), worker: worker.pdfWorker } as Parameters<PdfJs["getDocument"]>[0]);
    return extractPdfText(await task.promise, deadline.stopped);
  };
  try {
    return await Promise.race([read(), deadline.ended]);
  } catch (error) {
    throwIfImportCancelled(signal);
    throw new Error(failureCode(error));
  } finally {
    deadline.clear();
    endWorker();
    task?.destroy().catch(() => undefined);
  }
}

function documentOptions() {
  return {
    stopAtErrors: true,
    disableAutoFetch: true,
    disableStream: true,
    disableRange: true,
    isEvalSupported: false,
    useWasm: false,
    disableFontFace: true,
    useSystemFonts: true,
    enableXfa: true,
    verbosity: 0,
    useWorkerFetch: false,
    cMapUrl: pdfAssetUrl("cmaps/"),
    cMapPacked: true,
    standardFontDataUrl: pdfAssetUrl("standard_fonts/"),
    BinaryDataFactory: EmbeddedAssetFactory,
  };
}
