// Every text that counts something, in every language, for the numbers whose
// plural forms differ somewhere (0, 1, 2, 5, 11, 21, 22, 101): the form is
// chosen by the locale's plural rules, each language writes the forms its
// rules use, and the filled text carries the number and no leftover syntax.
// A counted text is one whose English text has a plural block or a "{count}";
// texts that name a number without a noun that agrees with it ("Aktivne: 21",
// "21 mj.") need no forms of their own.
import { describe, expect, it } from "vitest";
import { thirdPartyNoticeTexts } from "../app/thirdPartyNoticeTexts";
import { importMessages } from "../imports/importMessages";
import { mcpMessages, mcpRequestCount } from "../mcp/messages";
import { budgetPageTexts } from "../workspace/budget/budgetTexts";
import { checksSummary, checksTexts } from "../workspace/checksTexts";
import { projectionTexts } from "../workspace/goals/projectionTexts";
import { importDialogText, importDialogTexts } from "../workspace/updates/importDialogTexts";
import { updateCentreTexts } from "../workspace/updates/updateCentreTexts";
import { averageTermText } from "../workspace/analysisPage/analysisModel";
import { uiText } from "../dialogs/texts";
import { supportedLocales, toBcp47Locale, type Locale } from "./locales";
import { loadedLocaleTable } from "./messages";
import { fillMessage, pluralBlocks, pluralCategory, pluralForm, type PluralForms } from "./plural";

const samples = [0, 1, 2, 5, 11, 21, 22, 101] as const;

type TextTable = (locale: Locale) => Readonly<Record<string, unknown>>;

const tables: Readonly<Record<string, TextTable>> = {
  catalogue: (locale) => loadedLocaleTable(locale) ?? {},
  checks: (locale) => ({ ...checksTexts[locale] }),
  mcp: (locale) => mcpMessages[locale],
  thirdPartyNotices: (locale) => thirdPartyNoticeTexts[locale],
  budget: (locale) => budgetPageTexts[locale],
  projection: (locale) => ({ ...projectionTexts[locale] }),
  importDialog: (locale) => importDialogTexts[locale],
  importMessages: (locale) => importMessages[locale] as unknown as Record<string, unknown>,
};

/** The numbers a counted text counts: its English text's blocks, and its "{count}", "{months}", "{years}" or "{days}". */
function countedNames(english: string): string[] {
  const names = new Set(pluralBlocks(english).map((block) => block.name));
  for (const match of english.matchAll(/\{(count|months|years|days)\}/g)) names.add(match[1]);
  return [...names];
}

interface CountedText {
  readonly id: string;
  readonly count: string;
  readonly text: (locale: Locale) => string;
}

const countedTexts: CountedText[] = Object.entries(tables).flatMap(([name, table]) =>
  Object.entries(table("en")).flatMap(([key, english]) =>
    (typeof english === "string" ? countedNames(english) : []).map((count) => ({
      id: `${name}:${key}:${count}`,
      count,
      text: (locale: Locale) => String(table(locale)[key]),
    })),
  ),
);

/**
 * Words that read right after every number in their language (invariable or
 * abbreviated), so the text needs no plural block there.
 */
const invariableAfterNumber: Readonly<Partial<Record<Locale, readonly string[]>>> = {
  en: ["active", "unread", "yr", "mo"],
  fr: ["mois"],
  de: ["aktiv", "ungelesen"],
  it: ["m"],
  es: ["m", "sin leer"],
  pt: ["m", "por ler"],
  nl: ["jaar", "jr", "mnd", "actief", "ongelezen"],
  sv: ["år", "mån"],
  da: ["år", "md."],
};

/** Whether the number stands where no word agrees with it: after a label's colon, or before an abbreviation or an invariable word. */
function numberNeutral(locale: Locale, text: string, name: string): boolean {
  const at = text.indexOf(`{${name}}`);
  if (at < 0) return false;
  if (/:\s*$/u.test(text.slice(0, at))) return true;
  const next = /^\s+([\p{L}]+\.?(?: [\p{L}]+)?)/u.exec(text.slice(at + name.length + 2));
  if (next === null) return false;
  const word = next[1];
  if (/^\p{L}+\.$/u.test(word.split(" ")[0])) return true;
  return (invariableAfterNumber[locale] ?? []).some((allowed) => word === allowed || word.startsWith(`${allowed} `) || word.split(" ")[0] === allowed);
}

const formatted = (locale: Locale, n: number) => new Intl.NumberFormat(toBcp47Locale(locale)).format(n);

