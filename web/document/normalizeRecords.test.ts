import { describe, expect, it } from "vitest";
import { createVoreviDocument } from "./factories";
import {
  normalizeAssociatedAssets,
  normalizeCashInvestmentAsset,
  normalizeCryptoAsset,
  normalizeDepositary,
  normalizeDocumentPermissions,
  normalizeDocumentSettings,
  normalizeExchangeRates,
  normalizeIncomeExpenses,
  normalizeLoanFields,
  normalizeLoanHistory,
  normalizeOtherAsset,
  normalizeOwner,
  normalizePassiveIncomeView,
  normalizePreciousMetalAsset,
  normalizePreciousMetalPrices,
  normalizePrimaryOwnerId,
  normalizeRealEstateAsset,
  normalizeSavingsAccountAsset,
  normalizeScpiAsset,
  normalizeSecuritiesAsset,
  normalizeSupport,
} from "./normalizeRecords";
import { todayIsoDate } from "./dates";
import { deepFreeze, jsonCopy } from "./testHelpers";

const context = deepFreeze({ primaryCurrency: "EUR", version: 11 });

// Stand-in for the wealth-ranking catalogue's reference-country rule.
const rankingCountries = new Set(["LU", "NO", "SG", "CH", "AU", "US", "DK", "NZ", "BE", "CA", "NL", "IE", "SE", "FR", "GB", "JP", "DE", "IT", "AT", "ES"]);
function referenceCountry(value: unknown): string {
  return typeof value === "string" && rankingCountries.has(value.toUpperCase()) ? value.toUpperCase() : "US";
}

describe("document settings", () => {
  it("keeps a new Polish document's choices but moves its reference country to a ranking country", () => {
    const stored = deepFreeze(jsonCopy(createVoreviDocument("pl")));
    const settings = normalizeDocumentSettings(stored, referenceCountry);
    expect(settings).toMatchObject({
      version: 11,
      primaryCurrency: "PLN",
      evolutionPeriod: "all",
      voreviAnalysisCountryCode: "US",
      showGettingStarted: true,
      localAiPermissions: { allowRead: true, allowWrite: false },
      mcpPermissions: { allowRead: false, allowWrite: false },
      passiveIncomeView: { evolutionView: "all", evolutionPeriod: "all", distributionView: "assets" },
      createdAt: stored.createdAt,
    });
  });

  it.each([
    ["missing evolution period", {}, "evolutionPeriod", "6_months"],
    ["unknown evolution period", { evolutionPeriod: "2_days" }, "evolutionPeriod", "6_months"],
    ["goal above the cap", { voreviGoal: 5e12 }, "voreviGoal", 999999999999],
    ["negative goal", { voreviGoal: -3 }, "voreviGoal", 0],
    ["text goal", { voreviGoal: "1200" }, "voreviGoal", 1200],
    ["negative passive goal", { passiveIncomeMonthlyGoal: -1 }, "passiveIncomeMonthlyGoal", 0],
    ["empty name", { name: "" }, "name", "Nestkeep"],
    ["lower-case ranking country", { voreviAnalysisCountryCode: "fr" }, "voreviAnalysisCountryCode", "FR"],
    ["currency", { primaryCurrency: "chf" }, "primaryCurrency", "CHF"],
    ["bad currency", { primaryCurrency: "EURO" }, "primaryCurrency", "USD"],
    ["truthy flag", { autoSave: "true" }, "autoSave", false],
    ["getting started missing", {}, "showGettingStarted", false],
    ["owner evolution view", { evolutionView: "owner:o1" }, "evolutionView", "owner:o1"],
    ["bare owner prefix", { evolutionView: "owner:" }, "evolutionView", "assets"],
    ["allocation view", { allocationView: "institutions" }, "allocationView", "institutions"],
    ["unknown allocation view", { allocationView: "banks" }, "allocationView", "assets"],
    ["legacy goal display", { investmentGoalDisplayModes: { vorevi: "list" } }, "investmentGoalDisplayMode", "list"],
    ["goal display", { investmentGoalDisplayMode: "table" }, "investmentGoalDisplayMode", "card"],
  ])("%s", (_name, stored, field, expected) => {
    const settings = normalizeDocumentSettings(deepFreeze(stored), referenceCountry) as unknown as Record<string, unknown>;
    expect(settings[field]).toEqual(expected);
  });

  it.each([
    [undefined, "all"],
    ["weekly", "6_months"],
    ["3_years", "3_years"],
  ])("passive-income period %j becomes %s", (period, expected) => {
    const stored = period === undefined ? {} : { evolutionPeriod: period };
    expect(normalizePassiveIncomeView(stored).evolutionPeriod).toBe(expected);
  });

  it.each([
    ["family:real_estate", "family:real_estate"],
    ["family:all", "assets"],
    ["family:precious_metals", "assets"],
    ["owners", "owners"],
    ["institutions", "assets"],
  ])("passive-income distribution %s becomes %s", (view, expected) => {
    expect(normalizePassiveIncomeView({ distributionView: view }).distributionView).toBe(expected);
  });

  it.each([
    ["missing local AI", undefined, true, { allowRead: true, allowWrite: false }],
    ["empty local AI record", {}, true, { allowRead: false, allowWrite: false }],
    ["MCP write without read", { allowRead: false, allowWrite: true }, false, { allowRead: false, allowWrite: false }],
    ["MCP read and write", { allowRead: true, allowWrite: true }, false, { allowRead: true, allowWrite: true }],
    ["not a record", [true], false, { allowRead: false, allowWrite: false }],
    ["texts are not booleans", { allowRead: "true" }, true, { allowRead: false, allowWrite: false }],
  ])("permissions: %s", (_name, value, defaultRead, expected) => {
    expect(normalizeDocumentPermissions(value, defaultRead)).toEqual(expected);
  });

  it("picks the primary owner among the owners", () => {
    const owners = [{ id: "a" }, { id: "b" }];
    expect(normalizePrimaryOwnerId("b", owners)).toBe("b");
    expect(normalizePrimaryOwnerId("zz", owners)).toBe("a");
    expect(normalizePrimaryOwnerId("zz", [])).toBe("");
  });
});

