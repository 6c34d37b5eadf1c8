// Structural checks of the message catalogue, and the behaviour of its lookup.
import { describe, expect, it, vi } from "vitest";
import { translateEnglishText } from "./completeLocaleRecord";
import { isCountedText, placeholderNames, pluralBlocks, withoutMessageSyntax } from "./plural";
import { supportedLocales, type Locale } from "./locales";
import { messageKeys } from "./messageKeys";
import {
  assembleCatalog,
  createTranslator,
  fillPlaceholders,
  loadCatalogSources,
  loadedLocaleTable,
  message,
  type MessageTable,
} from "./messages";

const allSources = await loadCatalogSources(supportedLocales);
const { commonMessages, debtAnalysisMessages, fileEncryptionMessages, investmentGoalMessages, mainMessages } = allSources;
// The tables the page answers from, every locale loaded by the test set-up.
const messageCatalog = Object.fromEntries(supportedLocales.map((locale) => [locale, loadedLocaleTable(locale) ?? {}])) as {
  readonly [L in Locale]: MessageTable;
};

const groupCounts: Record<string, number> = {
  about: 8, accounts: 60, address: 6, analysis: 160, app: 5, assetDialog: 16, assetFamilyDescription: 10, assetOperations: 20, assets: 14, cashInvestments: 18, common: 11, country: 2, crypto: 27, currency: 2, dialogSection: 12, edit: 1, externalLinks: 2, file: 64, fileInteraction: 2, gettingStarted: 14, history: 2, income: 30, institutions: 26, investmentGoals: 199, liabilities: 2, liabilityDialog: 4, mainTabs: 6, mobile: 9, navigation: 3, otherAssets: 22, owners: 26, passiveIncome: 45, personalLoans: 6, portfolio: 100, preciousMetals: 28, privacy: 2, problemReport: 60, realEstate: 32, realEstateLoans: 40, ribbon: 26, risk: 8, savings: 18, scpi: 29, sectionCard: 7, securities: 28, settings: 5, update: 21, view: 15, welcome: 19,
};
const expectedPlaceholders: Record<string, readonly string[]> = {
  "accounts.quickCreateSupport": ["name"],
  "accounts.performanceTracking.missingRate": ["from", "to"],
  "analysis.passiveIncomeGoalDecrease": ["step"],
  "analysis.passiveIncomeGoalIncrease": ["step"],
  "analysis.topOrBetter": ["percent"],
  "analysis.richerThan": ["percent"],
  "analysis.top": ["percent"],
  "analysis.source": ["source"],
  "analysis.internationalSummary": ["best", "worst"],
  "analysis.passiveIncomeSortBy": ["label"],
  "analysis.debtBudgetIncomeMonthly": ["value"],
  "analysis.debtYears": ["value"],
  "analysis.debtMonths": ["value"],
  "assetOperations.missingExchangeRatePair": ["from", "to"],
  "externalLinks.openErrorMessage": ["url"],
  "file.encryption.unlockHint": ["file"],
  "file.openingProgress": ["percent"],
  "gettingStarted.welcome": ["name"],
  "institutions.quickCreateDepositary": ["name"],
  "investmentGoals.targetIncrease": ["value"],
  "investmentGoals.overviewGoalCountDetail": ["active", "paused"],
  "investmentGoals.overviewHorizonRangeYears": ["maximum", "minimum"],
  "investmentGoals.overviewCalculableGoals": ["count"],
  "investmentGoals.overviewDurationYearsMonths": ["months", "years"],
  "investmentGoals.overviewDurationYears": ["years"],
  "investmentGoals.overviewDurationMonths": ["months"],
  "investmentGoals.overviewGoalsInBudgetValue": ["integrated", "total"],
  "investmentGoals.overviewCapacityInsufficient": ["amount"],
  "investmentGoals.overviewCapacityRemaining": ["amount"],
  "investmentGoals.overviewCurrentCapacityInsufficient": ["amount"],
  "investmentGoals.overviewCurrentCapacityRemaining": ["amount"],
  "investmentGoals.overviewCompletedGoals": ["count"],
  "investmentGoals.overviewRemainingGoals": ["count"],
  "investmentGoals.selectedSupports": ["count"],
  "investmentGoals.useObservedYield": ["rate"],
  "investmentGoals.effortAbove": ["gap", "planned"],
  "investmentGoals.effortBelow": ["gap", "planned"],
  "investmentGoals.effortExact": ["planned"],
  "investmentGoals.months": ["count"],
  "investmentGoals.reorder": ["name"],
  "investmentGoals.selectedAssets": ["count"],
  "mobile.updatedFromProvider": ["provider"],
  "passiveIncome.goalEstimateDuration": ["months"],
  "passiveIncome.goalEstimateDurationWithTrend": ["months", "trend"],
  "passiveIncome.goalEstimateTarget": ["date"],
  "passiveIncome.goalUnavailableInsufficientNoLoans": ["goal"],
  "passiveIncome.goalUnavailableInsufficientKnownSteps": ["goal", "projected"],
  "passiveIncome.goalUnavailableNonPositiveTrendKnownSteps": ["goal", "projected"],
  "passiveIncome.goalExplanationTrend": ["date"],
  "passiveIncome.goalExplanationLoan": ["assets", "current", "date", "projected"],
  "passiveIncome.goalExplanationCombined": ["assets", "date", "projected"],
  "passiveIncome.goalExplanationAfterMilestone": ["date", "previousAssets", "previousProjected"],
  "passiveIncome.propertiesRecordResetConfirmMessage": ["current", "record"],
  "portfolio.propertiesRecordResetConfirmMessage": ["current", "record"],
  "portfolio.goalEstimateDuration": ["months"],
  "portfolio.goalEstimateDurationWithTrend": ["months", "trend"],
  "portfolio.goalEstimateTarget": ["date"],
  "realEstateLoans.associatedAssetsSelected": ["count"],
  "ribbon.groupStatus": ["group", "status"],
};

