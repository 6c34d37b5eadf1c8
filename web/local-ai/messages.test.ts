import { describe, expect, it } from "vitest";
import { supportedLocales } from "../i18n/locales";
import { localAiMessage, localAiMessages, localAiTables, localAiText } from "./messages";
import { englishLocalAiMessages } from "./messages/en";
import { backendKeys, ownKeys, reportKeys } from "./messages/types";

const recordKeys = Object.keys(englishLocalAiMessages);
const everyKey = [...recordKeys, ...backendKeys, "capabilityUnavailable"];
const placeholders = (text: string) => [...text.matchAll(/\{([^{}]*)\}/g)].map((match) => match[1]).sort();

describe("local-AI message catalogue", () => {
  it("has the 176 keys of the complete records", () => {
    expect(recordKeys).toHaveLength(176);
    expect(Object.keys(localAiMessages.fr)).toEqual(recordKeys);
  });

  it.each(supportedLocales)("%s answers every key, with the English placeholders and no stray brace", (locale) => {
    for (const key of everyKey) {
      const text = localAiMessage(locale, key);
      const english = localAiMessage("en", key)!;
      expect(text, `${locale} ${key}`).toBeTypeOf("string");
      expect(text!.trim(), `${locale} ${key}`).not.toBe("");
      expect(placeholders(text!), `${locale} ${key}`).toEqual(placeholders(english));
      expect(text!.replace(/\{[a-zA-Z]+\}/g, ""), `${locale} ${key}`).not.toMatch(/[{}]/);
    }
  });

  it("every locale carries its own translations of the keys it must translate", () => {
    for (const locale of supportedLocales) {
      const tables = localAiTables[locale];
      expect(Object.keys(tables.own).sort()).toEqual([...ownKeys].sort());
      expect(Object.keys(tables.backend)).toEqual([...backendKeys]);
      expect(Object.keys(tables.report)).toEqual([...reportKeys]);
      if (locale !== "en") {
        for (const key of ["title", "calibrationResult", "backendTitle", "example4"]) {
          expect(localAiMessage(locale, key), `${locale} ${key}`).not.toBe(localAiMessage("en", key));
        }
      }
    }
  });

  it("looks keys up in the shared tables first and has no fallback to another locale", () => {
    expect(localAiMessage("de", "backendTitle")).toBe("Rechen-Backend");
    expect(Object.hasOwn(localAiMessages.de, "backendTitle")).toBe(false);
    expect(localAiMessage("de", "example4")).toBe(localAiTables.de.report.example4);
    expect(localAiMessage("en", "noSuchKey")).toBeUndefined();
    expect(localAiMessage("en", "toString")).toBeUndefined();
    expect(localAiText("en", "calibrationResult", { value: 35 })).toBe("Stable value found: ngl = 35.");
    expect(localAiText("fr", "deleteModelConfirm", { model: "Example", size: "4,1 GB" })).toBe(
      "Supprimer Example et ses fichiers locaux (4,1 GB)\u00a0?",
    );
  });
});
