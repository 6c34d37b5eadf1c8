import { describe, expect, it } from "vitest";
import { fillMessage, placeholderNames, pluralBlocks, pluralForm, withoutMessageSyntax } from "./plural";

describe("fillMessage", () => {
  const months = "{n, plural, one {# lună} few {# luni} other {# de luni}}";
  it.each([
    ["ro", months, 1, "1 lună"],
    ["ro", months, 2, "2 luni"],
    ["ro", months, 19, "19 luni"],
    ["ro", months, 20, "20 de luni"],
    ["ro", months, 101, "101 luni"],
    ["lt", "{n, plural, one {# vienetas} few {# vienetai} many {# vieneto} other {# vienetų}}", 21, "21 vienetas"],
    ["lt", "{n, plural, one {# vienetas} few {# vienetai} many {# vieneto} other {# vienetų}}", 11, "11 vienetų"],
    ["pl", "{n, plural, one {# konto} few {# konta} many {# kont} other {# konta}}", 22, "22 konta"],
    ["pl", "{n, plural, one {# konto} few {# konta} many {# kont} other {# konta}}", 25, "25 kont"],
    ["en", "{n, plural, one {# month} other {# months}}", 1234, "1,234 months"],
    ["de", "{n, plural, one {# Monat} other {# Monate}}", 1234, "1.234 Monate"],
    // A form for an exact number wins over the category.
    ["en", "{n, plural, =0 {no month} one {# month} other {# months}}", 0, "no month"],
  ] as const)("%s %j with %d gives %j", (locale, text, n, expected) => {
    expect(fillMessage(locale, text, { n })).toBe(expected);
  });

  it("fills the placeholders around and inside a block, and a numeral string selects its form", () => {
    expect(fillMessage("en", "About {months, plural, one {# month at {rate}} other {# months at {rate}}} left, {name}", { months: "1", rate: "5%", name: "Ana" })).toBe(
      "About 1 month at 5% left, Ana",
    );
    // A value that is not a number takes the "other" form and is written as given.
    expect(fillMessage("en", "{n, plural, one {# item} other {# items}}", { n: "many" })).toBe("many items");
  });

  it("inserts values literally, never reading a # or a brace in them", () => {
    expect(fillMessage("en", "{n, plural, one {# at {label}} other {# at {label}}}", { n: 2, label: "#{n}" })).toBe("2 at #{n}");
  });

  it("leaves a text without block as fillPlaceholders does", () => {
    expect(fillMessage("en", "Rate {value}: {missing}", { value: 3 })).toBe("Rate 3: {missing}");
  });

  it.each(["{n, plural, one {x}}", "{n, plural, one {x} other {y}", "{n, plural, single {x} other {y}}"])("refuses the malformed block %j", (text) => {
    expect(() => fillMessage("en", text, { n: 1 })).toThrow();
  });
});

describe("pluralForm", () => {
  it("takes the form of the locale's category, and other where the category has none", () => {
    const noun = { one: "turto vienetas", few: "turto vienetai", other: "turto vienetų" };
    expect([1, 21, 2, 22, 10, 1.5].map((n) => pluralForm("lt", n, noun))).toEqual([
      "turto vienetas", "turto vienetas", "turto vienetai", "turto vienetai", "turto vienetų", "turto vienetų",
    ]);
  });
});

describe("the syntax helpers the catalogue checks use", () => {
  const text = "{count, plural, one {# Konto bei {bank}} other {# Konten bei {bank}}} seit {date}";
  it("names the block's number and every placeholder once", () => {
    expect(placeholderNames(text)).toEqual(["bank", "count", "date"]);
    expect(pluralBlocks(text).map((block) => [block.name, Object.keys(block.forms)])).toEqual([["count", ["one", "other"]]]);
  });
  it("takes out the syntax and leaves the words", () => {
    expect(withoutMessageSyntax(text)).not.toMatch(/[{}]/);
    expect(withoutMessageSyntax("Stray } here {x}")).toBe("Stray } here ");
  });
});
