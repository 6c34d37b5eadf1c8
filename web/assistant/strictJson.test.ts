import { describe, expect, it } from "vitest";
import { DuplicateMemberError, parseStrictJson, parseStrictJsonInSteps, parseUniqueKeyJson } from "./strictJson";

const readers = [
  ["parseStrictJson", parseStrictJson, (error: unknown) => error instanceof Error && error.message === "Duplicate JSON property"],
  ["parseUniqueKeyJson", parseUniqueKeyJson, (error: unknown) => error instanceof DuplicateMemberError && error.message === "AI_RESPONSE_INVALID"],
] as const;

function failure(read: (text: string) => unknown, text: string): unknown {
  try {
    read(text);
  } catch (error) {
    return error;
  }
  return undefined;
}

describe.each(readers)("%s", (_name, read, isDuplicate) => {
  it.each([
    ['{"a":1,"b":{"a":2}}', { a: 1, b: { a: 2 } }],
    ['[{"a":1},{"a":2}]', [{ a: 1 }, { a: 2 }]],
    ['{"k":"x:{\\"a\\":1,\\"a\\":2}","a":[1,{"a":3}]}', { k: 'x:{"a":1,"a":2}', a: [1, { a: 3 }] }],
    ['{"a\\\\":1,"a":2}', { "a\\": 1, a: 2 }],
    ['  "text"  ', "text"],
    ['{"__proto__":1,"x":2}', JSON.parse('{"__proto__":1,"x":2}')],
  ])("accepts %s", (text, expected) => {
    expect(read(text)).toEqual(expected);
  });

  it.each([
    '{"a":1,"a":1}',
    '{"x":{"b":[1,2],"b":null}}',
    '[1,{"c":0,"d":{},"c":0}]',
    '{"a":1,"\\u0061":2}',
    '{"a" : 1 , "a"\n: 2}',
  ])("refuses a repeated name in %s", (text) => {
    expect(isDuplicate(failure(read, text))).toBe(true);
  });

  it("reports a syntax error as JSON.parse does", () => {
    const error = failure(read, '{"a":1,');
    expect(error).toBeInstanceOf(SyntaxError);
  });

  it("refuses a repeat among many names", () => {
    const names = Array.from({ length: 40 }, (_, index) => `"k${index}":${index}`);
    expect(read(`{${names.join(",")}}`)).toMatchObject({ k39: 39 });
    expect(isDuplicate(failure(read, `{${names.join(",")},"k7":0}`))).toBe(true);
  });
});

describe("parseStrictJsonInSteps", () => {
  /** Deterministic pseudo-random numbers. */
  function random(seed: number): (limit: number) => number {
    let state = seed;
    return (limit) => {
      state = (state * 1103515245 + 12345) % 2147483648;
      return state % limit;
    };
  }
  const names = ["a", "b", "__proto__", "1", "10", 'q"u', "b\\s", "{x}", "k,:", "é", "\u0061"];
  const texts = ["", "x", '"', "\\", "}", "]", ",", ":", "{\"a\":1}", "\u2028"];

  function value(next: (limit: number) => number, depth: number): unknown {
    const kind = depth <= 0 ? next(4) : next(6);
    if (kind === 0) return next(1000) - 500;
    if (kind === 1) return texts[next(texts.length)];
    if (kind === 2) return next(2) === 0 ? null : next(2) === 0;
    if (kind === 3) return next(7) / 4;
    if (kind === 4) return Array.from({ length: next(4) }, () => value(next, depth - 1));
    const record: Record<string, unknown> = {};
    for (let index = next(6); index > 0; index -= 1) Object.defineProperty(record, names[next(names.length)], { value: value(next, depth - 1), enumerable: true, configurable: true, writable: true });
    return record;
  }

  function spaced(text: string, next: (limit: number) => number): string {
    // Adds white space after structural characters outside strings.
    let out = "";
    let inString = false;
    for (let index = 0; index < text.length; index += 1) {
      const char = text[index];
      out += char;
      if (char === '"' && text[index - 1] !== "\\") inString = !inString;
      else if (char === "\\" && inString) {
        out += text[index + 1];
        index += 1;
      }
      if (!inString && "{[,:".includes(char) && next(3) === 0) out += [" ", "\n", "\t ", "\r\n"][next(4)];
    }
    return out;
  }

  async function outcome(read: () => Promise<unknown> | unknown): Promise<string> {
    try {
      return `ok ${JSON.stringify(await read())}`;
    } catch (error) {
      return error instanceof Error && error.message === "Duplicate JSON property" ? "duplicate" : "invalid";
    }
  }

  it("reads every text, valid or damaged, exactly as the whole-text reader does", async () => {
    const next = random(7);
    let compared = 0;
    for (let round = 0; round < 400; round += 1) {
      let text = spaced(JSON.stringify({ head: value(next, 3), body: value(next, 4), tail: [value(next, 2)] }), next);
      if (round % 5 === 1) text = text.replace('"body"', '"head"');
      if (round % 5 >= 2) {
        // A damaged copy: a character removed, repeated or replaced.
        const at = next(text.length);
        const change = round % 5;
        text = change === 2 ? text.slice(0, at) + text.slice(at + 1) : change === 3 ? text.slice(0, at) + text[at] + text.slice(at) : text.slice(0, at) + '",:{}[]0 '[next(9)] + text.slice(at + 1);
      }
      const whole = await outcome(() => parseStrictJson(text));
      for (const pieceChars of [1, 8, 64]) {
        expect([text, await outcome(() => parseStrictJsonInSteps(text, () => undefined, pieceChars, 3))]).toEqual([text, whole]);
        compared += 1;
      }
    }
    expect(compared).toBe(1200);
  });

  it("pauses between the pieces of a large object", async () => {
    const text = JSON.stringify({ elements: Object.fromEntries(Array.from({ length: 50 }, (_, index) => [`e${index}`, { value: index }])) });
    let pauses = 0;
    const parsed = await parseStrictJsonInSteps(text, () => {
      pauses += 1;
    }, 100);
    expect(parsed).toEqual(JSON.parse(text));
    expect(pauses).toBeGreaterThanOrEqual(50);
  });
});

describe("parseUniqueKeyJson and nesting", () => {
  const nested = (levels: number) => "[".repeat(levels) + "]".repeat(levels);
  it.each([
    ["127 arrays", nested(127), true],
    ["128 arrays", nested(128), false],
    ["127 levels of objects and arrays", `{"a":${"[".repeat(126)}${"]".repeat(126)}}`, true],
    ["50,000 objects", '{"a":'.repeat(50_000) + "1" + "}".repeat(50_000), false],
    ["brackets inside a string", JSON.stringify({ text: "[".repeat(500) }), true],
  ])("%s", (_name, text, accepted) => {
    const outcome = failure(parseUniqueKeyJson, text);
    if (accepted) expect(outcome).toBeUndefined();
    else expect(outcome).toMatchObject({ name: "JsonNestingError", message: "AI_RESPONSE_INVALID" });
  });
});