describe("rates and metal prices", () => {
  it("drops negative rates, keeps unusable ones as 0 and leaves keys as stored", () => {
    const stored = deepFreeze({
      EUR_USD: { from: "eur", to: "usd", rate: 1.1, updatedAt: "t" },
      GBP_USD: { from: "GBP", to: "USD", rate: -1, updatedAt: "t" },
      chf_usd: { from: "CHF", to: "USD", rate: "n/a" },
    });
    const result = normalizeExchangeRates(stored);
    expect(Object.keys(result)).toEqual(["EUR_USD", "chf_usd"]);
    expect(result.EUR_USD).toEqual({ from: "EUR", to: "USD", rate: 1.1, updatedAt: "t" });
    expect(result.chf_usd.rate).toBe(0);
    expect(typeof result.chf_usd.updatedAt).toBe("string");
  });

  it("keeps a __proto__ key as plain data", () => {
    const stored = deepFreeze(JSON.parse('{"__proto__": {"from":"EUR","to":"USD","rate":2,"updatedAt":"t"}}'));
    const result = normalizeExchangeRates(stored);
    expect(Object.getPrototypeOf(result)).toBeNull();
    expect(Object.keys(result)).toEqual(["__proto__"]);
    expect(({} as Record<string, unknown>).rate).toBeUndefined();
    expect(JSON.parse(JSON.stringify(result))).toEqual(JSON.parse('{"__proto__": {"from":"EUR","to":"USD","rate":2,"updatedAt":"t"}}'));
  });

  it("merges metal prices under their normalised key, the later one winning", () => {
    const stored = deepFreeze({
      gold_eur: { metal: "gold", currency: "eur", pricePerGram: 60, updatedAt: "a" },
      GOLD_EUR: { metal: "gold", currency: "EUR", pricePerGram: 61, updatedAt: "b" },
      X: { metal: "tin", currency: "usd", pricePerGram: 2 },
      SILVER_EUR: { metal: "silver", currency: "EUR", pricePerGram: -1 },
    });
    const result = normalizePreciousMetalPrices(stored);
    expect(Object.keys(result)).toEqual(["GOLD_EUR", "GOLD_USD"]);
    expect(result.GOLD_EUR).toEqual({ metal: "gold", currency: "EUR", pricePerGram: 61, updatedAt: "b" });
    expect(result.GOLD_USD.pricePerGram).toBe(2);
  });

  it("refuses an empty entry in a map", () => {
    expect(() => normalizeExchangeRates({ EUR_USD: null })).toThrow(/exchangeRates/);
    expect(() => normalizePreciousMetalPrices({ GOLD_EUR: null })).toThrow(/preciousMetalPrices/);
  });
});

