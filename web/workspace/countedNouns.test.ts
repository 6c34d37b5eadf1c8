import { describe, expect, it } from "vitest";
import { countLabel, type CountedThing } from "./countedNouns";
import type { Locale } from "../i18n/locales";

describe("countLabel", () => {
  it.each<[CountedThing, number, Locale, string]>([
    ["supports", 1, "en", "1 support"],
    ["supports", 2, "en", "2 supports"],
    ["assets", 1, "en", "1 asset"],
    ["liabilities", 0, "en", "0 liabilities"],
    ["assets", 1, "de", "1 Vermögenswert"],
    ["supports", 3, "de", "3 Konten"],
    ["supports", 2, "pl", "2 rachunki"],
    ["supports", 5, "pl", "5 rachunków"],
    ["supports", 22, "pl", "22 rachunki"],
    ["liabilities", 21, "lt", "21 įsipareigojimas"],
    ["liabilities", 12, "lt", "12 įsipareigojimų"],
    ["assets", 1200, "fr", "1\u202f200 actifs"],
  ])("%s: %i in %s reads %j", (thing, count, locale, expected) => {
    expect(countLabel(thing, count, locale)).toBe(expected);
  });
});
