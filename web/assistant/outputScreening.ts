// Screening of what the local model writes: leaked tool-call syntax,
// reasoning tags, replies that degenerated into repetition, and JSON wrapped
// in prose or a code fence.

import { DuplicateMemberError, parseUniqueKeyJson } from "./strictJson";

/** True when the text carries tool-call syntax that should have been a native call. */
export function hasToolCallMarkup(text: string): boolean {
  return /<\|?\/?tool_call\|?>|<function=|<parameter=|\[(?:tool_calls?|args)\]/i.test(text);
}

/** The text without reasoning blocks, trimmed. */
export function stripThinking(text: string): string {
  const stripped = text.replace(/<think(?:\s[^>]*)?>[\s\S]*?<\/think\s*>/gi, "").trim();
  const closing = /<\/think\s*>/i.exec(stripped);
  if (closing === null) return stripped;
  const before = stripped.slice(0, closing.index).trim();
  if (before !== "") return before;
  return stripped.replace(/<\/think\s*>/gi, "").trim();
}

function canonicalObject(text: string): string | undefined {
  try {
    return JSON.stringify(JSON.parse(text));
  } catch {
    return undefined;
  }
}

/**
 * For a reply that looks like JSON: true when three consecutive sibling
 * objects (at the top level, or directly inside an array at most two levels
 * deep) are equal and at least 256 characters long; undefined when the reply
 * does not look like JSON.
 */
function repeatsJsonObjects(text: string): boolean | undefined {
  const fence = /^\s*(?:```(?:json)?)?\s*/i.exec(text);
  let index = fence ? fence[0].length : 0;
  const first = text[index];
  if (first !== "{" && first !== "[") return undefined;

  interface Frame {
    kind: "{" | "[";
    start: number;
    depth: number;
    last?: string;
    run: number;
  }
  const top: Frame = { kind: "[", start: -1, depth: 0, run: 0 };
  const stack: Frame[] = [];
  const parent = () => (stack.length > 0 ? stack[stack.length - 1] : top);
  const tracks = (frame: Frame) => frame === top || (frame.kind === "[" && frame.depth <= 2);

  for (; index < text.length; index += 1) {
    const char = text[index];
    if (char === '"') {
      const container = parent();
      if (container.kind === "[" && tracks(container)) container.run = 0;
      index += 1;
      while (index < text.length && text[index] !== '"') {
        if (text[index] === "\\") index += 1;
        index += 1;
      }
      continue;
    }
    if (char === "{" || char === "[") {
      const container = parent();
      if (char === "[" && container.kind === "[" && tracks(container)) container.run = 0;
      stack.push({ kind: char, start: index, depth: stack.length + 1, run: 0 });
      continue;
    }
    if (char === "}" || char === "]") {
      const frame = stack.pop();
      if (frame === undefined || frame.kind !== (char === "}" ? "{" : "[")) return false;
      if (char === "}") {
        const container = parent();
        if (tracks(container) && container.kind === "[") {
          const canonical = canonicalObject(text.slice(frame.start, index + 1));
          if (canonical === undefined) return false;
          if (canonical === container.last) container.run += 1;
          else {
            container.last = canonical;
            container.run = 1;
          }
          if (container.run >= 3 && canonical.length >= 256) return true;
        }
      }
      continue;
    }
    if (!/[\s,:]/.test(char)) {
      const container = parent();
      if (container.kind === "[" && tracks(container)) container.run = 0;
    }
  }
  return false;
}

function endsWithRuleLines(text: string): boolean {
  const lines = text.trimEnd().split(/\r?\n/);
  const last = lines[lines.length - 1]?.trim() ?? "";
  if (!/^[_*~.-]{1,3}$/.test(last) || !/^(.)\1*$/.test(last)) return false;
  let count = 0;
  for (let index = lines.length - 1; index >= 0 && lines[index].trim() === last; index -= 1) count += 1;
  return count >= 64;
}

function hasTriple(items: string[]): boolean {
  const counts = new Map<string, number>();
  for (const item of items) {
    const count = (counts.get(item) ?? 0) + 1;
    if (count >= 3) return true;
    counts.set(item, count);
  }
  return false;
}

function repeatsParagraphs(text: string): boolean {
  const paragraphs = text
    .split(/\n[ \t\r]*\n/)
    .map((paragraph) => paragraph.replace(/\s+/g, " ").trim().toLowerCase())
    .filter((paragraph) => paragraph.length >= 20);
  return paragraphs.length >= 4 && hasTriple(paragraphs);
}

function repeatsSentences(text: string): boolean {
  const sentences = text
    .normalize("NFD")
    .replace(/[\u0300-\u036f]/g, "")
    .toLowerCase()
    .split(/[.!?\r\n]/)
    .map((sentence) => sentence.replace(/[^a-z0-9]+/g, " ").trim())
    .filter((sentence) => sentence.length >= 24 && sentence.split(" ").length >= 4);
  return hasTriple(sentences);
}

function repeatsTail(text: string): boolean {
  const tail = text.replace(/\s+/g, " ").slice(-2048);
  const longest = Math.min(256, Math.floor(tail.length / 3));
  for (let length = 8; length <= longest; length += 1) {
    const run = tail.slice(-length);
    if (new Set(run).size < 3) continue;
    if (tail.slice(-2 * length, -length) === run && tail.slice(-3 * length, -2 * length) === run) return true;
  }
  return false;
}

/** True when a reply (cut at the output limit) has degenerated into repetition. */
export function isDegenerateOutput(text: string): boolean {
  const json = repeatsJsonObjects(text);
  if (json !== undefined) return json;
  return endsWithRuleLines(text) || repeatsParagraphs(text) || repeatsSentences(text) || repeatsTail(text);
}

function readJson(text: string): unknown {
  try {
    return parseUniqueKeyJson(text);
  } catch (error) {
    if (error instanceof DuplicateMemberError) throw error;
    throw new Error("AI_RESPONSE_INVALID");
  }
}

/** Reads JSON that the model may have wrapped in a code fence or in prose; repeated members still fail. */
export function parseLenientJson(text: string): unknown {
  const trimmed = text.trim();
  try {
    return parseUniqueKeyJson(trimmed);
  } catch {
    // Fall through to the unwrapping below.
  }
  const unfenced = trimmed.replace(/^```(?:json)?/i, "").replace(/```$/, "").trim();
  if (unfenced !== trimmed) return readJson(unfenced);
  const open = trimmed.indexOf("{");
  const close = trimmed.lastIndexOf("}");
  if (open >= 0 && close > open) return readJson(trimmed.slice(open, close + 1));
  throw new Error("AI_RESPONSE_INVALID");
}
