import { describe, expect, it, vi } from "vitest";
import {
  completeLocaleRecord,
  dictionaryLocales,
  neverTranslatedTexts,
  translateEnglishText,
  translationDictionary,
} from "./completeLocaleRecord";
import { supportedLocales } from "./locales";

const deep = <T>(value: T): T => {
  if (value && typeof value === "object") {
    Object.values(value).forEach(deep);
    Object.freeze(value);
  }
  return value;
};

describe("completeLocaleRecord", () => {
  it("completes an English-only record from the dictionary, French taking the English record whole", () => {
    const result = completeLocaleRecord(deep({ en: { answer: "Yes" } }));
    expect(result.de).toEqual({ answer: "Ja" });
    expect(result.ro).toEqual({ answer: "Da" });
    expect(result.fr).toEqual({ answer: "Yes" });
  });

  it("lists exactly the fourteen locales in table order, fr first, whatever the input", () => {
    const result = completeLocaleRecord(deep({ da: "x", zz: "dropped", en: "Yes", de: "Jawohl" }));
    expect(Object.keys(result)).toEqual([...supportedLocales]);
    expect(result).not.toHaveProperty("zz");
  });

  it("returns the input's own English and French values, not copies", () => {
    const en = deep({ a: "Yes" });
    const fr = deep({ a: "Oui" });
    const result = completeLocaleRecord({ en, fr });
    expect(result.en).toBe(en);
    expect(result.fr).toBe(fr);
  });

  it.each([
    ["an own text equal to English is replaced by the translation", { en: { a: "Yes" }, de: { a: "Yes" } }, "Ja"],
    ["an empty own text differs from English and wins", { en: { a: "Yes" }, de: { a: "" } }, ""],
    ["a different own text wins", { en: { a: "Yes" }, de: { a: "Jawohl" } }, "Jawohl"],
    ["a missing own key is translated", { en: { a: "Yes" }, de: {} }, "Ja"],
  ])("%s", (_label, record, expected) => {
    expect(completeLocaleRecord(deep(record)).de).toEqual({ a: expected });
  });

  it("keeps French whole: a French record lacking a key lacks it in the result too", () => {
    const result = completeLocaleRecord(deep({ en: { a: "Yes", b: "No" }, fr: { a: "Oui" } }));
    expect(result.fr).toEqual({ a: "Oui" });
    expect(result.de).toEqual({ a: "Ja", b: "Nein" });
  });

  it("drops own keys that English lacks from every completed locale except French", () => {
    const result = completeLocaleRecord(deep({ en: { a: "Yes" }, fr: { a: "Oui", extra: "x" }, de: { a: "Ja!", extra: "y" } }));
    expect(result.de).toEqual({ a: "Ja!" });
    expect(result.fr).toEqual({ a: "Oui", extra: "x" });
  });

  it("follows the English list length: own elements first, translations after, extra own elements cut", () => {
    expect(completeLocaleRecord(deep({ en: ["Yes", "No"], de: ["Jawohl"] })).de).toEqual(["Jawohl", "Nein"]);
    expect(completeLocaleRecord(deep({ en: ["Yes"], de: ["Jawohl", "Nein", "Vielleicht"] })).de).toEqual(["Jawohl"]);
  });

  it.each([
    [{ en: { n: 3 }, de: { n: 5 } }, { n: 5 }],
    [{ en: { n: 3 }, de: {} }, { n: 3 }],
    [{ en: { n: 3 }, de: { n: null } }, { n: 3 }],
    [{ en: { flag: true }, de: { flag: false } }, { flag: false }],
  ])("completes scalars: %j", (record, expected) => {
    expect(completeLocaleRecord(deep(record)).de).toEqual(expected);
  });

  it("without an English entry keeps French and the other locales' own values unchanged", () => {
    const result = completeLocaleRecord(deep({ fr: "Oui", de: "Ja" }));
    expect(result.en).toBeUndefined();
    expect(result.fr).toBe("Oui");
    expect(result.de).toBe("Ja");
    expect(result.it).toBeUndefined();
  });

  it("treats a key named __proto__ as a plain key", () => {
    const english = JSON.parse('{"__proto__": "Yes", "b": "No"}') as Record<string, string>;
    const result = completeLocaleRecord({ en: english });
    expect(Object.getPrototypeOf(result.de)).toBe(Object.prototype);
    expect(Object.getOwnPropertyDescriptor(result.de, "__proto__")?.value).toBe("Ja");
  });
});

describe("translateEnglishText", () => {
  it.each([...neverTranslatedTexts])("leaves %s unchanged in every dictionary locale", (name) => {
    for (const locale of dictionaryLocales) expect(translateEnglishText(name, locale)).toBe(name);
  });

  it("translates a longer text that contains the product name through the dictionary", () => {
    const english = "The portfolio will be saved as an unencrypted Nestkeep file.";
    expect(translationDictionary.de.has(english)).toBe(true);
    expect(translateEnglishText(english, "de")).toBe(translationDictionary.de.get(english));
    expect(translateEnglishText(english, "de")).not.toBe(english);
  });

  it("keeps a text the dictionary lacks in English, and matches exactly (no trimming or case folding)", () => {
    expect(translateEnglishText("A sentence nobody translated", "cs")).toBe("A sentence nobody translated");
    expect(translateEnglishText("yes", "de")).toBe("yes");
    expect(translateEnglishText(" Yes", "de")).toBe(" Yes");
  });

  it("keeps the shape of lists and records, their keys and order, and leaves other values alone", () => {
    const value = deep({ b: ["Yes", 2, null], a: { c: "No", d: true } });
    const result = translateEnglishText(value, "da");
    expect(result).toEqual({ b: ["Ja", 2, null], a: { c: "Nej", d: true } });
    expect(Object.keys(result)).toEqual(["b", "a"]);
  });
});

describe("completion before a locale's dictionary is loaded", () => {
  it("keeps a dictionary locale's value only once its dictionary is loaded", async () => {
    vi.resetModules();
    const fresh = await import("./completeLocaleRecord");
    const record = fresh.completeLocaleRecord({ en: { answer: "Yes" } });
    expect(fresh.isDictionaryLoaded("de")).toBe(false);
    expect(record.fr).toEqual({ answer: "Yes" });
    // Read early, the text stays English and is not kept.
    expect(record.de).toEqual({ answer: "Yes" });
    await fresh.loadTranslationDictionary("de");
    expect(record.de).toEqual({ answer: "Ja" });
    expect(record.de).toBe(record.de);
    expect(record.it).toEqual({ answer: "Yes" });
    expect(Object.keys(record)).toEqual([...supportedLocales]);
  });
});
