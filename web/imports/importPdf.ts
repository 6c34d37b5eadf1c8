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

type PdfJs = typeof import("pdfjs-dist");

let loaded: Promise<PdfJs> | undefined;

/** The folder of the reader's own assets, beside the page. */
export function pdfAssetUrl(path: string): string {
  return new URL(`pdfjs/${path}`, document.baseURI).href;
}

function loadPdfJs(): Promise<PdfJs> {
  loaded ??= import("pdfjs-dist").then(
    (module) => {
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

/** The text of a PDF, page by page under "--- PDF page N ---" headings, and its page count. */
export async function readImportPdf(bytes: Uint8Array, signal?: AbortSignal): Promise<{ text: string; pages: number }> {
  throwIfImportCancelled(signal);
  if (String.fromCharCode(...bytes.subarray(0, 5)) !== "%PDF-") throw new Error("IMPORT_PDF_INVALID");
  const pdfjs = await loadPdfJs();
  throwIfImportCancelled(signal);
  let timedOut = false;
  const task = pdfjs.getDocument({
    data: bytes.slice(),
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
  } as Parameters<PdfJs["getDocument"]>[0]);
  const destroy = () => {
    task.destroy().catch(() => undefined);
  };
  const timer = setTimeout(() => {
    timedOut = true;
    destroy();
  }, importPdfReadMilliseconds);
  signal?.addEventListener("abort", destroy);
  try {
    const document = await task.promise;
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
        const items = await pageTextItems(page);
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
  } catch (error) {
    throwIfImportCancelled(signal);
    if (timedOut) throw new Error("IMPORT_SOURCE_LIMIT");
    const code = codeOf(error);
    if (code === "IMPORT_TEXT_INVALID") throw new Error("IMPORT_PDF_INVALID");
    if (code.startsWith("IMPORT_")) throw error;
    throw new Error("IMPORT_PDF_INVALID");
  } finally {
    clearTimeout(timer);
    signal?.removeEventListener("abort", destroy);
    destroy();
  }
}
