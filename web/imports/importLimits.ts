// The limits of an import's source and the checks that both the source reader
// and the PDF reader apply: a source that is too large or carries text no
// person would type is refused whole, never truncated.

export const maximumImportTextCharacters = 200_000;
export const maximumImportPdfPages = 50;
export const importPdfReadMilliseconds = 30_000;
/** What the streams of one PDF may decode to, all together (64 MiB). */
export const maximumImportPdfInflatedBytes = 67_108_864;

export function throwIfImportCancelled(signal?: AbortSignal): void {
  if (signal?.aborted) throw new Error("AI_GENERATION_CANCELLED");
}

// eslint-disable-next-line no-control-regex
const forbiddenCharacters = /[\u0000-\u0008\u000B\u000E-\u001F\u007F\uFFFD]/;

/** A decoded text within the length limit, not blank, without control characters or replacement marks. */
export function validateImportText(text: string): string {
  if (text.length > maximumImportTextCharacters) throw new Error("IMPORT_SOURCE_LIMIT");
  if (text.trim() === "") throw new Error("IMPORT_TEXT_INVALID");
  if (forbiddenCharacters.test(text)) throw new Error("IMPORT_TEXT_INVALID");
  return text;
}
