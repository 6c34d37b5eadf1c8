// JSON readers that refuse a member name repeated inside one object.
//
// `JSON.parse` silently keeps the last of two members with the same name, so a
// document, an import reply or a model answer could say two things at once
// and be read as only one of them. Both readers parse with `JSON.parse` first
// (a syntax error fails there, unchanged) and then scan the text once more to
// find repeated names. Names are compared after unescaping, so "a" and
// "\u0061" are the same name. The same name in an object and in an object
// nested inside it is allowed.

/** Raised by `parseUniqueKeyJson` for a repeated member name. */
export class DuplicateMemberError extends Error {
  constructor() {
    super("AI_RESPONSE_INVALID");
    this.name = "DuplicateMemberError";
  }
}

const quote = 0x22;
const backslash = 0x5c;
const openBrace = 0x7b;
const closeBrace = 0x7d;
const openBracket = 0x5b;
const closeBracket = 0x5d;
const comma = 0x2c;
const colon = 0x3a;

/** Names seen in one object: a short list first, a set once the object grows. */
class MemberNames {
  private list: string[] = [];
  private set: Set<string> | undefined;

  /** Records the name; false when it was already there. */
  add(name: string): boolean {
    if (this.set !== undefined) {
      if (this.set.has(name)) return false;
      this.set.add(name);
      return true;
    }
    if (this.list.includes(name)) return false;
    this.list.push(name);
    if (this.list.length > 12) {
      this.set = new Set(this.list);
      this.list = [];
    }
    return true;
  }
}

/** Index of the quotation mark that closes the string literal opened at `start`. */
function stringEnd(text: string, start: number): number {
  let search = start + 1;
  for (;;) {
    const end = text.indexOf('"', search);
    if (end < 0) return text.length;
    let slashes = 0;
    for (let k = end - 1; k > start && text.charCodeAt(k) === backslash; k -= 1) slashes += 1;
    if (slashes % 2 === 0) return end;
    search = end + 1;
  }
}

/** The value of the string literal spanning [start, end] (both quotation marks included). */
function decodeLiteral(text: string, start: number, end: number): string {
  const raw = text.slice(start + 1, end);
  return raw.includes("\\") ? (JSON.parse(text.slice(start, end + 1)) as string) : raw;
}

function isJsonSpace(code: number): boolean {
  return code === 0x20 || code === 0x0a || code === 0x0d || code === 0x09;
}

/**
 * Scans valid JSON text for a repeated member name. `memberByColon` chooses
 * how a name is recognised: by the object's state (a string where a key is
 * expected) or by the colon that follows the string.
 */
function findRepeatedName(text: string, memberByColon: boolean): boolean {
  // One entry per open container: the names of an object, null for an array.
  const frames: (MemberNames | null)[] = [];
  let expectingKey = false;
  const length = text.length;
  for (let i = 0; i < length; i += 1) {
    const code = text.charCodeAt(i);
    if (code === quote) {
      const end = stringEnd(text, i);
      const top = frames.length > 0 ? frames[frames.length - 1] : null;
      let isName: boolean;
      if (memberByColon) {
        let next = end + 1;
        while (next < length && isJsonSpace(text.charCodeAt(next))) next += 1;
        isName = top !== null && next < length && text.charCodeAt(next) === colon;
      } else {
        isName = top !== null && expectingKey;
      }
      if (isName && top !== null) {
        if (!top.add(decodeLiteral(text, i, end))) return true;
        expectingKey = false;
      }
      i = end;
    } else if (code === openBrace) {
      frames.push(new MemberNames());
      expectingKey = true;
    } else if (code === openBracket) {
      frames.push(null);
      expectingKey = false;
    } else if (code === closeBrace || code === closeBracket) {
      frames.pop();
      expectingKey = false;
    } else if (code === comma) {
      expectingKey = frames.length > 0 && frames[frames.length - 1] !== null;
    }
  }
  return false;
}

/**
 * Parses JSON text; fails with the JSON syntax error, or with "Duplicate JSON
 * property" when an object (at any depth) repeats a member name.
 */
export function parseStrictJson(text: string): unknown {
  const value: unknown = JSON.parse(text);
  if (findRepeatedName(text, false)) throw new Error("Duplicate JSON property");
  return value;
}

/**
 * Parses JSON text (model output); a repeated member name fails with
 * `DuplicateMemberError` ("AI_RESPONSE_INVALID").
 */
export function parseUniqueKeyJson(text: string): unknown {
  const value: unknown = JSON.parse(text);
  if (findRepeatedName(text, true)) throw new DuplicateMemberError();
  return value;
}
