import { describe, expect, it } from "vitest";
import { clampFieldValue, formatDecimalValue, isForeignDecimalText, parseDecimalInput } from "./decimalInput";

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

  it.each([
    ["en", "450,000", 450000],
    ["en", "1,234,567.25", 1234567.25],
    ["en", "\u22121,500", -1500],
    ["en", "12.5", 12.5],
    ["en", "1,5", undefined],
    ["en", "1,50", undefined],
    ["en", "12,5000", undefined],
    ["en", ",500", undefined],
    ["en", "1,000,5", undefined],
    ["fr", "12,5", 12.5],
    ["fr", "12.5", 12.5],
    ["fr", "450,000", 450],
    ["de", "1,5", 1.5],
    ["de", "1,000.5", undefined],
  ] as const)("in %s, %j reads %s", (locale, text, expected) => {
    expect(parseDecimalInput(text, locale)).toBe(expected);
  });

  it("asks about a comma only where the language does not read it as a decimal point", () => {
    expect(isForeignDecimalText("1,5", "en")).toBe(true);
    expect(isForeignDecimalText("450,000", "en")).toBe(false);
    expect(isForeignDecimalText("abc", "en")).toBe(false);
    expect(isForeignDecimalText("1,5", "fr")).toBe(false);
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
