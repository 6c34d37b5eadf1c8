// JSON readers that refuse a member name repeated inside one object.
//
// `JSON.parse` silently keeps the last of two members with the same name, so a
// document, an import reply or a model answer could say two things at once
// and be read as only one of them. Both readers parse with `JSON.parse` first
// (a syntax error fails there, unchanged) and then scan the text once more to
// find repeated names. Names are compared after unescaping, so "a" and
// "\u0061" are the same name. The same name in an object and in an object
// nested inside it is allowed.

/** The deepest nesting of arrays and objects the readers of model output accept, as the back end's JSON reader. */
export const maximumJsonNesting = 127;

/** Raised by `parseUniqueKeyJson` for text nested deeper than `maximumJsonNesting`. */
export class JsonNestingError extends Error {
  constructor() {
    super("AI_RESPONSE_INVALID");
    this.name = "JsonNestingError";
  }
}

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
  // Per depth of open containers, reused from one container to the next:
  // whether it is an object, the names seen in it, and a set once it grows.
  const objectAtDepth: boolean[] = [];
  const names: string[][] = [];
  const nameSets: (Set<string> | undefined)[] = [];
  let depth = -1;
  let expectingKey = false;
  const length = text.length;
  for (let i = 0; i < length; i += 1) {
    const code = text.charCodeAt(i);
    if (code === quote) {
      const end = stringEnd(text, i);
      let isName: boolean;
      if (depth < 0 || !objectAtDepth[depth]) {
        isName = false;
      } else if (memberByColon) {
        let next = end + 1;
        while (next < length && isJsonSpace(text.charCodeAt(next))) next += 1;
        isName = next < length && text.charCodeAt(next) === colon;
      } else {
        isName = expectingKey;
      }
      if (isName) {
        const name = decodeLiteral(text, i, end);
        const set = nameSets[depth];
        if (set !== undefined) {
          if (set.has(name)) return true;
          set.add(name);
        } else {
          const list = names[depth];
          if (list.includes(name)) return true;
          list.push(name);
          if (list.length > 12) nameSets[depth] = new Set(list);
        }
        expectingKey = false;
      }
      i = end;
    } else if (code === openBrace || code === openBracket) {
      depth += 1;
      objectAtDepth[depth] = code === openBrace;
      if (code === openBrace) {
        if (names[depth] === undefined) names[depth] = [];
        else names[depth].length = 0;
        nameSets[depth] = undefined;
      }
      expectingKey = code === openBrace;
    } else if (code === closeBrace || code === closeBracket) {
      depth -= 1;
      expectingKey = false;
    } else if (code === comma) {
      expectingKey = depth >= 0 && objectAtDepth[depth];
    }
  }
  return false;
}

/**
 * Whether the text opens more than `limit` arrays and objects inside one
 * another (brackets inside string literals do not count). Checked before
 * anything walks the parsed value, since every walk of a value that deep
 * would exhaust the call stack.
 */
function nestsDeeperThan(text: string, limit: number): boolean {
  let depth = 0;
  const length = text.length;
  for (let i = 0; i < length; i += 1) {
    const code = text.charCodeAt(i);
    if (code === quote) i = stringEnd(text, i);
    else if (code === openBrace || code === openBracket) {
      depth += 1;
      if (depth > limit) return true;
    } else if (code === closeBrace || code === closeBracket) depth -= 1;
  }
  return false;
}

/** The number of member names in valid JSON text: the string literals followed by a colon. */
function countMemberNames(text: string): number {
  let count = 0;
  let start = text.indexOf('"');
  while (start >= 0) {
    let next = stringEnd(text, start) + 1;
    let code = text.charCodeAt(next);
    while (isJsonSpace(code)) code = text.charCodeAt(++next);
    if (code === colon) count += 1;
    start = text.indexOf('"', next);
  }
  return count;
}

/** The number of own members of every object in a parsed JSON value. */
function countParsedMembers(root: unknown): number {
  let count = 0;
  const pending: unknown[] = [root];
  while (pending.length > 0) {
    const value = pending.pop();
    if (typeof value !== "object" || value === null) continue;
    if (Array.isArray(value)) {
      for (const item of value) if (typeof item === "object" && item !== null) pending.push(item);
      continue;
    }
    const record = value as Record<string, unknown>;
    for (const name of Object.keys(record)) {
      count += 1;
      const item = record[name];
      if (typeof item === "object" && item !== null) pending.push(item);
    }
  }
  return count;
}

/**
 * Parses JSON text; fails with the JSON syntax error, or with "Duplicate JSON
 * property" when an object (at any depth) repeats a member name.
 *
 * `JSON.parse` keeps one member per name, so an object of the text that
 * repeats a name has more members in the text than in the parsed value, and
 * none has fewer: the text holds a repeated name exactly when it counts more
 * member names than the parsed value holds members. Counting needs neither the
 * names' texts nor a set per object, which keeps large documents quick.
 */
export function parseStrictJson(text: string): unknown {
  const value: unknown = JSON.parse(text);
  if (countMemberNames(text) !== countParsedMembers(value)) throw new Error("Duplicate JSON property");
  return value;
}

/**
 * Parses JSON text (model output); a repeated member name fails with
 * `DuplicateMemberError`, nesting deeper than `maximumJsonNesting` with
 * `JsonNestingError` (both "AI_RESPONSE_INVALID").
 */
