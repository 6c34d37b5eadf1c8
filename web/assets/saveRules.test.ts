import { describe, expect, it } from "vitest";
import {
  createCryptoAsset,
  createOtherAsset,
  createPreciousMetalAsset,
  createRealEstateAsset,
  createSavingsAccountAsset,
  createScpiAsset,
  createSecuritiesAsset,
  createVoreviDocument,
  createPersonalLoan,
} from "../document/factories";
import type { AnyAsset, AssetFamily } from "../document/types";
import { cleanAssetForSave, cleanLoanForSave, missingValueWarnings, normalizeIncomeExpenses, storeAsset, upsertById } from "./saveRules";

const rules = { locale: "en" as const, now: "2026-12-17T10:00:00.000Z" };

describe("cleanAssetForSave", () => {
  it.each<[string, AssetFamily, AnyAsset, Record<string, unknown>]>([
    ["a blank real-estate name takes the property type's label", "real_estate", { ...createRealEstateAsset(), name: "  ", currency: "eur" }, { name: "Apartment", currency: "EUR" }],
    ["a blank house is named after its type", "real_estate", { ...createRealEstateAsset(), name: "", propertyType: "house" }, { name: "House" }],
    ["a securities symbol is trimmed and upper-cased and names a blank asset", "securities", { ...createSecuritiesAsset(), symbol: " aapl", name: "" }, { symbol: "AAPL", name: "AAPL" }],
    ["a risk indicator of 9 is stored 7", "securities", { ...createSecuritiesAsset(), riskIndicator: 9 }, { riskIndicator: 7 }],
    ["a risk indicator of 3.7 is stored 3", "securities", { ...createSecuritiesAsset(), riskIndicator: 3.7 }, { riskIndicator: 3 }],
    ["a negative yield becomes 0", "securities", { ...createSecuritiesAsset(), yieldRate: -2 }, { yieldRate: 0 }],
    ["a crypto code \" BTC \" is stored btc and names the asset", "crypto", { ...createCryptoAsset(), code: " BTC ", name: "", symbol: " btc" }, { code: "btc", name: "BTC", symbol: "BTC" }],
    ["a crypto without code nor name is named after the family", "crypto", { ...createCryptoAsset(), code: "", name: "" }, { name: "Cryptocurrencies" }],
    ["a purity of 1200 becomes 1000 and 2.9 items become 2", "precious_metals", { ...createPreciousMetalAsset(), purity: 1200, quantity: 2.9, name: "" }, { purity: 1000, quantity: 2, name: "Gold" }],
    ["an SCPI without code nor name takes the family title", "scpi", { ...createScpiAsset(), code: " ", name: "" }, { code: "", name: "REIT funds (SCPI)" }],
    ["a savings account is named after its type", "savings", { ...createSavingsAccountAsset(), name: "", accountType: "savings_book", depositAmount: -5 }, { name: "Savings book", depositAmount: 0 }],
    ["other-asset numbers are non-negative", "other_assets", { ...createOtherAsset(), quantity: Number.NaN, currentValue: -1 }, { quantity: 0, currentValue: 0 }],
  ])("%s", (_name, family, draft, expected) => {
    const cleaned = cleanAssetForSave(family, draft, rules);
    expect(cleaned).toMatchObject({ ...expected, updatedAt: rules.now });
  });

  it("names a French real-estate asset in French and keeps that name later", () => {
    const cleaned = cleanAssetForSave("real_estate", { ...createRealEstateAsset(), name: "" }, { ...rules, locale: "fr" });
    expect(cleaned.name).toBe("Appartement");
  });

  it("trims notes and cleans the expense rows with the asset's currency", () => {
    const draft = {
      ...createRealEstateAsset(),
      currency: "chf",
      notes: "  garden ",
      incomeExpenses: [{ id: "", category: "taxes" as const, type: " levy ", currency: "", amount: -10, frequency: "annual" as const }],
    };
    const cleaned = cleanAssetForSave("real_estate", draft, rules) as typeof draft;
    expect(cleaned.notes).toBe("garden");
    expect(cleaned.incomeExpenses[0]).toMatchObject({ type: "levy", currency: "CHF", amount: 0 });
    expect(cleaned.incomeExpenses[0].id).toMatch(/^[0-9a-f-]{36}$/);
  });
});

describe("normalizeIncomeExpenses", () => {
  it("keeps an existing id and upper-cases a given currency", () => {
    const [row] = normalizeIncomeExpenses([{ id: "x1", category: "fees", type: "a", currency: "usd", amount: 5, frequency: "monthly" }], "EUR");
    expect(row).toMatchObject({ id: "x1", currency: "USD", amount: 5 });
  });
});

describe("missingValueWarnings", () => {
  it.each<[AssetFamily, AnyAsset, string[]]>([
    ["securities", { ...createSecuritiesAsset(), quantity: 0, currentValue: 0 }, ["securities.missingQuantity", "securities.missingCurrentValue"]],
    ["securities", { ...createSecuritiesAsset(), quantity: 3, currentValue: 0 }, ["securities.missingCurrentValue"]],
    ["real_estate", { ...createRealEstateAsset(), currentValue: 0 }, ["realEstate.missingCurrentValue"]],
    ["scpi", { ...createScpiAsset(), shareCount: 0, resaleValuePerShare: 0 }, ["scpi.missingShareCount", "scpi.missingResaleValue"]],
    ["precious_metals", { ...createPreciousMetalAsset(), weight: 0, quantity: 0 }, ["preciousMetals.missingWeight", "preciousMetals.missingQuantity"]],
    ["savings", { ...createSavingsAccountAsset(), balance: 10 }, []],
    ["other_assets", { ...createOtherAsset(), quantity: 1, currentValue: 0 }, ["otherAssets.missingCurrentValue"]],
  ])("%s", (family, draft, expected) => {
    expect(missingValueWarnings(family, draft)).toEqual(expected);
  });
});

describe("storing", () => {
  it("replaces by id or appends", () => {
    expect(upsertById([{ id: "a", v: 1 }, { id: "b", v: 2 }], { id: "b", v: 3 })).toEqual([{ id: "a", v: 1 }, { id: "b", v: 3 }]);
    expect(upsertById([{ id: "a", v: 1 }], { id: "c", v: 3 })).toEqual([{ id: "a", v: 1 }, { id: "c", v: 3 }]);
  });

  it("stores an asset in its family's collection without touching the others", () => {
    const document = createVoreviDocument("en");
    const asset = { ...createSecuritiesAsset(), id: "s1" };
    const next = storeAsset(document, "securities", asset);
    expect(next.securitiesAssets).toEqual([asset]);
    expect(next.realEstateAssets).toBe(document.realEstateAssets);
  });

  it("names a blank personal loan after its family and evaluates it", () => {
    const document = createVoreviDocument("en");
    const loan = { ...createPersonalLoan("eur"), name: " ", initialPrincipal: 12000, durationMonths: 12, annualRate: 0, startDate: "2026-01-01" };
    const cleaned = cleanLoanForSave(loan, document, rules);
    expect(cleaned).toMatchObject({ name: "Personal loans", currency: "EUR", updatedAt: rules.now });
    expect(cleaned.paymentAmount).toBeCloseTo(1000, 6);
  });
});
