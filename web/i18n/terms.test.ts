// The terms and typography each language keeps across every table the
// interface shows (the catalogue, the assistant, the smart import, the update
// centre and the MCP settings): one word for one thing, and the typography
// the rest of the language's texts use.
import { describe, expect, it } from "vitest";
import { thirdPartyNoticeTexts } from "../app/thirdPartyNoticeTexts";
import { importMessages } from "../imports/importMessages";
import { localAiMessages } from "../local-ai/messages";
import { mcpMessages } from "../mcp/messages";
import { checksTexts } from "../workspace/checksTexts";
import { importDialogTexts } from "../workspace/updates/importDialogTexts";
import { updateCentreTexts } from "../workspace/updates/updateCentreTexts";
import { updateTexts } from "../workspace/updates/updateTexts";
import { propertiesTexts } from "../assets/localTexts";
import { supportedLocales, type Locale } from "./locales";
import { loadedLocaleTable, message } from "./messages";

const tables: { readonly [name: string]: (locale: Locale) => unknown } = {
  catalogue: (locale) => loadedLocaleTable(locale),
  localAi: (locale) => localAiMessages[locale],
  importDialog: (locale) => importDialogTexts[locale],
  importMessages: (locale) => importMessages[locale],
  updateCentre: (locale) => updateCentreTexts[locale],
  updates: (locale) => updateTexts[locale],
  mcp: (locale) => mcpMessages[locale],
  checks: (locale) => checksTexts[locale],
  thirdPartyNotices: (locale) => thirdPartyNoticeTexts[locale],
  portfolioProperties: (locale) => propertiesTexts[locale],
};

function texts(value: unknown, path: string, out: [string, string][]): [string, string][] {
  if (typeof value === "string") out.push([path, value]);
  else if (value !== null && typeof value === "object") {
    for (const [key, inner] of Object.entries(value)) texts(inner, path === "" ? key : `${path}.${key}`, out);
  }
  return out;
}

/** Every text of `locale` that matches `pattern`, as "table:path = text". */
function matching(locale: Locale, pattern: RegExp): string[] {
  return Object.entries(tables).flatMap(([name, table]) =>
    texts(table(locale), "", [])
      .filter(([, text]) => pattern.test(text))
      .map(([path, text]) => `${name}:${path} = ${text}`),
  );
}

describe("terms and typography", () => {
  it.each([
    // French: a no-break space before the colon, and the typographic apostrophe.
    ["fr", / :/u],
    ["fr", /'/u],
    ["it", /'/u],
    ["da", /'/u],
    // Polish says "AI" everywhere, never "SI"; it and Croatian capitalise the polite possessive.
    ["pl", /\bSI\b/u],
    ["pl", /(?<![\p{L}])tw(?:ój|oja|oje|ojego|ojej|oim|oją|oich|oimi)(?![\p{L}])/u],
    ["hr", /(?<![\p{L}])va(?:š|ša|še|šeg|šem|šoj|šu|ši|ših|šim)(?![\p{L}])/u],
    // Croatian's local engine is "mehanizam", and its settings are those of "umjetna inteligencija".
    ["hr", /\bpogon/u],
    ["hr", /AI-ja/u],
    // Swedish and Danish permissions let the AI read; they never "show" it.
    ["sv", /Tillåt visning/u],
    ["da", /Tillad visning/u],
    // The feature is "Smart import" in English.
    ["en", /Intelligent import/iu],
  ] as const)("%s has no text matching %s", (locale, pattern) => {
    expect(matching(locale, pattern)).toEqual([]);
  });

  it.each(supportedLocales)("%s names the asset category in the smart import as the catalogue does", (locale) => {
    expect(importDialogTexts[locale].family).toBe(message(locale, "analysis.passiveIncomeYieldFamily"));
  });

  it.each(supportedLocales.filter((locale) => locale !== "en"))(
    "%s labels what a proposed write applies to with a word that is not the goal's",
    (locale) => {
      const label = localAiMessages[locale].target;
      expect([message(locale, "ribbon.goal"), message(locale, "investmentGoals.target"), message(locale, "portfolio.goal")]).not.toContain(label);
    },
  );

  it("gives the smart import one name in Czech, as in English", () => {
    expect(updateCentreTexts.en.methods.local_ai).toBe("Smart import");
    expect(importDialogTexts.en.introTitle.startsWith("Smart import")).toBe(true);
    expect(importDialogTexts.cs.introTitle.startsWith(updateCentreTexts.cs.methods.local_ai)).toBe(true);
    expect(importDialogTexts.cs.reportTitle.startsWith(updateCentreTexts.cs.methods.local_ai)).toBe(true);
  });
});