export function parseUniqueKeyJson(text: string): unknown {
  // Before parsing too: not every engine's parser is safe from a text that deep.
  if (nestsDeeperThan(text, maximumJsonNesting)) throw new JsonNestingError();
  const value: unknown = JSON.parse(text);
  if (findRepeatedName(text, true)) throw new DuplicateMemberError();
  return value;
}

// ---------------------------------------------------------------------------
// Large texts in pieces

interface MemberSpan {
  readonly keyStart: number;
  readonly keyEnd: number;
  readonly valueStart: number;
  readonly valueEnd: number;
}

/** Characters scanned between two chances to pause. */
const scanStep = 1 << 20;

function skipSpace(text: string, index: number, end: number): number {
  let position = index;
  while (position < end && isJsonSpace(text.charCodeAt(position))) position += 1;
  return position;
}

/**
 * The members of the object spanning [start, end) of the text, or undefined
 * when the text there is not an object of the expected shape (the caller then
 * parses it whole, which reports the error). Yields now and then while it
 * scans, so that a caller can pause.
 */
function* objectMembers(text: string, start: number, end: number): Generator<void, MemberSpan[] | undefined> {
  let position = skipSpace(text, start, end);
  if (text.charCodeAt(position) !== openBrace) return undefined;
  position = skipSpace(text, position + 1, end);
  const members: MemberSpan[] = [];
  if (text.charCodeAt(position) === closeBrace) return skipSpace(text, position + 1, end) === end ? members : undefined;
  let sinceYield = 0;
  for (;;) {
    if (text.charCodeAt(position) !== quote) return undefined;
    const keyStart = position;
    const keyEnd = stringEnd(text, position);
    if (keyEnd >= end) return undefined;
    position = skipSpace(text, keyEnd + 1, end);
    if (text.charCodeAt(position) !== colon) return undefined;
    const valueStart = skipSpace(text, position + 1, end);
    // The value runs to the comma or brace that closes it at this depth.
    let depth = 0;
    let index = valueStart;
    for (; index < end; index += 1) {
      const code = text.charCodeAt(index);
      if (code === quote) {
        const close = stringEnd(text, index);
        sinceYield += close - index;
        index = close;
      } else if (code === openBrace || code === openBracket) {
        depth += 1;
      } else if (code === closeBrace || code === closeBracket) {
        if (depth === 0) break;
        depth -= 1;
      } else if (code === comma && depth === 0) {
        break;
      }
      if (++sinceYield >= scanStep) {
        sinceYield = 0;
        yield;
      }
    }
    if (index >= end || depth !== 0) return undefined;
    const terminator = text.charCodeAt(index);
    if (terminator !== comma && terminator !== closeBrace) return undefined;
    members.push({ keyStart, keyEnd, valueStart, valueEnd: index });
    if (text.charCodeAt(index) === closeBrace) return skipSpace(text, index + 1, end) === end ? members : undefined;
    position = skipSpace(text, index + 1, end);
  }
}

/**
 * `parseStrictJson` for large texts, in pieces: an object larger than
 * `pieceChars` is read member by member (and a large member that is itself an
 * object the same way, up to `depth` levels), `pause` being awaited between
 * pieces, so that a page stays responsive. It gives the result
 * `parseStrictJson` gives for the whole text, and fails where it fails (a
 * syntax error may name another position): the member names are checked on a
 * skeleton of the object in which each value is replaced by 0, and each value
 * is parsed strictly on its own.
 */
export async function parseStrictJsonInSteps(
  text: string,
  pause: () => Promise<void> | void,
  pieceChars = 1 << 20,
  depth = 2,
): Promise<unknown> {
  return parsePart(text, 0, text.length, depth, pause, pieceChars, true, parseStrictJson);
}

/**
 * `parseStrictJsonInSteps` of a text that already passed `parseStrictJson`
 * as a whole (in a worker, say): the same pieces, each parsed with
 * `JSON.parse` alone, give the same result.
 */
export async function parseCheckedJsonInSteps(
  text: string,
  pause: () => Promise<void> | void,
  pieceChars = 1 << 20,
  depth = 2,
): Promise<unknown> {
  return parsePart(text, 0, text.length, depth, pause, pieceChars, true, JSON.parse);
}

async function parsePart(
  text: string,
  start: number,
  end: number,
  depth: number,
  pause: () => Promise<void> | void,
  pieceChars: number,
  whole: boolean,
  parse: (text: string) => unknown,
): Promise<unknown> {
  const piece = () => parse(whole ? text : text.slice(start, end));
  if (depth <= 0 || end - start <= pieceChars) return piece();
  const scan = objectMembers(text, start, end);
  let members: MemberSpan[] | undefined;
  for (;;) {
    const step = scan.next();
    if (step.done === true) {
      members = step.value;
      break;
    }
    await pause();
  }
  if (members === undefined) return piece();
  // The names (and their order) as JSON.parse reads them, from the skeleton.
  let skeleton = "{";
  for (let index = 0; index < members.length; index += 1) {
    if (index > 0) skeleton += ",";
    skeleton += `${text.slice(members[index].keyStart, members[index].keyEnd + 1)}:0`;
  }
  const result = parse(`${skeleton}}`) as Record<string, unknown>;
  for (const member of members) {
    const name = decodeLiteral(text, member.keyStart, member.keyEnd);
    result[name] = await parsePart(text, member.valueStart, member.valueEnd, depth - 1, pause, pieceChars, false, parse);
    await pause();
  }
  return result;
}
