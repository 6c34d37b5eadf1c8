import { describe, expect, it } from "vitest";
import { hasToolCallMarkup, isDegenerateOutput, parseLenientJson, stripThinking } from "./outputScreening";
import { DuplicateMemberError } from "./strictJson";

describe("hasToolCallMarkup", () => {
  it.each([
    ["<tool_call>{...}</tool_call>", true],
    ["<|tool_call|>", true],
    ["<TOOL_CALL|>", true],
    ['<function=list_assets>', true],
    ["<parameter=limit>", true],
    ["[TOOL_CALLS] list_assets", true],
    ["[args] {}", true],
    ["The tool_call mechanism", false],
    ["Your assets: [list]", false],
  ])("%s", (text, expected) => {
    expect(hasToolCallMarkup(text)).toBe(expected);
  });
});

describe("stripThinking", () => {
  it.each([
    ["<think>plan</think>\n Answer ", "Answer"],
    ['<THINK mode="x">a</Think>B<think>c</think>', "B"],
    ["reasoning left open</think> Answer", "reasoning left open"],
    ["</think> Answer", "Answer"],
    ["No tags", "No tags"],
  ])("%s", (text, expected) => {
    expect(stripThinking(text)).toBe(expected);
  });
});

describe("isDegenerateOutput", () => {
  const object = (size: number) => JSON.stringify({ name: "x".repeat(size - 11) });
  it.each([
    ["70 lines of three hyphens", "Answer\n" + "---\n".repeat(70), true],
    ["63 lines of three hyphens", "Answer\n" + "---\n".repeat(63), false],
    ["a 30-character five-word sentence three times", "We hold five good items now. ".repeat(3), true],
    ["the same sentence twice", "We hold five good items now. ".repeat(2), false],
    ["a paragraph repeated among four", "Alpha paragraph that is long.\n\nThe same paragraph text here\n\nThe same paragraph text here\n\nThe same paragraph text here", true],
    ["a repeated tail", "Start " + "abc defg ".repeat(3), true],
    ["a tail of two characters", "Start " + "ab".repeat(40), false],
    ["a JSON array repeating a 300-character object", `[${[object(300), object(300), object(300)].join(",")}]`, true],
    ["the same with 200-character objects", `[${[object(200), object(200), object(200)].join(",")}]`, false],
    ["a fenced JSON reply nested two levels", "```json\n{\"items\":[" + [object(300), object(300), object(300)].join(",") + "]}", true],
    ["objects separated by another value", `[${[object(300), object(300), "1", object(300)].join(",")}]`, false],
    ["a mismatched bracket", `[${object(300)}}`, false],
    ["a JSON reply is judged only as JSON", "{\"a\": \"" + "abc defg ".repeat(10), false],
    ["ordinary prose", "Your net wealth is 250,000 EUR. It rose by 2% since last month.", false],
  ])("%s", (_name, text, expected) => {
    expect(isDegenerateOutput(text)).toBe(expected);
  });
});

describe("parseLenientJson", () => {
  it.each([
    ['  {"a":1} ', { a: 1 }],
    ['```json\n{"a":1}\n```', { a: 1 }],
    ['```JSON\n[1]\n```', [1]],
    ['Here is the plan: {"calls":{"x":{}}} Done.', { calls: { x: {} } }],
  ])("%s", (text, expected) => {
    expect(parseLenientJson(text)).toEqual(expected);
  });
  it("refuses text without JSON and repeated members", () => {
    expect(() => parseLenientJson("no json here")).toThrow("AI_RESPONSE_INVALID");
    expect(() => parseLenientJson('```\n{"a":\n```')).toThrow("AI_RESPONSE_INVALID");
    expect(() => parseLenientJson('Plan: {"a":1,"a":1}')).toThrow(DuplicateMemberError);
  });
});
