import { describe, expect, it } from "vitest";
import { clampFieldValue, formatDecimalValue, parseDecimalInput } from "./decimalInput";

describe("parseDecimalInput", () => {
  it.each([
    ["12,5", 12.5],
    ["12.5", 12.5],
    [" 7 ", 7],
    ["\u22125", -5],
    ["-0,25", -0.25],
    [",5", 0.5],
    ["5.", 5],
    ["1e3", 1000],
    ["", undefined],
    ["-", undefined],
    [".", undefined],
    [",", undefined],
    ["1 000", undefined],
    ["1\u00a0000", undefined],
    ["1,000.5", undefined],
    ["1.000.5", undefined],
    ["1,2,3", undefined],
    ["12a", undefined],
    ["0x10", undefined],
    ["Infinity", undefined],
    ["1e999", undefined],
  ])("%j reads %s", (text, expected) => {
    expect(parseDecimalInput(text)).toBe(expected);
  });
});

describe("clampFieldValue and formatDecimalValue", () => {
  it.each([
    [-5, 0, undefined, 0],
    [1500, 0, 1000, 1000],
    [2 ** 60, 0, undefined, Number.MAX_SAFE_INTEGER],
    [3, 5, undefined, 5],
  ])("clamps %s into [%s, %s] as %s", (value, min, max, expected) => {
    expect(clampFieldValue(value, min, max)).toBe(expected);
  });

  it.each([
    [3, 2, "3.00"],
    [12.5, undefined, "12.5"],
    [0.1 + 0.2, undefined, "0.30000000000000004"],
    [-0, undefined, "0"],
    [Number.NaN, undefined, ""],
  ])("shows %s with precision %s as %j", (value, precision, expected) => {
    expect(formatDecimalValue(value, precision)).toBe(expected);
  });
});
