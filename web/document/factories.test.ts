import { describe, expect, it } from "vitest";
import { supportedLocales, defaultCountryForLocale, defaultCurrencyForLocale, defaultPortfolioName } from "../i18n/locales";
import {
  createCashInvestmentAsset,
  createCryptoAsset,
  createDepositary,
  createOtherAsset,
  createOwner,
  createPersonalLoan,
  createPreciousMetalAsset,
  createRealEstateAsset,
  createRealEstateLoan,
  createSavingsAccountAsset,
  createScpiAsset,
  createSecuritiesAsset,
  createSupport,
  createVoreviDocument,
  equalOwnershipShares,
  portfolioContentFlags,
} from "./factories";
import { deepFreeze } from "./testHelpers";

const uuidShape = /^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/;
const timestampShape = /^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/;

describe("createVoreviDocument", () => {
  it("makes a Polish document with its locale's defaults", () => {
    const document = createVoreviDocument("pl");
    expect(document).toMatchObject({
      version: 11,
      primaryCurrency: "PLN",
      voreviAnalysisCountryCode: "PL",
      name: defaultPortfolioName("pl"),
      evolutionPeriod: "all",
      allocationView: "assets",
      evolutionView: "assets",
      voreviView: { groupBy: "family", sortOrder: "alpha_asc" },
      passiveIncomeView: { evolutionView: "all", evolutionPeriod: "all", distributionView: "assets" },
      investmentGoalDisplayMode: "card",
      showGettingStarted: true,
      autoSave: false,
      obfuscateValues: false,
      localAiPermissions: { allowRead: true, allowWrite: false },
      mcpPermissions: { allowRead: false, allowWrite: false },
      owners: [],
      primaryOwnerId: "",
      history: [],
    });
    expect(document.createdAt).toMatch(timestampShape);
    expect(document.updatedAt).toBe(document.createdAt);
    expect(Object.keys(document.exchangeRates)).toEqual([]);
    expect(document.propertyJournal).toBeUndefined();
  });

  it.each(supportedLocales)("takes the defaults of %s", (locale) => {
    const document = createVoreviDocument(locale);
    expect(document.primaryCurrency).toBe(defaultCurrencyForLocale(locale));
    expect(document.voreviAnalysisCountryCode).toBe(defaultCountryForLocale(locale));
    expect(document.name).toBe(defaultPortfolioName(locale));
  });

  it("falls back to English defaults for an unknown locale", () => {
    const document = createVoreviDocument("zz");
    expect([document.primaryCurrency, document.voreviAnalysisCountryCode, document.name]).toEqual([
      "USD",
      "US",
      defaultPortfolioName("en"),
    ]);
  });

  it("keeps stored-text maps free of a prototype", () => {
    const document = createVoreviDocument("en");
    expect(Object.getPrototypeOf(document.exchangeRates)).toBeNull();
    expect(Object.getPrototypeOf(document.preciousMetalPrices)).toBeNull();
  });
});

describe("record factories", () => {
  it.each([
    ["owner", () => createOwner("Ann"), { name: "Ann", type: "individual", countryCode: "" }],
    ["depositary", () => createDepositary(), { relationshipStartDate: "", name: "" }],
    ["support", () => createSupport("eur"), { currency: "EUR", nature: "uncategorized", performanceTrackingMode: "manual", ownershipMode: "equal", ownerships: [] }],
    ["support default", () => createSupport(), { currency: "USD" }],
    ["real estate", () => createRealEstateAsset(), { propertyType: "apartment", category: "primary_residence", currency: "USD", incomeFrequency: "monthly" }],
    ["scpi", () => createScpiAsset(), { ownershipType: "full_ownership", incomeFrequency: "quarterly" }],
    ["securities", () => createSecuritiesAsset(), { riskIndicator: 0, incomeFrequency: "quarterly" }],
    ["crypto", () => createCryptoAsset(), { incomeFrequency: "monthly" }],
    ["metal", () => createPreciousMetalAsset(), { metal: "gold", format: "ingot", weightUnit: "g", purity: 999.9 }],
    ["savings", () => createSavingsAccountAsset(), { accountType: "current_account", performanceTrackingMode: "disabled" }],
    ["cash", () => createCashInvestmentAsset(), { investmentType: "crowdlending", performanceTrackingMode: "disabled" }],
    ["other", () => createOtherAsset(), { assetType: "other", incomeMode: "yield" }],
    ["real-estate loan", () => createRealEstateLoan("chf"), { family: "real_estate_loans", durationMonths: 240, currency: "CHF", loanKind: "amortizing", trackingMode: "automatic", history: [] }],
    ["personal loan", () => createPersonalLoan(), { family: "personal_loans", durationMonths: 60, currency: "USD", loanKind: "amortizing" }],
  ])("%s", (_name, make, expected) => {
    const record = make() as unknown as Record<string, unknown>;
    expect(record).toMatchObject(expected);
    expect(record.id).toMatch(uuidShape);
    expect(record.createdAt).toMatch(timestampShape);
    expect(record.updatedAt).toBe(record.createdAt);
  });

  it("starts and values a new loan on the UTC date of its creation", () => {
    const loan = createRealEstateLoan();
    expect(loan.startDate).toBe(loan.createdAt.slice(0, 10));
    expect(loan.valuationDate).toBe(loan.createdAt.slice(0, 10));
  });

  it("gives every record a distinct id", () => {
    expect(createOwner().id).not.toBe(createOwner().id);
  });
});

describe("equalOwnershipShares", () => {
  it.each([
    [[], []],
    [["a"], [100]],
    [["a", "b", "a", ""], [50, 50]],
    [["a", "b", "c"], [33.33, 33.33, 33.34]],
    [["a", "b", "c", "d", "e", "f"], [16.66, 16.66, 16.66, 16.66, 16.66, 16.7]],
    [["1", "2", "3", "4", "5", "6", "7"], [14.28, 14.28, 14.28, 14.28, 14.28, 14.28, 14.32]],
  ])("splits %j", (ids, percentages) => {
    const shares = equalOwnershipShares(deepFreeze(ids));
    expect(shares.map((share) => share.percentage)).toEqual(percentages);
    expect(shares.map((share) => share.ownerId)).toEqual([...new Set(ids.filter((id) => id !== ""))]);
    if (shares.length > 0) {
      const basisPoints = shares.reduce((sum, share) => sum + Math.round(share.percentage * 100), 0);
      expect(basisPoints).toBe(10000);
    }
  });

  it("always totals exactly 100.00", () => {
    for (let count = 1; count <= 40; count += 1) {
      const shares = equalOwnershipShares(Array.from({ length: count }, (_, index) => `o${index}`));
      expect(shares.reduce((sum, share) => sum + Math.round(share.percentage * 100), 0)).toBe(10000);
    }
  });
});

describe("portfolioContentFlags", () => {
  const base = createVoreviDocument("en");
  it.each([
    ["empty", {}, [false, false, false]],
    ["only owners", { owners: [createOwner("A")] }, [false, false, false]],
    ["one support", { supports: [createSupport()] }, [false, false, true]],
    ["one depositary", { depositaries: [createDepositary()] }, [false, false, true]],
    ["one asset", { otherAssets: [createOtherAsset()] }, [true, false, true]],
    ["one loan", { personalLoanLiabilities: [createPersonalLoan()] }, [false, true, true]],
  ])("%s", (_name, patch, [asset, liability, content]) => {
    expect(portfolioContentFlags(deepFreeze({ ...base, ...patch }))).toEqual({
      hasAnyAsset: asset,
      hasAnyLiability: liability,
      hasPortfolioContent: content,
    });
  });
});
