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
