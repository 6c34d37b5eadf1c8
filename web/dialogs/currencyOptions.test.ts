import { describe, expect, it } from "vitest";
import { currencyOption, currencyPickerOptions, fallbackCurrencyCodes, filterCurrencyOptions, supportedCurrencyCodes } from "./currencyOptions";
import { matchesSearch } from "./pickerModel";

describe("currency options", () => {
  it("labels a currency with its code, name and narrow symbol", () => {
    expect(currencyOption(" eur ", "en")).toEqual({
      code: "EUR",
      name: "Euro",
      symbol: "€",
      label: "EUR - Euro (€)",
      searchText: "EUR Euro €",
    });
    expect(currencyOption("CHF", "fr").name).toBe("franc suisse");
  });

  it("writes the symbol once when the currency's name already ends with it in brackets", () => {
    expect(currencyOption("XBC", "en").label).toBe("XBC - European Unit of Account (XBC)");
    expect(currencyOption("CHF", "en").label).toBe("CHF - Swiss Franc (CHF)");
  });

  it("keeps a code the platform cannot format as its own name and symbol", () => {
    expect(currencyOption("QQ1", "en")).toMatchObject({ code: "QQ1", symbol: "QQ1", label: expect.stringMatching(/^QQ1 - /) });
  });

  it("uses the 20 fallback codes when the platform offers no list", () => {
    expect(supportedCurrencyCodes({} as typeof Intl)).toBe(fallbackCurrencyCodes);
    expect(fallbackCurrencyCodes).toHaveLength(20);
    expect(supportedCurrencyCodes(Intl).length).toBeGreaterThan(100);
  });

  it("adds the current value once, sorted by code, so a stored unknown code stays selectable", () => {
    const codes = currencyPickerOptions("en", " zzz ", ["USD", "EUR", "usd"]).map((option) => option.code);
    expect(codes).toEqual(["EUR", "USD", "ZZZ"]);
    expect(currencyPickerOptions("en", "EUR", ["USD", "EUR"]).map((option) => option.code)).toEqual(["EUR", "USD"]);
    expect(currencyPickerOptions("en", "", ["USD"]).map((option) => option.code)).toEqual(["USD"]);
  });

  it("finds the euro by its code and a name written with accents by a query without them", () => {
    const list = currencyPickerOptions("fr", "EUR");
    expect(list.filter((option) => matchesSearch(option.searchText, "eur")).map((option) => option.code)).toContain("EUR");
    expect(list.filter((option) => matchesSearch(option.searchText, "couronne tcheque")).map((option) => option.code)).toEqual(["CZK"]);
  });

  it("lists the currency whose code is the query first, the other matches in list order", () => {
    const options = currencyPickerOptions("en", "", ["CHE", "EUR", "USD"]);
    expect(options[0].label).toContain("WIR Euro");
    expect(filterCurrencyOptions(options, " eur ").map((option) => option.code)).toEqual(["EUR", "CHE"]);
    expect(filterCurrencyOptions(options, "euro").map((option) => option.code)).toEqual(["CHE", "EUR"]);
  });
});
