// Read in the real window: the two-page PDF statement through the on-demand
// pdf.js reader (its module worker and assets from the application's own
// origin) and the PNG screenshot through the platform's image decoder.
import { readImportSource } from "../../../web/imports/importSource";

function file(base64: string, name: string): File {
  const binary = atob(base64);
  const bytes = new Uint8Array(binary.length);
  for (let index = 0; index < binary.length; index += 1) bytes[index] = binary.charCodeAt(index);
  return new File([bytes], name);
}

async function attempt(base64: string, name: string, cancelAfterMs?: number) {
  const controller = new AbortController();
  if (cancelAfterMs !== undefined) setTimeout(() => controller.abort(), cancelAfterMs);
  try {
    const source = await readImportSource(file(base64, name), controller.signal);
    return source.kind === "text"
      ? { pages: source.pages, text: source.text }
      : { mimeType: source.image.mimeType, width: source.image.width, height: source.image.height };
  } catch (error) {
    return { error: (error as Error).message };
  }
}

/** How a read ended and after how many milliseconds. */
async function timed(base64: string, name: string, cancelAfterMs?: number) {
  const started = performance.now();
  const outcome = await attempt(base64, name, cancelAfterMs);
  return { ...("error" in outcome ? { error: outcome.error } : { pages: (outcome as { pages?: number }).pages }), ms: Math.round(performance.now() - started) };
}

export async function probe(pdf: string, png: string, hostile: { stalled: string; bomb: string; fifty: string }) {
  const cancels = [];
  for (const after of [60, 120, 150, 200, 250, 300]) cancels.push({ after, ...(await timed(hostile.fifty, "fifty.pdf", after)) });
  const stalled = await timed(hostile.stalled, "stalled.pdf");
  const bomb = await timed(hostile.bomb, "bomb.pdf");
  const statement = await attempt(pdf, "statement-2p.pdf");
  return {
    origin: location.origin,
    statement,
    // A worker that could not start would make pdf.js load its worker module
    // into the page itself, which defines this global.
    mainThreadWorker: typeof (globalThis as { pdfjsWorker?: unknown }).pdfjsWorker !== "undefined",
    broken: await attempt(btoa("%PDF-1.4\nbroken"), "broken.pdf"),
    cancels,
    stalled,
    bomb,
    screenshot: await attempt(png, "screenshot.png"),
  };
}