const placeholdersOf = (text: string): string[] => placeholderNames(text);
/** The text with its plural blocks cut out: a plain placeholder appears at most once there. */
const withoutPluralBlocks = (text: string): string => {
  let rest = "";
  let position = 0;
  for (const block of pluralBlocks(text)) {
    rest += text.slice(position, block.start);
    position = block.end;
  }
  return rest + text.slice(position);
};
const keyPattern = /^[a-z][A-Za-z0-9]*(\.[a-z][A-Za-z0-9]*){1,2}$/;

/** Fragments placed beside a computed value keep their leading or trailing blank. */
const fragmentsWithOuterBlank = new Set(["investmentGoals.remaining", "welcome.promiseStart"]);

describe("catalogue structure", () => {
  it("has 1,272 well-formed keys in 49 groups with the expected counts", () => {
    expect(messageKeys).toHaveLength(1272);
    expect(new Set(messageKeys).size).toBe(1272);
    const counts: Record<string, number> = {};
    for (const key of messageKeys) {
      expect(key).toMatch(keyPattern);
      const group = key.split(".")[0];
      counts[group] = (counts[group] ?? 0) + 1;
    }
    expect(counts).toEqual(groupCounts);
    expect(messageKeys.filter((key) => key.split(".").length === 3)).toHaveLength(86);
  });

  it.each(supportedLocales)("%s holds exactly the catalogue keys, each with a non-empty text", (locale) => {
    const table = messageCatalog[locale];
    expect(Object.keys(table).sort()).toEqual([...messageKeys].sort());
    const problems = messageKeys.filter((key) => {
      const text = table[key];
      if (typeof text !== "string" || text.trim() === "") return true;
      return !fragmentsWithOuterBlank.has(key) && text !== text.trim();
    });
    expect(problems).toEqual([]);
  });

  it("splits the keys over the source tables as documented", () => {
    const sizes = (tables: { readonly [L in Locale]?: MessageTable }) =>
      Object.fromEntries(Object.entries(tables).map(([locale, table]) => [locale, Object.keys(table ?? {}).length]));
    for (const locale of supportedLocales) expect(Object.keys(mainMessages[locale] ?? {})).toHaveLength(1001);
    expect(sizes(debtAnalysisMessages)).toMatchObject({ fr: 39, en: 39, de: 39, it: 39, hr: 39, lt: 39, es: 39, pt: 39, nl: 39, pl: 39 });
    expect(sizes(fileEncryptionMessages)).toEqual({ fr: 32, en: 32, de: 11, it: 11, hr: 11, lt: 11, es: 11, pt: 11, nl: 11, pl: 11 });
    expect(sizes(commonMessages)).toEqual({ fr: 1, en: 1 });
    expect(Object.keys(investmentGoalMessages.en ?? {})).toHaveLength(199);
    expect(Object.keys(investmentGoalMessages.fr ?? {})).toHaveLength(199);
  });

  it("gives 59 keys placeholders, 37 names in all, as listed", () => {
    const withPlaceholders = messageKeys.filter((key) => placeholdersOf(messageCatalog.en[key]).length > 0);
    expect(withPlaceholders.sort()).toEqual(Object.keys(expectedPlaceholders).sort());
    expect(new Set(Object.values(expectedPlaceholders).flat()).size).toBe(37);
    for (const key of withPlaceholders) expect(placeholdersOf(messageCatalog.en[key]), key).toEqual(expectedPlaceholders[key]);
  });

  it.each(supportedLocales)("%s: same placeholders as English, each at most once, no stray brace", (locale) => {
    const problems = messageKeys.filter((key) => {
      const text = messageCatalog[locale][key];
      const names = placeholdersOf(text);
      const simple = [...withoutPluralBlocks(text).matchAll(/\{([a-z][A-Za-z0-9]*)\}/g)].map((m) => m[1]);
      return (
        names.join() !== placeholdersOf(messageCatalog.en[key]).join() ||
        new Set(simple).size !== simple.length ||
        /[{}#]/.test(withoutMessageSyntax(text).replace(/#/g, isCountedText(text) ? "" : "#"))
      );
    });
    expect(problems).toEqual([]);
  });

  it("keeps the line feed of the description placeholder and the documented fragments", () => {
    for (const locale of supportedLocales) expect(messageCatalog[locale]["problemReport.descriptionPlaceholder"]).toContain("\n");
    expect(message("en", "investmentGoals.targetIncrease")).toBe(", or +{value}");
    expect(message("en", "portfolio.goalRemaining")).toBe("remaining to reach the goal");
    expect(message("en", "analysis.passiveIncomePerMonth")).toBe("/ month");
    expect(message("en", "privacy.obfuscatedValue")).toBe("••••");
  });
});

describe("message", () => {
  it.each([
    ["fr", "common.noResults", "Aucun résultat"],
    ["de", "common.noResults", "Keine Ergebnisse"],
    ["en", "common.noResults", "No results"],
    ["en", "analysis.debtTitle", "Vorevi debt"],
    ["en", "file.encryption.unlockHint", "Enter the password to open {file}."],
  ] as const)("%s %s gives %j", (locale, key, expected) => {
    expect(message(locale, key)).toBe(expected);
  });

  it("gives ro the dictionary translation of the English debt title", () => {
    const translated = translateEnglishText("Vorevi debt", "ro");
    expect(translated).not.toBe("Vorevi debt");
    expect(message("ro", "analysis.debtTitle")).toBe(translated);
  });

  it.each(["file.encryption", "assetDialog.add", "accounts.supportHint", "no.such.key", "", "toString", "__proto__", "constructor"])(
    "gives no text for %j, never a fallback",
    (key) => {
      for (const locale of supportedLocales) expect(message(locale, key)).toBeUndefined();
    },
  );

  it("answers a key that also heads sub-keys with its own text", () => {
    expect(message("en", "portfolio.organization")).toBe("Portfolio organization");
    expect(message("en", "accounts.performanceTracking")).toBe("Performance tracking");
  });

  it("gives nothing for a locale outside the table", () => {
    expect(message("zz" as Locale, "common.cancel")).toBeUndefined();
    expect(message("__proto__" as Locale, "common.cancel")).toBeUndefined();
  });

  it("keeps the catalogue immutable", () => {
    expect(Object.isFrozen(loadedLocaleTable("de"))).toBe(true);
  });

  it("answers a locale loaded on demand as the catalogue assembled in one go", async () => {
    vi.resetModules();
    const fresh = await import("./messages");
    expect(fresh.message("de", "common.cancel")).toBeUndefined();
    expect(fresh.isLocaleLoaded("de")).toBe(false);
    await Promise.all([fresh.loadLocaleCatalog("de"), fresh.loadLocaleCatalog("de")]);
    expect(fresh.isLocaleLoaded("de")).toBe(true);
    expect(fresh.isLocaleLoaded("en")).toBe(true);
    expect(fresh.isLocaleLoaded("it")).toBe(false);
    expect(fresh.message("it", "common.cancel")).toBeUndefined();
    const whole = assembleCatalog(allSources);
    expect({ ...fresh.loadedLocaleTable("de") }).toEqual({ ...whole.de });
    expect({ ...fresh.loadedLocaleTable("en") }).toEqual({ ...whole.en });
  });
});

describe("assembleCatalog", () => {
  const sources = {
    mainMessages: { en: { "a.main": "Main" }, de: { "a.main": "Haupt" } },
    debtAnalysisMessages: { en: { "a.debt": "Yes" }, fr: { "a.debt": "Oui" }, de: { "a.debt": "Jawohl" } },
    fileEncryptionMessages: {
      en: { "f.one": "Yes", "f.two": "No" },
      fr: { "f.one": "Oui", "f.two": "Non" },
      de: { "f.one": "Jein" },
    },
    investmentGoalMessages: { en: { "g.ok": "OK", "g.yes": "Yes", "g.no": "No" }, de: { "g.ok": "OK", "g.yes": "Yes" } },
    commonMessages: { en: { "c.none": "No" }, fr: { "c.none": "Non" } },
  };
  const catalog = assembleCatalog(sources);

  it("completes the debt table for the locales without own texts", () => {
    expect(catalog.de["a.debt"]).toBe("Jawohl");
    expect(catalog.ro["a.debt"]).toBe(translateEnglishText("Yes", "ro"));
  });

  it("lays a partial encryption table over English, then translates what stayed English", () => {
    expect(catalog.de["f.one"]).toBe("Jein");
    expect(catalog.de["f.two"]).toBe("Nein");
    expect(catalog.cs["f.one"]).toBe(translateEnglishText("Yes", "cs"));
  });

  it("lets own investment-goal texts win over the dictionary even when equal to English", () => {
    expect(catalog.de["g.yes"]).toBe("Yes");
    expect(catalog.de["g.no"]).toBe("Nein");
    expect(catalog.it["g.yes"]).toBe(translateEnglishText("Yes", "it"));
  });

  it("completes the shared texts and leaves a locale without main texts without them", () => {
    expect(catalog.fr["c.none"]).toBe("Non");
    expect(catalog.sv["c.none"]).toBe(translateEnglishText("No", "sv"));
    expect(catalog.it["a.main"]).toBeUndefined();
  });
});

describe("fillPlaceholders", () => {
  it.each([
    ["Sort by {label}", { label: "Name" }, "Sort by Name"],
    ["{from} to {to}", { from: "EUR", to: "USD" }, "EUR to USD"],
    ["Total: {value}", { value: "$& and $1" }, "Total: $& and $1"],
    ["Create “{name}”", { name: "{name} {from}" }, "Create “{name} {from}”"],
    ["{from}/{to}", { from: "{to}", to: "USD" }, "{to}/USD"],
    ["{count} months", { count: 12 }, "12 months"],
    ["Missing {value}", {}, "Missing {value}"],
    ["Missing {value}", { value: undefined }, "Missing {value}"],
    ["No {toString}", {}, "No {toString}"],
  ])("%j with %j gives %j", (text, values, expected) => {
    expect(fillPlaceholders(text, values)).toBe(expected);
  });

  it("binds a locale once through createTranslator", () => {
    const t = createTranslator("en");
    expect(t("accounts.quickCreateSupport", { name: "PEA" })).toBe("Create “PEA”");
    expect(t("common.cancel")).toBe("Cancel");
    expect(t("nothing.here", { a: 1 })).toBeUndefined();
  });
});
