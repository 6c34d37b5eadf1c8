import { describe, expect, it } from "vitest";
import { DuplicateMemberError, parseStrictJson, parseUniqueKeyJson } from "./strictJson";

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
