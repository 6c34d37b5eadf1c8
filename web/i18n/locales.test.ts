import { afterEach, describe, expect, it, vi } from "vitest";
import {
  defaultCountryForLocale,
  defaultCurrencyForLocale,
  defaultPortfolioName,
  defaultSettingsLocale,
  detectLocale,
  isSupportedLocale,
  localeOptions,
  supportedLocales,
  toBcp47Locale,
} from "./locales";

describe("locale table", () => {
  it("lists the fourteen codes in their fixed order", () => {
    expect(supportedLocales).toEqual(["fr", "en", "de", "it", "hr", "lt", "es", "pt", "nl", "pl", "ro", "cs", "sv", "da"]);
    expect(localeOptions.map((o) => o.locale)).toEqual([...supportedLocales]);
    expect(localeOptions[11]).toEqual({ locale: "cs", label: "Čeština" });
  });

  it.each([
    ["fr", "fr-FR", "EUR", "FR"],
    ["en", "en-US", "USD", "US"],
    ["pt", "pt-PT", "EUR", "PT"],
    ["pl", "pl-PL", "PLN", "PL"],
    ["ro", "ro-RO", "RON", "RO"],
    ["cs", "cs-CZ", "CZK", "CZ"],
    ["sv", "sv-SE", "SEK", "SE"],
    ["da", "da-DK", "DKK", "DK"],
  ])("%s formats as %s with %s in %s", (code, tag, currency, country) => {
    expect(toBcp47Locale(code)).toBe(tag);
    expect(defaultCurrencyForLocale(code)).toBe(currency);
    expect(defaultCountryForLocale(code)).toBe(country);
  });

  it("gives every locale a portfolio name of its own, English as written", () => {
    expect(defaultPortfolioName("en")).toBe("Nestkeep portfolio");
    const names = supportedLocales.map((code) => defaultPortfolioName(code));
    expect(new Set(names).size).toBe(14);
    for (const name of names) expect(name).toContain("Nestkeep");
  });

  it("answers nothing for a code outside the table", () => {
    expect(toBcp47Locale("zh")).toBeUndefined();
    expect(defaultCurrencyForLocale("EN")).toBeUndefined();
    expect(defaultCountryForLocale("")).toBeUndefined();
    expect(defaultPortfolioName("__proto__")).toBeUndefined();
  });

  it.each([["EN"], ["en-US"], [" en"], [42], [undefined], [null], ["toString"]])("isSupportedLocale(%j) is false", (value) => {
    expect(isSupportedLocale(value)).toBe(false);
  });
});

describe("detectLocale", () => {
  afterEach(() => vi.unstubAllGlobals());

  it.each([
    [["en-GB", "fr-FR"], "en"],
    [["zh-CN", "pt_BR"], "pt"],
    [["  DE-ch  "], "de"],
    [["nb-NO"], "en"],
    [[], "en"],
    [["", "sv"], "sv"],
  ])("%j detects as %s", (list, expected) => {
    expect(detectLocale(list)).toBe(expected);
  });

  it("formats detected English as en-US and Brazilian Portuguese as pt-PT", () => {
    expect(toBcp47Locale(detectLocale(["en-GB"]))).toBe("en-US");
    expect(toBcp47Locale(detectLocale(["pt_BR"]))).toBe("pt-PT");
  });

  it("reads the preferred languages, then the single UI language when that list is empty", () => {
    vi.stubGlobal("navigator", { languages: ["it-IT", "fr"], language: "fr" });
    expect(detectLocale()).toBe("it");
    vi.stubGlobal("navigator", { languages: [], language: "nl-BE" });
    expect(detectLocale()).toBe("nl");
  });

  it("falls back to English without a navigator", () => {
    vi.stubGlobal("navigator", undefined);
    expect(detectLocale()).toBe("en");
  });
});

describe("defaultSettingsLocale", () => {
  it.each([
    ["fil-PH", "en"],
    ["es-419", "es"],
    ["sv", "sv"],
    ["DA-dk", "da"],
    ["", "en"],
  ])("%s gives %s", (language, expected) => {
    expect(defaultSettingsLocale(language)).toBe(expected);
  });
});
