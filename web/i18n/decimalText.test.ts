import { describe, expect, it } from "vitest";
import { supportedLocales, type Locale } from "./locales";
import { clampFieldValue, formatDecimalValue, parseDecimalInput, readDecimalInput } from "./decimalText";
import { numberHint } from "../dialogs/numberTexts";

const NBSP = "\u00a0";
const NNBSP = "\u202f";

describe("parseDecimalInput without a language", () => {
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

// Languages by how they write 1234.5: point decimals, point grouping, space grouping.
const pointGrouping: readonly Locale[] = ["de", "it", "hr", "es", "nl", "ro", "da"];
const spaceGrouping: readonly Locale[] = ["fr", "lt", "pt", "pl", "cs", "sv"];

describe("parseDecimalInput in the interface language", () => {
  it("covers every language in exactly one family", () => {
    expect([...pointGrouping, ...spaceGrouping, "en"].sort()).toEqual([...supportedLocales].sort());
  });

  // Cases every language reads the same way.
  const everywhere: readonly (readonly [string, number | undefined])[] = [
    ["1500", 1500],
    [" 42 ", 42],
    ["1e3", 1000],
    ["1E-2", 0.01],
    ["\u22125", -5],
    ["+5", 5],
    ["-", undefined],
    ["\u2212", undefined],
    ["0x10", undefined],
    ["0b1", undefined],
    ["$1,200", undefined],
    ["1.200 €", undefined],
    ["€5", undefined],
    ["12a", undefined],
    ["Infinity", undefined],
    ["1e999", undefined],
    ["1,2,3", undefined],
    ["1.2.3", undefined],
    ["12,345.6,7", undefined],
    ["1 2", undefined],
    [",", undefined],
    [".", undefined],
    ["- 5", undefined],
  ];
  it.each(supportedLocales.flatMap((locale) => everywhere.map(([text, value]) => [locale, text, value] as const)))(
    "in %s, %j reads %s",
    (locale, text, expected) => {
      expect(parseDecimalInput(text, locale)).toBe(expected);
    },
  );

  it.each([
    ["450,000", 450000],
    ["1,234.5", 1234.5],
    ["1,234,567.25", 1234567.25],
    ["\u22121,500", -1500],
    ["12.5", 12.5],
    ["12,5", 12.5],
    ["1,5", 1.5],
    ["1,50", 1.5],
    ["12,5000", 12.5],
    ["1,5e3", 1500],
    ["450.000", 450],
    ["1234,567", undefined],
    ["0,500", undefined],
    [",500", undefined],
    ["1,000,5", undefined],
    ["1,23,456", undefined],
    ["1.234,5", undefined],
    ["1 234", undefined],
    [`1${NBSP}234`, undefined],
  ] as const)("in en, %j reads %s", (text, expected) => {
    expect(parseDecimalInput(text, "en")).toBe(expected);
  });

  const pointGroupingCases: readonly (readonly [string, number | undefined])[] = [
    ["450.000", 450000],
    ["1.234,5", 1234.5],
    ["1.234.567,25", 1234567.25],
    ["-1.500", -1500],
    ["1,5", 1.5],
    ["12,5", 12.5],
    ["1.5", 1.5],
    ["12.34", 12.34],
    ["450,000", 450],
    ["1234,5", 1234.5],
    [",5", 0.5],
    ["12,345.6", undefined],
    ["1.000,5,5", undefined],
    ["1234.567", undefined],
    ["1.23.456", undefined],
    ["1 234,5", undefined],
  ];
  it.each(pointGrouping.flatMap((locale) => pointGroupingCases.map(([text, value]) => [locale, text, value] as const)))(
    "in %s, %j reads %s",
    (locale, text, expected) => {
      expect(parseDecimalInput(text, locale)).toBe(expected);
    },
  );

  const spaceGroupingCases: readonly (readonly [string, number | undefined])[] = [
    ["1 234,5", 1234.5],
    [`1${NBSP}234,5`, 1234.5],
    [`1${NNBSP}234,5`, 1234.5],
    [`1${NNBSP}234${NBSP}567,25`, 1234567.25],
    [`\u22121${NBSP}500`, -1500],
    ["1,5", 1.5],
    ["1.5", 1.5],
    ["450,000", 450],
    ["1234,5", 1234.5],
    ["1.500", undefined],
    ["12,345.6", undefined],
    ["1.234,5", undefined],
    ["1 23", undefined],
    ["12 3456", undefined],
    ["1\t234", undefined],
  ];
  it.each(spaceGrouping.flatMap((locale) => spaceGroupingCases.map(([text, value]) => [locale, text, value] as const)))(
    "in %s, %j reads %s",
    (locale, text, expected) => {
      expect(parseDecimalInput(text, locale)).toBe(expected);
    },
  );

  it("tells an empty text from one that is not a number", () => {
    expect(readDecimalInput("  ", "de")).toEqual({ kind: "empty" });
    expect(readDecimalInput("-", "de")).toEqual({ kind: "refused" });
    expect(readDecimalInput("1,5", "de")).toEqual({ kind: "number", value: 1.5 });
  });
});

describe("formatDecimalValue in the interface language", () => {
  it.each([
    ["de", 1.5, undefined, "1,5"],
    ["de", 1234.5, undefined, "1.234,5"],
    ["fr", 1234.5, undefined, `1${NNBSP}234,5`],
    ["en", 1234.5, undefined, "1,234.5"],
    ["en", 3, 2, "3.00"],
    ["de", 3, 2, "3,00"],
    ["en", -0, undefined, "0"],
    ["en", Number.NaN, undefined, ""],
    ["en", 9007199254740991, undefined, "9,007,199,254,740,991"],
  ] as const)("in %s, %s with precision %s shows %j", (locale, value, precision, expected) => {
    expect(formatDecimalValue(value, precision, locale)).toBe(expected);
  });

  // What the entry shows must read back as the very same number, in every language.
  const values = [0.1 + 0.2, 1234567.891, -98765.4321, 0.000000123, 1e-25, 450000, 9007199254740991, 12.5];
  it.each(supportedLocales.flatMap((locale) => values.map((value) => [locale, value] as const)))("in %s, %s shows and reads back unchanged", (locale, value) => {
    expect(parseDecimalInput(formatDecimalValue(value, undefined, locale), locale)).toBe(value);
  });
});

describe("the number hint", () => {
  // Every example number a hint gives reads, in its own language, as the number it stands for.
  it.each(supportedLocales)("in %s gives examples the entry reads", (locale) => {
    const examples = [...numberHint[locale].matchAll(/\(([\d.,\u00a0 ]+)\)/gu)].map((match) => match[1]);
    expect(examples.length).toBeGreaterThanOrEqual(2);
    const read = examples.map((example) => parseDecimalInput(example, locale));
    expect(read).toContain(1.5);
    expect(read.filter((value) => value !== 1.5)).toEqual(read.filter((value) => value !== 1.5).map(() => 1500));
  });
});

describe("clampFieldValue", () => {
  it.each([
    [-5, 0, undefined, 0],
    [1500, 0, 1000, 1000],
    [2 ** 60, 0, undefined, Number.MAX_SAFE_INTEGER],
    [3, 5, undefined, 5],
  ])("clamps %s into [%s, %s] as %s", (value, min, max, expected) => {
    expect(clampFieldValue(value, min, max)).toBe(expected);
  });
});

describe("formatDecimalValue without a language", () => {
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