describe("organisation records", () => {
  it("repairs an owner", () => {
    const owner = normalizeOwner(deepFreeze({ id: "", type: "trust", countryCode: "fra", name: 3 }));
    expect(owner.id).toMatch(/^[0-9a-f-]{36}$/);
    expect(owner).toMatchObject({ type: "individual", countryCode: "", name: "" });
    expect(normalizeOwner({ type: "company", countryCode: "fr" })).toMatchObject({ type: "company", countryCode: "FR" });
  });

  it("refuses a depositary with an invalid relationship date", () => {
    expect(() => normalizeDepositary({ relationshipStartDate: "2024-02-30" })).toThrow("Invalid business date");
    expect(normalizeDepositary({ relationshipStartDate: "2024-02-29" }).relationshipStartDate).toBe("2024-02-29");
  });

  it.each([
    ["legacy institution", { institutionId: "d1" }, { depositaryId: "d1" }],
    ["depositary wins", { depositaryId: "d2", institutionId: "d1" }, { depositaryId: "d2" }],
    ["old nature", { nature: "safe" }, { nature: "physical_custody" }],
    ["brokerage account", { nature: "brokerage_account" }, { nature: "investment_account" }],
    ["unknown nature", { nature: "brokerage" }, { nature: "uncategorized" }],
    ["undefined text", { nature: "undefined" }, { nature: "uncategorized" }],
    ["empty currency", { currency: "" }, { currency: "EUR" }],
    ["bad currency", { currency: "EURO" }, { currency: "USD" }],
    ["automatic tracking", { performanceTrackingMode: "automatic" }, { performanceTrackingMode: "automatic" }],
    ["odd tracking", { performanceTrackingMode: "auto" }, { performanceTrackingMode: "manual" }],
    ["custom ownership", { ownershipMode: "custom" }, { ownershipMode: "custom" }],
  ])("support: %s", (_name, stored, expected) => {
    const support = normalizeSupport(deepFreeze(stored), context);
    expect(support).toMatchObject(expected);
    expect(support).not.toHaveProperty("institutionId");
  });

  it("keeps ownership entries with a text owner and rounds their percentage", () => {
    const support = normalizeSupport(
      deepFreeze({
        ownerships: [{ ownerId: "a", percentage: 33.335 }, { ownerId: "b", percentage: "x" }, { ownerId: 4, percentage: 10 }, null],
      }),
      context,
    );
    expect(support.ownerships).toEqual([
      { ownerId: "a", percentage: 33.34 },
      { ownerId: "b", percentage: 0 },
    ]);
  });
});

