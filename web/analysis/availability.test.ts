import { describe, expect, it } from "vitest";
import type { OtherAssetType, PreciousMetalPrice, SavingsAccountType } from "../document";
import { computeAvailabilityBreakdown, missingValuationRatePairs } from "./availability";
import { cash, crypto, document, manualLoan, metal, other, personalLoan, rates, realEstate, savings, scpi, security } from "./testFixtures";

function levels(values: number[]) {
  const total = values.reduce((sum, value) => sum + value, 0);
  return values.map((value, index) => ({ level: index + 1, value, percent: total > 0 ? (value / total) * 100 : 0 }));
}

describe("computeAvailabilityBreakdown", () => {
  it("puts a lone current account at level 1 and gives five zeros for an empty document", () => {
    expect(computeAvailabilityBreakdown(document({ savingsAccountAssets: [savings("a", 1000)] }))).toEqual(levels([1000, 0, 0, 0, 0]));
    expect(computeAvailabilityBreakdown(document())).toEqual(levels([0, 0, 0, 0, 0]));
  });

  it("counts real estate net of its allocated debt but securities gross, even when financed", () => {
    const doc = document({
      realEstateAssets: [realEstate("home", 300_000)],
      securitiesAssets: [security("s", 100, 500)],
      realEstateLoanLiabilities: [manualLoan("mortgage", 200_000, { associatedAssets: [{ family: "real_estate", id: "home" }] })],
      personalLoanLiabilities: [
        personalLoan("lombard", {
          trackingMode: "manual",
          valuationDate: "2025-01-01",
          manualRemainingPrincipal: 20_000,
          associatedAssets: [{ family: "securities", id: "s" }],
        }),
      ],
    });
    expect(computeAvailabilityBreakdown(doc).map((level) => level.value)).toEqual([0, 50_000, 0, 0, 100_000]);
  });

  it("places each family and sub-type at its level, unknown sub-types at the family's fallback", () => {
    const doc = document({
      scpiAssets: [scpi("full", 1, 100), scpi("bare", 1, 200, { ownershipType: "bare_ownership" }), scpi("odd", 1, 400, { ownershipType: "odd" as never })],
      cryptoAssets: [crypto("c", 2, 5)],
      savingsAccountAssets: [
        savings("life", 1_000, { accountType: "life_insurance" }),
        savings("term", 2_000, { accountType: "term_account" }),
        savings("odd", 4_000, { accountType: "odd" as SavingsAccountType }),
      ],
      cashInvestmentAssets: [cash("mm", 10_000, { investmentType: "money_market_funds" }), cash("cf", 20_000, { investmentType: "crowdfunding" }), cash("odd", 40_000, { investmentType: "odd" as never })],
      otherAssets: [other("w", 1, 100_000, { assetType: "watch" }), other("odd", 1, 200_000, { assetType: "odd" as OtherAssetType })],
    });
    expect(computeAvailabilityBreakdown(doc).map((level) => level.value)).toEqual([
      4_000, // savings fallback
      10 + 10_000, // crypto, money-market funds
      40_000, // cash-investment fallback
      100 + 400 + 1_000 + 100_000, // full ownership, SCPI fallback, life insurance, watch
      200 + 2_000 + 20_000 + 200_000, // bare ownership, term account, crowdfunding, other-asset fallback
    ]);
  });

  it("values metals with the price in the primary currency (0 without one) and counts unconvertible amounts as 0", () => {
    const prices = Object.create(null) as Record<string, PreciousMetalPrice>;
    prices.GOLD_EUR = { metal: "gold", currency: "EUR", pricePerGram: 50, updatedAt: "" };
    const doc = document({
      preciousMetalPrices: prices,
      preciousMetalAssets: [metal("g", { metal: "gold", weight: 10, weightUnit: "g", quantity: 2, purity: 1000 }), metal("s", { metal: "silver", weight: 10, quantity: 1 })],
      securitiesAssets: [security("usd", 1, 100, { currency: "USD" })],
    });
    expect(computeAvailabilityBreakdown(doc).map((level) => level.value)).toEqual([0, 0, 1_000, 0, 0]);
  });
});

describe("missingValuationRatePairs", () => {
  it("lists each asset currency without a stored rate once, paired with the primary currency", () => {
    const doc = document({
      exchangeRates: rates({ CHF_EUR: 0, EUR_JPY: 160 }),
      securitiesAssets: [security("a", 1, 1, { currency: "USD" }), security("b", 1, 1, { currency: "usd" }), security("c", 1, 1, { currency: "CHF" })],
      savingsAccountAssets: [savings("d", 1, { currency: "JPY" }), savings("e", 1, { currency: "EUR" }), savings("f", 1, { currency: "" })],
      otherAssets: [other("g", 1, 1, { currency: "gbp" })],
      preciousMetalAssets: [metal("m", { currency: "SEK" })],
    });
    expect(missingValuationRatePairs(doc)).toEqual([
      { from: "USD", to: "EUR" },
      { from: "GBP", to: "EUR" },
    ]);
  });
});
