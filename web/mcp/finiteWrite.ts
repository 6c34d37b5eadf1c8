// A write may only leave finite numbers behind: in the document, in its
// answer and in the valuation of the document it leaves. Amounts within the
// input bounds can still overflow once multiplied or compounded (a rate of
// 10^15 percent over a loan's months), and a sum that is infinite takes every
// view of the document with it.

import { computeValuationSnapshot } from "../document";
import type { VoreviDocument } from "../document/types";
import type { WriteOutcome } from "./executor";
import { throwMcpError } from "./toolError";

const deepest = 256;

/** The path of the first number in `value` that is not finite (NaN or an infinity), or undefined. */
export function findNonFiniteNumber(value: unknown): string | undefined {
  const seen = new Set<object>();
  const stack: { node: unknown; path: string; depth: number }[] = [{ node: value, path: "$", depth: 0 }];
  while (stack.length > 0) {
    const { node, path, depth } = stack.pop() as { node: unknown; path: string; depth: number };
    if (typeof node === "number") {
      if (!Number.isFinite(node)) return path;
      continue;
    }
    if (typeof node !== "object" || node === null || seen.has(node) || depth >= deepest) continue;
    seen.add(node);
    if (Array.isArray(node)) {
      node.forEach((item, index) => stack.push({ node: item, path: `${path}[${index}]`, depth: depth + 1 }));
      continue;
    }
    for (const [key, member] of Object.entries(node)) stack.push({ node: member, path: `${path}.${key}`, depth: depth + 1 });
  }
  return undefined;
}

function nonFiniteIn(document: VoreviDocument, result: unknown, today: string): string | undefined {
  const inDocument = findNonFiniteNumber(document);
  if (inDocument !== undefined) return inDocument.replace(/^\$/, "document");
  const inResult = findNonFiniteNumber(result);
  if (inResult !== undefined) return inResult.replace(/^\$/, "result");
  const inValuation = findNonFiniteNumber(computeValuationSnapshot(document, today));
  return inValuation === undefined ? undefined : inValuation.replace(/^\$/, "valuation");
}

/**
 * Refuses (INVALID_ARGUMENT) a write that would leave a number that is not
 * finite where the document before it had none; a document already holding
 * one (read from a file) can still be mended through the tools.
 */
export function checkFiniteWrite(before: VoreviDocument, outcome: WriteOutcome, today: string): void {
  const where = nonFiniteIn(outcome.document, outcome.result, today);
  if (where === undefined) return;
  if (nonFiniteIn(before, undefined, today) !== undefined) return;
  throwMcpError("INVALID_ARGUMENT", "The change would give amounts too large to be calculated.", { field: where, reason: "not-finite" });
}