describe("asset records", () => {
  it.each([
    ["rental type", { type: "rental" }, { category: "rental", propertyType: "apartment" }],
    ["land type", { type: "land" }, { category: "other", propertyType: "land" }],
    ["nothing stored", {}, { category: "other", propertyType: "apartment" }],
    ["current values win", { type: "rental", category: "primary_residence", propertyType: "house" }, { category: "primary_residence", propertyType: "house" }],
  ])("real estate: %s", (_name, stored, expected) => {
    const asset = normalizeRealEstateAsset(deepFreeze(stored), context);
    expect(asset).toMatchObject(expected);
    expect(asset).not.toHaveProperty("type");
  });

  it.each([
    [9.8, 7],
    [-1, 0],
    ["3", 3],
    [4.9, 4],
    [null, 0],
  ])("securities risk indicator %j becomes %d", (stored, expected) => {
    expect(normalizeSecuritiesAsset(deepFreeze({ riskIndicator: stored, isin: "X" }), context)).toMatchObject({
      riskIndicator: expected,
    });
    expect(normalizeSecuritiesAsset({ isin: "X" }, context)).not.toHaveProperty("isin");
  });

  it.each([
    ["version 9 total split by quantity", 9, { purchasePrice: 1000, quantity: 4 }, 250],
    ["version 9 with no pieces keeps the total", 9, { purchasePrice: 1000, quantity: 0 }, 1000],
    ["version 10 without the field", 10, { purchasePrice: 1000, quantity: 4 }, 0],
    ["version 11 keeps the unit price", 11, { purchasePricePerUnit: 12.5, quantity: 4 }, 12.5],
  ])("metal purchase price: %s", (_name, version, stored, expected) => {
    const asset = normalizePreciousMetalAsset(deepFreeze(stored), { primaryCurrency: "EUR", version });
    expect(asset.purchasePricePerUnit).toBe(expected);
    expect(asset).not.toHaveProperty("purchasePrice");
  });

  it.each([
    [{ purity: 0 }, { purity: 999.9 }],
    [{ purity: 1200 }, { purity: 1000 }],
    [{ purity: -5 }, { purity: 0 }],
    [{}, { purity: 999.9 }],
    [{ quantity: 2.7 }, { quantity: 2 }],
    [{ quantity: -3 }, { quantity: 0 }],
    [{ support: "coin" }, { format: "coin" }],
    [{ format: "bar", support: "coin" }, { format: "bar" }],
    [{ format: "brick", support: "coin" }, { format: "ingot" }],
    [{ weightUnit: "lb" }, { weightUnit: "g" }],
    [{ metal: "copper" }, { metal: "gold" }],
  ])("metal %j", (stored, expected) => {
    const asset = normalizePreciousMetalAsset(deepFreeze(stored), context);
    expect(asset).toMatchObject(expected);
    expect(asset).not.toHaveProperty("support");
  });

  it.each([
    ["empty currency takes the primary", { currency: "" }, "EUR"],
    ["missing currency takes the primary", {}, "EUR"],
    ["lower case", { currency: "eur" }, "EUR"],
    ["four letters", { currency: "EURO" }, "USD"],
  ])("currency: %s", (_name, stored, expected) => {
    for (const normalize of [normalizeScpiAsset, normalizeCryptoAsset, normalizeOtherAsset, normalizeSavingsAccountAsset]) {
      expect(normalize(deepFreeze(stored), context).currency).toBe(expected);
    }
  });

  it("repairs income-expense rows", () => {
    const rows = normalizeIncomeExpenses(
      deepFreeze([
        { id: "r1", amount: -50, category: "taxes", currency: "chf", frequency: "annual", nextOccurrence: "2025-02-30" },
        { category: "rent", amount: "12" },
        { currency: "", nextOccurrence: 20250101 },
      ]),
      "gbp",
      "EUR",
    );
    expect(rows[0]).toEqual({ id: "r1", category: "taxes", type: "", currency: "CHF", amount: 0, frequency: "annual", nextOccurrence: "2025-02-30" });
    expect(rows[1]).toMatchObject({ category: "other_expense", currency: "GBP", amount: 12, frequency: "monthly" });
    expect(rows[1].id).toMatch(/^[0-9a-f-]{36}$/);
    expect(rows[2]).not.toHaveProperty("nextOccurrence");
    expect(normalizeIncomeExpenses([{}], "", "EUR")[0].currency).toBe("EUR");
    expect(() => normalizeIncomeExpenses([null], "EUR", "EUR")).toThrow(/incomeExpenses/);
  });

  it("takes the asset's stored currency for rows of a real-estate asset", () => {
    const asset = normalizeRealEstateAsset(deepFreeze({ currency: "chf", incomeExpenses: [{ amount: 5 }] }), context);
    expect(asset.incomeExpenses[0].currency).toBe("CHF");
  });

  it("gives a savings account from a file manual tracking, unlike the factory", () => {
    expect(normalizeSavingsAccountAsset({}, context).performanceTrackingMode).toBe("manual");
    expect(normalizeSavingsAccountAsset({ performanceTrackingMode: "disabled" }, context).performanceTrackingMode).toBe("disabled");
    expect(normalizeCashInvestmentAsset({ investmentType: "bonds" }, context).investmentType).toBe("crowdlending");
  });

  it("moves a legacy account id to the support id", () => {
    const asset = normalizeCryptoAsset(deepFreeze({ accountId: "s1" }), context);
    expect(asset.supportId).toBe("s1");
    expect(asset).not.toHaveProperty("accountId");
    expect(normalizeCryptoAsset({ accountId: "s1", supportId: "s2" }, context).supportId).toBe("s2");
  });

  it.each([
    ["purchase date", () => normalizeOtherAsset({ purchaseDate: "2024-02-30" }, context)],
    ["opening date", () => normalizeSavingsAccountAsset({ openingDate: "31/01/2024" }, context)],
    ["subscription date", () => normalizeLoanFields({ subscriptionDate: null }, "real_estate_loans", context)],
  ])("fails on an invalid %s", (_name, run) => {
    expect(run).toThrow("Invalid business date");
  });

  it("keeps the stored id and timestamps and fills missing ones", () => {
    const kept = normalizeOtherAsset({ id: "a1", createdAt: "c", updatedAt: "u" }, context);
    expect([kept.id, kept.createdAt, kept.updatedAt]).toEqual(["a1", "c", "u"]);
    const filled = normalizeOtherAsset({ id: "" }, context);
    expect(filled.id).toMatch(/^[0-9a-f-]{36}$/);
    expect(filled.updatedAt).toBe(filled.createdAt);
  });

  it("never changes its input", () => {
    const stored = deepFreeze({
      type: "rental",
      accountId: "s",
      currency: "eur",
      incomeExpenses: [{ amount: -1 }],
      notes: 4,
    });
    const before = JSON.stringify(stored);
    normalizeRealEstateAsset(stored, context);
    expect(JSON.stringify(stored)).toBe(before);
  });
});

