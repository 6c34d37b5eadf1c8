import { describe, expect, it } from "vitest";
import { dictionaryLocales, translationDictionary, translationDictionarySources } from "./translationDictionary";
import { labelTableNames, labelTables } from "./labels";
import { supportedLocales } from "./locales";
import { loadCatalogSources } from "./messages";
import { placeholderNames } from "./plural";

const { debtAnalysisMessages, fileEncryptionMessages, investmentGoalMessages, commonMessages } = await loadCatalogSources(supportedLocales);

const placeholders = (text: string) => placeholderNames(text);

describe("translationDictionary", () => {
  const english = [...translationDictionary.de.keys()].sort();

  it("holds the same English texts in each of the twelve locales, without duplicates", () => {
    expect(dictionaryLocales).toHaveLength(12);
    for (const locale of dictionaryLocales) {
      expect([...translationDictionary[locale].keys()].sort(), locale).toEqual(english);
      expect(translationDictionarySources[locale]).toHaveLength(english.length);
    }
  });

  it("keeps each English text's placeholders and never translates to an empty text", () => {
    for (const locale of dictionaryLocales) {
      const problems = [...translationDictionary[locale]].filter(
        ([source, target]) => target.trim() === "" || placeholders(source).join() !== placeholders(target).join(),
      );
      expect(problems, locale).toEqual([]);
    }
  });

  it("covers every English text of the tables that are completed or translated here", () => {
    const texts = new Set<string>();
    for (const table of [debtAnalysisMessages.en, fileEncryptionMessages.en, investmentGoalMessages.en, commonMessages.en]) {
      for (const text of Object.values(table ?? {})) texts.add(text);
    }
    for (const name of labelTableNames) for (const text of Object.values(labelTables[name].en)) texts.add(text);
    const missing = [...texts].filter((text) => !translationDictionary.de.has(text));
    expect(missing).toEqual([]);
  });
});
