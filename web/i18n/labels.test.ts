import { describe, expect, it } from "vitest";
import { translateEnglishText } from "./completeLocaleRecord";
import {
  allocationGroupingLabels,
  buildLabelTable,
  expenseCategoryLabels,
  labelSources,
  labelTableNames,
  labelTables,
  noSupportLabel,
  supportNatureLabels,
} from "./labels";
import { supportedLocales } from "./locales";

describe("label tables", () => {
  it.each(labelTableNames)("%s: every locale holds every English value with a non-empty text", (name) => {
    const table = labelTables[name];
    const values = Object.keys(table.en);
    expect(values.length).toBeGreaterThan(0);
    for (const locale of supportedLocales) {
      expect(Object.keys(table[locale]), locale).toEqual(values);
      for (const value of values) expect(table[locale][value].trim(), `${locale} ${value}`).not.toBe("");
    }
  });

  it.each(labelTableNames)("%s: ro, cs, sv and da always take the dictionary", (name) => {
    const table = labelTables[name];
    for (const locale of ["ro", "cs", "sv", "da"] as const) {
      for (const [value, english] of Object.entries(table.en)) {
        expect(table[locale][value], `${locale} ${value}`).toBe(translateEnglishText(english, locale));
      }
    }
  });

  it("gives es its own text for fees and dictionary translations for the other eleven expense categories", () => {
    expect(labelSources.es.expenseCategoryLabels).toEqual({ fees: expenseCategoryLabels.es.fees });
    expect(expenseCategoryLabels.es.fees).not.toBe("Fees");
    const others = Object.entries(expenseCategoryLabels.en).filter(([value]) => value !== "fees");
    expect(others).toHaveLength(11);
    for (const [value, english] of others) expect(expenseCategoryLabels.es[value]).toBe(translateEnglishText(english, "es"));
  });

  it("gives de the dictionary translation of Owners", () => {
    expect(labelSources.de.allocationGroupingLabels?.owners).toBeUndefined();
    expect(allocationGroupingLabels.de.owners).toBe(translateEnglishText("Owners", "de"));
    expect(allocationGroupingLabels.de.owners).not.toBe("Owners");
  });

  it("writes the French grouping labels as noun phrases with their article", () => {
    expect(allocationGroupingLabels.fr.real_estate).toBe("Les actifs immobiliers");
    expect(allocationGroupingLabels.en.real_estate).toBe("Real estate assets");
  });

  it("gives no text for a value outside the table, including inherited names", () => {
    for (const value of ["unknown", "__proto__", "toString", "constructor"]) {
      expect(supportNatureLabels.en[value]).toBeUndefined();
      expect(supportNatureLabels.de[value]).toBeUndefined();
    }
  });

  it("has an own no-support label in every locale", () => {
    expect(noSupportLabel.en).toBe("No support");
    expect(noSupportLabel.fr).toBe("Sans support");
    const texts = supportedLocales.map((locale) => noSupportLabel[locale]);
    expect(new Set(texts).size).toBe(14);
  });
});

describe("buildLabelTable", () => {
  const table = buildLabelTable({
    en: { yes: "Yes", no: "No" },
    fr: { yes: "Oui" },
    de: { yes: "Yes", no: "Nö" },
    ro: { yes: "Ignored" },
  });

  it("keeps English, fills French gaps from English, completes the rest", () => {
    expect(table.en).toEqual({ yes: "Yes", no: "No" });
    expect(table.fr).toEqual({ yes: "Oui", no: "No" });
    expect(table.de).toEqual({ yes: "Ja", no: "Nö" });
  });

  it("ignores own texts of ro, cs, sv and da", () => {
    expect(table.ro.yes).toBe(translateEnglishText("Yes", "ro"));
  });
});