describe("update preferences on records", () => {
  it("repairs them, or removes the field when nothing remains", () => {
    const kept = normalizeSupport(deepFreeze({ updatePreferences: { local_ai: { additionalInformation: "PDF", extra: 1 } } }), context);
    expect(kept.updatePreferences).toEqual({ local_ai: { additionalInformation: "PDF" } });
    expect(normalizeSavingsAccountAsset({ updatePreferences: { local_ai: { matchingRules: [] } } }, context)).not.toHaveProperty("updatePreferences");
    expect(normalizeLoanFields({ updatePreferences: "x" }, "personal_loans", context)).not.toHaveProperty("updatePreferences");
  });
});

describe("loan records", () => {
  it("makes a personal bullet loan amortizing without an end date", () => {
    const loan = normalizeLoanFields(deepFreeze({ loanKind: "bullet", endDate: "2030-01-01" }), "personal_loans", context);
    expect(loan).toMatchObject({ loanKind: "amortizing", endDate: "", family: "personal_loans" });
  });

  it.each([
    [0, 1],
    [120.9, 120],
    [-5, 1],
    ["36", 36],
    [undefined, 1],
  ])("duration %j becomes %d", (stored, expected) => {
    expect(normalizeLoanFields({ durationMonths: stored }, "real_estate_loans", context).durationMonths).toBe(expected);
  });

  it("tests loan dates for their form only and fills empty ones with today", () => {
    const loan = normalizeLoanFields(
      deepFreeze({ startDate: "2024-02-30", valuationDate: "", endDate: "soon", manualExpectedEndDate: "2040-13-01" }),
      "real_estate_loans",
      context,
    );
    expect(loan.startDate).toBe("2024-02-30");
    expect(loan.valuationDate).toBe(todayIsoDate());
    expect(loan.endDate).toBe("");
    expect(loan.manualExpectedEndDate).toBe("2040-13-01");
  });

  it("sets the family of the holding collection and repairs value sets", () => {
    const loan = normalizeLoanFields(
      deepFreeze({ family: "personal_loans", loanKind: "balloon", rateKind: "floating", trackingMode: "auto", paymentFrequency: "weekly", currency: "" }),
      "real_estate_loans",
      context,
    );
    expect(loan).toMatchObject({
      family: "real_estate_loans",
      loanKind: "amortizing",
      rateKind: "fixed",
      trackingMode: "automatic",
      paymentFrequency: "monthly",
      currency: "EUR",
    });
  });

  it("reduces associations to distinct asset references", () => {
    expect(
      normalizeAssociatedAssets(
        deepFreeze([
          { family: "real_estate", id: "a", extra: 1 },
          { family: "real_estate", id: "a" },
          { family: "real_estate_loans", id: "b" },
          { family: "scpi", id: "" },
          null,
        ]),
      ),
    ).toEqual([{ family: "real_estate", id: "a" }]);
  });

  it("cleans and sorts the loan history", () => {
    expect(
      normalizeLoanHistory(
        deepFreeze([
          { date: "2025-02-01", remainingPrincipal: 100.456, remainingPrincipalInPrimaryCurrency: -3 },
          { date: "2025-1-01", remainingPrincipal: 1 },
          { date: "2025-01-01", remainingPrincipal: "50", remainingPrincipalInPrimaryCurrency: null },
          null,
        ]),
      ),
    ).toEqual([
      { date: "2025-01-01", remainingPrincipal: 50, remainingPrincipalInPrimaryCurrency: 0 },
      { date: "2025-02-01", remainingPrincipal: 100.46, remainingPrincipalInPrimaryCurrency: 0 },
    ]);
  });
});