describe("counted texts", () => {
  it("finds the counted texts of every table", () => {
    expect(countedTexts.map((entry) => entry.id)).toEqual(
      expect.arrayContaining([
        "catalogue:analysis.debtMonths:value",
        "catalogue:portfolio.goalEstimateDuration:months",
        "catalogue:investmentGoals.months:count",
        "catalogue:investmentGoals.overviewDurationYearsMonths:years",
        "catalogue:investmentGoals.overviewDurationYearsMonths:months",
        "checks:active:count",
        "checks:unread:count",
        "mcp:requests:count",
        "importDialog:manyAffected:count",
        "budget:determiningTransactions:count",
      ]),
    );
  });

  it.each(supportedLocales)("%s writes the forms its plural rules use in every counted text", (locale) => {
    const problems: string[] = [];
    for (const entry of countedTexts) {
      const text = entry.text(locale);
      const block = pluralBlocks(text).find((candidate) => candidate.name === entry.count);
      if (block === undefined) {
        if (!numberNeutral(locale, text, entry.count)) problems.push(`${entry.id}: no plural forms in ${JSON.stringify(text)}`);
        continue;
      }
      for (const n of samples) {
        const category = pluralCategory(locale, n);
        if (category !== "other" && block.forms[category] === undefined && block.forms[`=${n}`] === undefined) {
          problems.push(`${entry.id}: no "${category}" form (for ${n}) in ${JSON.stringify(text)}`);
        }
      }
    }
    expect(problems).toEqual([]);
  });

  it.each(supportedLocales)("%s fills every counted text for 0, 1, 2, 5, 11, 21, 22 and 101", (locale) => {
    const problems: string[] = [];
    for (const entry of countedTexts) {
      for (const n of samples) {
        // Every number of the text takes the same value here.
        const values = Object.fromEntries(pluralBlocks(entry.text(locale)).map((block) => [block.name, n]));
        const filled = fillMessage(locale, entry.text(locale), { ...values, [entry.count]: n });
        const rest = filled.replace(/\{[a-z][A-Za-z0-9]*\}/g, "");
        if (!filled.includes(formatted(locale, n)) || /[{}#]/.test(rest)) problems.push(`${entry.id} ${n}: ${JSON.stringify(filled)}`);
      }
    }
    expect(problems).toEqual([]);
  });

  it.each(supportedLocales)("%s gives each counted noun of the update centre the forms its rules use", (locale) => {
    const nouns: PluralForms[] = [updateCentreTexts[locale].assets, updateCentreTexts[locale].liabilities];
    for (const noun of nouns) {
      for (const n of samples) {
        const category = pluralCategory(locale, n);
        if (category !== "other") expect(noun[category], `${locale} ${n}`).toBeDefined();
      }
      expect(pluralForm(locale, 1, noun)).toBe(noun.one);
    }
  });
});

describe("counted texts as the interface shows them", () => {
  it.each([
    // The faults users read: the number 1 alone was singular, and some texts had one form for all.
    ["ro", 1, "1 lună"],
    ["ro", 21, "21 de luni"],
    ["ro", 2, "2 luni"],
    ["en", 1, "1 month"],
    ["en", 2, "2 months"],
    ["de", 1, "1 Monat"],
    ["sv", 1, "1 månad"],
    ["pl", 22, "22 mies."],
  ] as const)("the average debt term in %s for %d months reads %j", (locale, months, expected) => {
    expect(averageTermText(months, locale)).toBe(expected);
  });

  it.each([
    ["ro", 1, 1, "Active: 1, Necitite: 1"],
    ["ro", 21, 0, "Active: 21, Necitite: 0"],
    ["hr", 1, 2, "Aktivne: 1, Nepročitane: 2"],
    ["fr", 1, 2, "1 active, 2 non lues"],
    ["it", 1, 21, "1 attivo, 21 non letti"],
    ["sv", 1, 5, "1 aktiv, 5 olästa"],
  ] as const)("the checks summary in %s with %d active and %d unread", (locale, active, unread, expected) => {
    expect(checksSummary(locale, active, unread, "clear")).toContain(expected);
  });

  it.each([
    ["en", 1, "1 request"],
    ["en", 3, "3 requests"],
    ["de", 1, "1 Anfrage"],
    ["fr", 0, "0 requête"],
    ["pl", 5, "Żądania: 5"],
  ] as const)("the MCP request count in %s for %d", (locale, count, expected) => {
    expect(mcpRequestCount(locale, count)).toBe(expected);
  });

  it.each([
    ["en", 1, "About 1 month remaining"],
    ["en", 12, "About 12 months remaining"],
    ["ro", 1, "Mai este aproximativ 1 lună"],
    ["ro", 20, "Mai sunt aproximativ 20 de luni"],
    ["es", 1, "Queda aproximadamente 1 mes"],
    ["fr", 1, "Environ 1 mois restant"],
  ] as const)("the goal estimate in %s for %d months", (locale, months, expected) => {
    expect(uiText(locale, "portfolio.goalEstimateDuration", { months })).toBe(expected);
  });

  it.each([
    ["en", 1, "1 item is affected by the selected changes."],
    ["de", 2, "2 Elemente sind von den ausgewählten Änderungen betroffen."],
    ["nl", 1, "De gekozen wijzigingen hebben betrekking op 1 item."],
  ] as const)("the import review's headline in %s for %d items", (locale, count, expected) => {
    expect(importDialogText(locale, "manyAffected", { count })).toBe(expected);
  });

  it.each([
    ["ro", 21, "21 de proprietăți modificate"],
    ["ro", 1, "1 proprietate modificată"],
    ["en", 1, "1 property changed"],
  ] as const)("the import review's changed properties in %s for %d", (locale, count, expected) => {
    expect(importDialogText(locale, "manyChanged", { count })).toBe(expected);
  });
});
