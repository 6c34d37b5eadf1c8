// Texts a document carries are shown at a bounded length: a document may come
// from anywhere, and a name of millions of characters must not stall the page.

/** The most characters of one document text (a name, a label) that a page shows. */
export const displayTextLimit = 500;

/** The text itself when short enough, else its first `limit` characters followed by "…" (no pair of surrogates split). */
export function boundedText(text: string, limit: number = displayTextLimit): string {
  if (text.length <= limit) return text;
  let end = limit;
  const last = text.charCodeAt(end - 1);
  if (last >= 0xd800 && last <= 0xdbff) end -= 1;
  return `${text.slice(0, end)}\u2026`;
}

/**
 * An editing field for a stored text offers it cut as `boundedText` cuts it, so that a huge stored name never
 * reaches an input. `keptText` answers the stored text while the field still holds what was offered, and
 * the typed text once the user changed it: applying a dialog without touching the field never shortens
 * what is stored.
 */
export function keptText(stored: string, typed: string, limit: number = displayTextLimit): string {
  return typed === boundedText(stored, limit) ? stored : typed;
}
