// The situation page's figures kept with the document they were computed
// from: a document about to open has them computed ahead, part by part
// (`prepareSituationPage`), and the page's first render finds them ready
// instead of computing all of them in one go. Documents are immutable, so a
// figure stays right for its document as long as its key names every other
// input (locale, day, month).

import type { VoreviDocument } from "../../document/types";

/** Figures kept per document; the oldest goes first. */
const figuresPerDocument = 16;

const memo = new WeakMap<VoreviDocument, Map<string, unknown>>();

/** The figure of `key` for the document, computed by `compute` when it is not kept yet. */
export function documentFigure<T>(document: VoreviDocument, key: string, compute: () => T): T {
  let figures = memo.get(document);
  if (figures === undefined) {
    figures = new Map();
    memo.set(document, figures);
  }
  if (figures.has(key)) return figures.get(key) as T;
  const value = compute();
  figures.set(key, value);
  if (figures.size > figuresPerDocument) figures.delete(figures.keys().next().value as string);
  return value;
}
