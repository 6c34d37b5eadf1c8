// No text a user can see in a translated locale may be its English text, except
// the few that really are the same in that language (brand names, codes,
// units, and words the language shares with English). The check runs over the
// texts as the interface assembles them: the catalogue, the label tables,
// every table that other folders complete from the dictionary, and the tables
// that other folders write in full for every locale.
//
// The allowed list is reviewed: before adding to it, translate the text. A
// text without a run of two letters outside its placeholders ("{group} · {status}",
// "A-Z", "••••") carries no language and is not checked.
import { readdirSync, readFileSync, statSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { thirdPartyNoticeTexts } from "../app/thirdPartyNoticeTexts";
import { containerDeleteTexts, journalPurgeTexts, propertiesTexts } from "../assets/localTexts";
import { businessDateLabels } from "../document/dates";
import { newerVersionTexts } from "../files/newerVersionTexts";
import { localAiMessages, localAiText, type LocalAiTextKey } from "../local-ai/messages";
import { mcpMessages } from "../mcp/messages";
import { rankingTexts } from "../workspace/analysisPage/rankingTexts";
import { toolStepTexts } from "../assistant/toolStepTexts";
import { budgetPageTexts } from "../workspace/budget/budgetTexts";
import { checksTexts } from "../workspace/checksTexts";
import { projectionTexts } from "../workspace/goals/projectionTexts";
import { metalPromptTexts, ratePromptTexts } from "../workspace/referencePromptTexts";
import { monthlyMovementTexts, variationHistoryTexts } from "../workspace/situation/situationTexts";
import * as numberTexts from "../dialogs/numberTexts";
import { importMessages } from "../imports/importMessages";
import { importDialogTexts } from "../workspace/updates/importDialogTexts";
import { updateCentreTexts } from "../workspace/updates/updateCentreTexts";
import { updateTexts } from "../workspace/updates/updateTexts";
import { labelTableNames, labelTables, noSupportLabel } from "./labels";
import { supportedLocales, type Locale } from "./locales";
import { loadedLocaleTable } from "./messages";

type TranslatedLocale = Exclude<Locale, "en">;

/** The same in every language: product and service names, codes, units, an example address. */
const sameEverywhere: readonly string[] = [
  "Nestkeep",
  "Nestkeep Ostrel",
  "OSTREL",
  "SCPI",
  "OK",
  "min",
  "name@example.com",
  "{seconds} s",
  // Loanwords the financial press of every locale uses as they are.
  "Crowdfunding",
  "Crowdlending",
];

/** Texts that are words of the language itself, locale by locale. */
const sameInLanguage: { readonly [L in TranslatedLocale]: readonly string[] } = {
  fr: [
    "Action", "Actions", "Analyses", "Application", "Budget", "Code", "Date", "Description", "Destination", "Excellent", "Format",
    "Horizon", "Image", "Menu", "Modifications", "Notes", "Osmium", "Palladium", "Parking", "Performance", "Port",
    "Private equity", "Projection", "Projections", "Provenance", "Rhodium", "Situation", "Source", "Suggestion",
    "Support", "Supports", "support", "Total", "Transport", "Type", "Variable", "Version",
  ],
  de: [
    "Budget", "Code", "Details", "Gold", "Link", "Name", "Osmium", "Palladium", "Performance", "Port", "Portfolio",
    "Rhodium", "Support", "Symbol", "Updates", "Version",
  ],
  it: ["Budget", "File", "Home", "Link", "Menu", "No", "Password", "Privacy", "Private equity", "Top {percent}%"],
  hr: ["Metal"],
  lt: [],
  es: ["Error", "General", "Manual", "Metal", "No", "Total", "Total:", "Variable"],
  pt: ["100% local", "Manual", "Menu", "Metal", "Private equity", "Top {percent}%", "Total", "Total:"],
  nl: [
    "Analyses", "Budget", "Code", "Component", "Details", "Help", "Horizon", "Later", "Link", "Menu", "Monitoring",
    "Osmium", "Palladium", "Privacy", "Private equity", "Project", "Top {percent}%", "Updates", "privacy.",
  ],
  pl: ["Menu", "Metal", "Port", "Private equity", "Symbol", "Ticker / symbol", "Top {percent}%", "Transport"],
  ro: ["100% local", "Format", "General", "Link", "Manual", "Metal", "Minor", "Port", "Top {percent}%", "Total", "Total:", "Transfer", "Transport"],
  cs: ["Osmium", "Palladium", "Port", "Portfolio", "Reference", "Rhodium", "Symbol", "Ticker / symbol"],
  sv: [
    "Budget", "Osmium", "Palladium", "Pension", "Period", "Port", "Private equity", "Silver", "Smart import", "Support", "Symbol",
    "Ticker / symbol", "Transport", "Version",
  ],
  da: [
    "Budget", "Destination", "Download", "Link", "Menu", "Metal", "Osmium", "Palladium", "Pension", "Port", "Private equity",
    "Reference", "Rhodium", "Send", "Smart import", "Stop", "Support", "Symbol", "Ticker / symbol", "Transport", "Type", "Version",
  ],
};

/** Abbreviations that read the same in these locales. */
const sameAbbreviations: { readonly [text: string]: readonly TranslatedLocale[] } = {
  "ref.": ["cs", "da", "es", "hr", "nl", "pt", "ro", "sv"],
};

const translatedLocales = supportedLocales.filter((locale): locale is TranslatedLocale => locale !== "en");

function allowed(locale: TranslatedLocale, text: string): boolean {
  return (
    sameEverywhere.includes(text) || sameInLanguage[locale].includes(text) || (sameAbbreviations[text]?.includes(locale) ?? false)
  );
}

/** Whether a text holds language: a run of two letters outside its placeholders. */
const hasWords = (text: string) => /\p{L}{2}/u.test(text.replace(/\{[a-zA-Z0-9]+\}/g, ""));

/** Every text of `translated` that equals the English text at the same place. */
function sameTexts(english: unknown, translated: unknown, path: string, out: [string, string][]): void {
  if (typeof english === "string") {
    if (translated === english && hasWords(english)) out.push([path, english]);
  } else if (Array.isArray(english)) {
    english.forEach((value, index) => sameTexts(value, (translated as unknown[] | undefined)?.[index], `${path}[${index}]`, out));
  } else if (english !== null && typeof english === "object") {
    for (const key of Object.keys(english)) {
      const next = (translated as Record<string, unknown> | undefined)?.[key];
      sameTexts((english as Record<string, unknown>)[key], next, path === "" ? key : `${path}.${key}`, out);
    }
  }
}

const webRoot = dirname(dirname(fileURLToPath(import.meta.url)));

function sourceFiles(dir: string): string[] {
  return readdirSync(dir).flatMap((name) => {
    const full = join(dir, name);
    if (statSync(full).isDirectory()) return sourceFiles(full);
    return /\.tsx?$/.test(name) && !/\.test\.tsx?$/.test(name) ? [full] : [];
  });
}

/**
 * The local-AI keys a view shows: those named by a module that reads the
 * local-AI texts. Texts that no view names yet are translated with the views
 * that will show them.
 */
function shownLocalAiKeys(): LocalAiTextKey[] {
  const readers = sourceFiles(webRoot)
    .filter((file) => !file.includes(`${join("local-ai", "messages")}`))
    .map((file) => readFileSync(file, "utf8"))
    .filter((text) => /from "(?:\.\/|(?:\.\.\/)+local-ai\/)messages"/.test(text) && /\blocalAi(?:Text|Message)\b/.test(text));
  return (Object.keys(localAiMessages.en) as LocalAiTextKey[]).filter((key) =>
    readers.some((text) => text.includes(`"${key}"`)),
  );
}

function localAiTable(locale: Locale): Record<string, string> {
  return Object.fromEntries(shownLocalAiKeys().map((key) => [key, localAiText(locale, key)]));
}

const tables: { readonly [name: string]: (locale: Locale) => unknown } = {
  catalogue: (locale) => {
    const table = loadedLocaleTable(locale);
    if (table === undefined) throw new Error(`catalogue of ${locale} not loaded`);
    return table;
  },
  ...Object.fromEntries(labelTableNames.map((name) => [`labels.${name}`, (locale: Locale) => labelTables[name][locale]])),
  noSupportLabel: (locale) => noSupportLabel[locale],
  mcp: (locale) => mcpMessages[locale],
  thirdPartyNotices: (locale) => thirdPartyNoticeTexts[locale],
  budget: (locale) => budgetPageTexts[locale],
  projection: (locale) => projectionTexts[locale],
  variationHistory: (locale) => variationHistoryTexts[locale],
  monthlyMovements: (locale) => monthlyMovementTexts[locale],
  localAi: localAiTable,
  // Tables written in full for every locale, checked the same way.
  ranking: (locale) => rankingTexts[locale],
  updates: (locale) => updateTexts[locale],
  importDialog: (locale) => importDialogTexts[locale],
  checks: (locale) => checksTexts[locale],
  businessDates: (locale) => businessDateLabels[locale],
  newerVersion: (locale) => newerVersionTexts[locale],
  ratePrompt: (locale) => ratePromptTexts[locale],
  metalPrompt: (locale) => metalPromptTexts[locale],
  containerDelete: (locale) => containerDeleteTexts[locale],
  journalPurge: (locale) => journalPurgeTexts[locale],
  portfolioProperties: (locale) => propertiesTexts[locale],
  updateCentre: (locale) => updateCentreTexts[locale],
  toolSteps: (locale) => toolStepTexts[locale],
  importMessages: (locale) => importMessages[locale],
  // Every table of the number field's own texts (its hints), whatever it is named.
  ...Object.fromEntries(
    Object.entries(numberTexts)
      .filter(([, table]) => table !== null && typeof table === "object" && "en" in table)
      .map(([name, table]) => [`numberTexts.${name}`, (locale: Locale) => (table as Record<Locale, unknown>)[locale]]),
  ),
};

describe("texts identical to English", () => {
  it("finds the local-AI texts that the views show", () => {
    expect(shownLocalAiKeys()).toEqual(expect.arrayContaining(["localTab", "minuteShort", "secondShort", "modelValidationInProgress"]));
  });

  it.each(translatedLocales)("%s shows no English text outside the allowed list", (locale) => {
    const found: string[] = [];
    for (const [name, table] of Object.entries(tables)) {
      const same: [string, string][] = [];
      sameTexts(table("en"), table(locale), "", same);
      for (const [path, text] of same) if (!allowed(locale, text)) found.push(`${name}:${path} = ${JSON.stringify(text)}`);
    }
    expect(found).toEqual([]);
  });

  it("keeps the allowed list free of texts the locale no longer shows in English", () => {
    const shownSame = new Map<TranslatedLocale, Set<string>>(translatedLocales.map((locale) => [locale, new Set<string>()]));
    for (const locale of translatedLocales) {
      for (const table of Object.values(tables)) {
        const same: [string, string][] = [];
        sameTexts(table("en"), table(locale), "", same);
        for (const [, text] of same) shownSame.get(locale)!.add(text);
      }
    }
    const stale = translatedLocales.flatMap((locale) =>
      sameInLanguage[locale].filter((text) => !shownSame.get(locale)!.has(text)).map((text) => `${locale}: ${text}`),
    );
    expect(stale).toEqual([]);
  });
});
