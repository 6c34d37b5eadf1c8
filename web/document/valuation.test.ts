import { describe, expect, it } from "vitest";
import {
  createOtherAsset,
  createOwner,
  createPreciousMetalAsset,
  createRealEstateAsset,
  createRealEstateLoan,
  createPersonalLoan,
  createSavingsAccountAsset,
  createScpiAsset,
  createSecuritiesAsset,
  createSupport,
  createVoreviDocument,
  createCryptoAsset,
  createCashInvestmentAsset,
} from "./factories";
import { deepFreeze, ratesFrom } from "./testHelpers";
import type { ExchangeRateMap, Loan, Owner, PreciousMetalPriceMap, VoreviDocument } from "./types";
import {
  annualizeAmount,
  associatedLoanAnnualPayments,
  associatedLoanPayments,
  computeValuationSnapshot,
  debtAllocationByAsset,
  grossAssetsValue,
  netOfAllocatedDebt,
  netVorevi,
  occurrencesPerYear,
  personalLoansRemaining,
  preciousMetalPurchaseCost,
  preciousMetalValue,
  realEstateLoansRemaining,
  realEstateNetIncome,
  realEstateNetValue,
  scpiNetValue,
  totalAnnualPassiveIncome,
  totalAssetsNetValue,
  toPrimaryCurrency,
  unallocatedDebtTotal,
  valuationAtDate,
  weightInGrams,
  withStrictConversion,
  cryptoIncome,
  savingsAccountIncome,
  scpiIncomeBeforeLoans,
  securitiesIncome,
  otherAssetIncome,
  cashInvestmentIncome,
} from "./valuation";

const alice: Owner = { ...createOwner("Alice"), id: "alice" };
const bob: Owner = { ...createOwner("Bob"), id: "bob" };

function rates(entries: Record<string, number>): ExchangeRateMap {
  return ratesFrom(entries, "");
}

function documentOf(patch: Partial<VoreviDocument>): VoreviDocument {
  return deepFreeze({
    ...createVoreviDocument("fr"),
    owners: [alice, bob],
    primaryOwnerId: "alice",
    ...patch,
  });
}

/** A loan whose figures the user enters: deterministic whatever the day. */
function manualLoan(id: string, remaining: number, payment: number, patch: Partial<Loan> = {}): Loan {
  return {
    ...createRealEstateLoan("EUR"),
    id,
    trackingMode: "manual",
    valuationDate: "2025-01-01",
    manualRemainingPrincipal: remaining,
    manualPaymentAmount: payment,
    ...patch,
  };
}

const flat = { ...createRealEstateAsset(), id: "flat", currency: "EUR", category: "rental" as const, currentValue: 200000, rentalIncome: 1000 };
const house = { ...createRealEstateAsset(), id: "house", currency: "EUR", category: "primary_residence" as const, currentValue: 300000, rentalIncome: 1500 };
const shares = { ...createSecuritiesAsset(), id: "shares", currency: "EUR", quantity: 10, currentValue: 100, yieldRate: 5 };

describe("helpers", () => {
  it.each([
    ["daily", 365],
    ["weekly", 52],
    ["biweekly", 26],
    ["monthly", 12],
    ["quarterly", 4],
    ["semiannual", 2],
    ["annual", 1],
    ["fortnightly", 12],
  ])("%s occurs %d times a year", (frequency, expected) => {
    expect(occurrencesPerYear(frequency)).toBe(expected);
  });

  it.each([
    [100, "monthly", 1200],
    [-100, "monthly", 0],
    ["50", "quarterly", 200],
    ["abc", "annual", 0],
  ])("annualizes %j %s to %d", (amount, frequency, expected) => {
    expect(annualizeAmount(amount, frequency)).toBe(expected);
  });

  it.each([
    [1, "g", 1],
    [1, "kg", 1000],
    [1, "oz", 31.1034768],
  ])("%d %s is %d grams", (weight, unit, expected) => {
    expect(weightInGrams(weight, unit)).toBe(expected);
  });

  it("values a gold bar of 1 kg, two pieces, 999.9 fine at 60 a gram", () => {
    const bar = { ...createPreciousMetalAsset(), weight: 1, weightUnit: "kg" as const, quantity: 2, purity: 999.9, purchasePricePerUnit: 50000 };
    expect(preciousMetalValue(bar, 60)).toBeCloseTo(119988, 6);
    expect(preciousMetalPurchaseCost(bar)).toBe(100000);
  });

  it("converts into the primary currency, 0 or NaN without a rate", () => {
    const context = { primaryCurrency: "EUR", exchangeRates: rates({ EUR_USD: 1.1 }) };
    expect(toPrimaryCurrency(context, 110, "USD")).toBeCloseTo(100, 10);
    expect(toPrimaryCurrency(context, 110, "GBP")).toBe(0);
    const strict = withStrictConversion(context);
    expect(strict).not.toBe(context);
    expect(toPrimaryCurrency(strict, 110, "GBP")).toBeNaN();
    expect(toPrimaryCurrency({ ...strict }, 110, "GBP")).toBeNaN();
    expect(context).not.toHaveProperty("strictCurrencyConversion");
  });
});

describe("debt allocation and net wealth", () => {
  it("gives every total 0 on an empty document", () => {
    const document = documentOf({});
    const snapshot = computeValuationSnapshot(document, "2025-01-01");
    expect(snapshot).toEqual({
      date: "2025-01-01",
      totalValue: 0,
      passiveIncomeAnnualNet: 0,
      assets: [],
      liabilities: [],
      owners: [
        { ownerId: "alice", netValue: 0, passiveIncomeAnnualNet: 0 },
        { ownerId: "bob", netValue: 0, passiveIncomeAnnualNet: 0 },
      ],
    });
    expect([netVorevi(document), grossAssetsValue(document), totalAnnualPassiveIncome(document)]).toEqual([0, 0, 0]);
  });

  it("splits a loan shared by two assets equally and keeps it out of the unallocated debt", () => {
    const other = { ...flat, id: "flat2", currentValue: 150000 };
    const document = documentOf({
      realEstateAssets: [flat, other],
      realEstateLoanLiabilities: [
        manualLoan("L", 100000, 0, { associatedAssets: [{ family: "real_estate", id: "flat" }, { family: "real_estate", id: "flat2" }] }),
      ],
    });
    const allocation = debtAllocationByAsset(document);
    expect(allocation.get("real_estate:flat")).toBe(50000);
    expect(netOfAllocatedDebt(document, "real_estate", "flat", 200000, allocation)).toBe(150000);
    expect(netOfAllocatedDebt(document, "real_estate", "flat2", 150000)).toBe(100000);
    expect(unallocatedDebtTotal(document)).toBe(0);
    expect(realEstateLoansRemaining(document)).toBe(100000);
    expect(realEstateNetValue(document)).toBe(250000);
    expect(netVorevi(document)).toBe(250000);
    expect(grossAssetsValue(document) - realEstateLoansRemaining(document) - personalLoansRemaining(document)).toBe(netVorevi(document));
    const snapshot = computeValuationSnapshot(document, "2025-01-01");
    expect(snapshot.liabilities).toEqual([]);
    expect(snapshot.assets.map((entry) => entry.value)).toEqual([150000, 100000]);
  });

  it("adds the shares of two loans on one asset and lets its net value go negative", () => {
    const document = documentOf({
      otherAssets: [{ ...createOtherAsset(), id: "car", currency: "EUR", quantity: 1, currentValue: 10000 }],
      realEstateLoanLiabilities: [manualLoan("A", 8000, 0, { associatedAssets: [{ family: "other_assets", id: "car" }] })],
      personalLoanLiabilities: [
        { ...manualLoan("B", 6000, 0, { associatedAssets: [{ family: "other_assets", id: "car" }] }), family: "personal_loans" },
      ],
    });
    expect(debtAllocationByAsset(document).get("other_assets:car")).toBe(14000);
    expect(totalAssetsNetValue(document)).toBe(-4000);
    expect(computeValuationSnapshot(document, "2025-01-01").assets[0].value).toBe(-4000);
  });

  it("lists a loan without association and charges it to the primary owner only", () => {
    const support = { ...createSupport("EUR"), id: "s", ownerships: [{ ownerId: "alice", percentage: 50 }, { ownerId: "bob", percentage: 50 }] };
    const document = documentOf({
      supports: [support],
      savingsAccountAssets: [{ ...createSavingsAccountAsset(), id: "acc", supportId: "s", currency: "EUR", balance: 10000 }],
      personalLoanLiabilities: [{ ...manualLoan("P", 3000, 0), family: "personal_loans" }],
    });
    const snapshot = computeValuationSnapshot(document, "2025-01-01");
    expect(snapshot.liabilities).toEqual([{ id: "P", family: "personal_loans", value: 3000 }]);
    expect(snapshot.totalValue).toBe(7000);
    expect(snapshot.owners).toEqual([
      { ownerId: "alice", netValue: 2000, passiveIncomeAnnualNet: 0 },
      { ownerId: "bob", netValue: 5000, passiveIncomeAnnualNet: 0 },
    ]);
    expect(unallocatedDebtTotal(document)).toBe(3000);
    expect(netVorevi(document)).toBe(7000);
  });

  it("ignores a loan whose only association points to a missing asset", () => {
    const document = documentOf({
      realEstateAssets: [flat],
      realEstateLoanLiabilities: [manualLoan("L", 50000, 0, { associatedAssets: [{ family: "real_estate", id: "gone" }] })],
    });
    expect(netVorevi(document)).toBe(200000);
    expect(unallocatedDebtTotal(document)).toBe(0);
    expect(realEstateLoansRemaining(document)).toBe(50000);
    expect(computeValuationSnapshot(document, "2025-01-01").liabilities).toEqual([]);
  });
});

describe("incomes", () => {
  it("reduces a rental's income by its loan payments, not a securities asset's", () => {
    const withRental = documentOf({
      realEstateAssets: [flat],
      realEstateLoanLiabilities: [manualLoan("L", 100000, 1200, { associatedAssets: [{ family: "real_estate", id: "flat" }] })],
    });
    expect(associatedLoanAnnualPayments(withRental, "real_estate", "flat")).toBe(14400);
    expect(associatedLoanPayments(withRental, "real_estate", "flat")[0]).toMatchObject({ paymentAmount: 1200, annualAmount: 14400 });
    expect(realEstateNetIncome(withRental, flat)).toBe(12000 - 14400);
    expect(totalAnnualPassiveIncome(withRental)).toBe(-2400);

    const withShares = documentOf({
      securitiesAssets: [shares],
      realEstateLoanLiabilities: [manualLoan("L", 500, 1200, { associatedAssets: [{ family: "securities", id: "shares" }] })],
    });
    const snapshot = computeValuationSnapshot(withShares, "2025-01-01");
    expect(snapshot.assets[0]).toEqual({ id: "shares", family: "securities", value: 500, passiveIncomeAnnualNet: 50 });
  });

  it("splits a payment between the assets of a loan and converts it", () => {
    const document = documentOf({
      exchangeRates: rates({ EUR_CHF: 0.5 }),
      realEstateAssets: [flat, { ...flat, id: "flat2" }],
      realEstateLoanLiabilities: [
        manualLoan("L", 0, 1000, {
          currency: "CHF",
          paymentFrequency: "quarterly",
          associatedAssets: [{ family: "real_estate", id: "flat" }, { family: "real_estate", id: "flat2" }],
        }),
      ],
    });
    const [row] = associatedLoanPayments(document, "real_estate", "flat");
    expect(row.paymentAmount).toBe(500);
    expect(row.annualAmount).toBe(4000);
  });

  it("counts a residence's value but not its income", () => {
    const document = documentOf({ realEstateAssets: [house] });
    const snapshot = computeValuationSnapshot(document, "2025-01-01");
    expect(snapshot.assets).toEqual([{ id: "house", family: "real_estate", value: 300000, passiveIncomeAnnualNet: 0 }]);
    expect(snapshot.totalValue).toBe(300000);
    expect(snapshot.passiveIncomeAnnualNet).toBe(0);
    expect(totalAnnualPassiveIncome(document)).toBe(0);
  });

  it.each([
    ["real estate rent less charges", () => scpiIncomeBeforeLoans(ctx, { ...createScpiAsset(), currency: "EUR", shareCount: 10, resaleValuePerShare: 200, distributionRate: 5, incomeExpenses: [{ id: "e", category: "fees", type: "", currency: "EUR", amount: 10, frequency: "annual" }] }), 90],
    ["negative distribution rate", () => scpiIncomeBeforeLoans(ctx, { ...createScpiAsset(), currency: "EUR", shareCount: 10, resaleValuePerShare: 200, distributionRate: -5 }), 0],
    ["negative charge", () => scpiIncomeBeforeLoans(ctx, { ...createScpiAsset(), currency: "EUR", incomeExpenses: [{ id: "e", category: "fees", type: "", currency: "EUR", amount: -10, frequency: "monthly" }] }), 0],
    ["securities yield", () => securitiesIncome(ctx, shares), 50],
    ["negative yield", () => securitiesIncome(ctx, { ...shares, yieldRate: -3 }), 0],
    ["income frequency does not scale a yield", () => cryptoIncome(ctx, { ...createCryptoAsset(), currency: "EUR", quantity: 2, currentValue: 50, yieldRate: 10, incomeFrequency: "daily" }), 10],
    ["savings interest", () => savingsAccountIncome(ctx, { ...createSavingsAccountAsset(), currency: "EUR", balance: 1000, interestRate: 3 }), 30],
    ["negative interest", () => cashInvestmentIncome(ctx, { ...createCashInvestmentAsset(), currency: "EUR", balance: 1000, interestRate: -3 }), 0],
    ["other asset rent, unknown frequency as monthly", () => otherAssetIncome(ctx, { ...createOtherAsset(), currency: "EUR", incomeMode: "rent", rentalIncome: 100, incomeFrequency: "sometimes" as never }), 1200],
    ["negative rent", () => otherAssetIncome(ctx, { ...createOtherAsset(), currency: "EUR", incomeMode: "rent", rentalIncome: -100 }), 0],
    ["other asset yield", () => otherAssetIncome(ctx, { ...createOtherAsset(), currency: "EUR", quantity: 2, currentValue: 100, yieldRate: 4 }), 8],
    ["income in another currency without a rate", () => securitiesIncome(ctx, { ...shares, currency: "JPY" }), 0],
  ])("%s", (_name, compute, expected) => {
    expect(compute()).toBeCloseTo(expected, 10);
  });

  it("sums passive income over families, leaving residences and metals out", () => {
    const document = documentOf({
      realEstateAssets: [flat, house],
      securitiesAssets: [shares],
      preciousMetalAssets: [{ ...createPreciousMetalAsset(), id: "gold" }],
    });
    expect(totalAnnualPassiveIncome(document)).toBe(12050);
    const snapshot = computeValuationSnapshot(document, "2025-01-01");
    expect(snapshot.passiveIncomeAnnualNet).toBe(12050);
    expect(snapshot.assets.find((entry) => entry.id === "gold")).toEqual({ id: "gold", family: "precious_metals", value: 0 });
  });
});

const ctx = deepFreeze({ primaryCurrency: "EUR", exchangeRates: {} });

describe("owners", () => {
  it("splits value and income 60/40 by the support, giving the rest to the primary owner", () => {
    const shared = { ...createSupport("EUR"), id: "s", ownerships: [{ ownerId: "alice", percentage: 60 }, { ownerId: "bob", percentage: 40 }] };
    const lonely = { ...createSupport("EUR"), id: "t" };
    const document = documentOf({
      supports: [shared, lonely],
      securitiesAssets: [
        { ...shares, supportId: "s" },
        { ...shares, id: "shares2", supportId: "t" },
        { ...shares, id: "shares3", supportId: "missing" },
      ],
    });
    const snapshot = computeValuationSnapshot(document, "2025-01-01");
    expect(snapshot.owners).toEqual([
      { ownerId: "alice", netValue: 600 + 2000, passiveIncomeAnnualNet: 30 + 100 },
      { ownerId: "bob", netValue: 400, passiveIncomeAnnualNet: 20 },
    ]);
  });

  it("gives income shared to a vanished owner to the primary owner, but not its value", () => {
    const support = { ...createSupport("EUR"), id: "s", ownerships: [{ ownerId: "bob", percentage: 50 }, { ownerId: "ghost", percentage: 50 }] };
    const document = documentOf({ supports: [support], securitiesAssets: [{ ...shares, supportId: "s" }] });
    const snapshot = computeValuationSnapshot(document, "2025-01-01");
    expect(snapshot.owners).toEqual([
      { ownerId: "alice", netValue: 0, passiveIncomeAnnualNet: 25 },
      { ownerId: "bob", netValue: 500, passiveIncomeAnnualNet: 25 },
    ]);
    expect(snapshot.totalValue).toBe(1000);
  });
});

describe("precious metals and strict valuation", () => {
  const bar = { ...createPreciousMetalAsset(), id: "bar", weight: 1, weightUnit: "kg" as const, quantity: 2, purity: 999.9 };
  const usdGold: PreciousMetalPriceMap = { GOLD_USD: { metal: "gold", currency: "USD", pricePerGram: 66, updatedAt: "" } };

  it("values gold only through a price in the primary currency in the ordinary snapshot", () => {
    const document = documentOf({
      preciousMetalAssets: [bar],
      preciousMetalPrices: { GOLD_EUR: { metal: "gold", currency: "EUR", pricePerGram: 60, updatedAt: "" } },
    });
    expect(computeValuationSnapshot(document, "2025-01-01").assets[0].value).toBe(119988);
    const usdOnly = documentOf({ preciousMetalAssets: [bar], preciousMetalPrices: usdGold, exchangeRates: rates({ EUR_USD: 1.1 }) });
    expect(computeValuationSnapshot(usdOnly, "2025-01-01").assets[0].value).toBe(0);
    expect(computeValuationSnapshot(usdOnly, "2025-01-01", true).assets[0].value).toBeNaN();
  });

  it("converts a price in another currency in the dated strict valuation", () => {
    const document = documentOf({
      preciousMetalAssets: [bar, { ...bar, id: "bar2", quantity: 1 }],
      preciousMetalPrices: {
        ...usdGold,
        GOLD_CHF: { metal: "gold", currency: "CHF", pricePerGram: 58, updatedAt: "" },
        SILVER_AUD: { metal: "silver", currency: "AUD", pricePerGram: 1, updatedAt: "" },
      },
      exchangeRates: rates({ EUR_USD: 1.1 }),
    });
    const snapshot = valuationAtDate(document, "2025-01-01");
    expect(snapshot.availability).toBe("available");
    // CHF sorts first but has no rate; the USD price is converted: 66 / 1.1 = 60 a gram.
    expect(snapshot.assets[0].value).toBe(119988);
    expect(snapshot.assets[1].value).toBe(59994);
    expect(snapshot.totalValue).toBe(179982);
    expect(document.preciousMetalPrices).not.toHaveProperty("GOLD_EUR");
  });

  it("leaves an unconvertible item out of the strict totals", () => {
    const document = documentOf({
      securitiesAssets: [shares, { ...shares, id: "yen", currency: "JPY" }],
      personalLoanLiabilities: [{ ...manualLoan("P", 100, 0, { currency: "GBP" }), family: "personal_loans" }],
    });
    const snapshot = valuationAtDate(document, "2025-01-01");
    expect(snapshot.assets[1].value).toBeNaN();
    expect(snapshot.assets[1].passiveIncomeAnnualNet).toBeNaN();
    expect(snapshot.liabilities[0].value).toBeNaN();
    expect(snapshot.totalValue).toBe(1000);
    expect(snapshot.passiveIncomeAnnualNet).toBe(50);
    expect(snapshot.owners[0]).toEqual({ ownerId: "alice", netValue: 1000, passiveIncomeAnnualNet: 50 });
    const ordinary = computeValuationSnapshot(document, "2025-01-01");
    expect(ordinary.assets[1].value).toBe(0);
    expect(ordinary.liabilities[0].value).toBe(0);
  });

  it("evaluates automatic loans at the given date", () => {
    const loan: Loan = { ...createRealEstateLoan("EUR"), id: "auto", initialPrincipal: 100000, annualRate: 3, durationMonths: 240, startDate: "2020-01-10" };
    const document = documentOf({ realEstateLoanLiabilities: [loan] });
    expect(valuationAtDate(document, "2025-01-09").liabilities[0].value).toBe(80308.77);
    expect(valuationAtDate(document, "2025-01-10").liabilities[0].value).toBe(79954.94);
    expect(valuationAtDate(document, "2025-01-10").totalValue).toBe(-79954.94);
  });

  it.each(["2024-02-30", "", "2024-1-01"])("refuses the date %j", (date) => {
    expect(() => valuationAtDate(documentOf({}), date)).toThrow(`Invalid journal date: ${date}`);
  });
});

describe("rounding of snapshot figures", () => {
  it.each([
    [10.005, 10.01], // the double nearest 10.005 lies just above the half
    [1.005, 1],
    [0.125, 0.13],
    [-0.125, -0.13],
  ])("an asset value of %d is shown as %d", (value, expected) => {
    const document = documentOf({
      otherAssets: [{ ...createOtherAsset(), id: "o", currency: "EUR", quantity: 1, currentValue: value }],
    });
    expect(computeValuationSnapshot(document, "2025-01-01").assets[0].value).toBe(expected);
  });
});

describe("families in order", () => {
  it("lists assets family by family in collection order, real-estate loans before personal loans", () => {
    const document = documentOf({
      otherAssets: [{ ...createOtherAsset(), id: "o1" }],
      realEstateAssets: [{ ...flat, id: "r1" }, { ...flat, id: "r2" }],
      scpiAssets: [{ ...createScpiAsset(), id: "p1" }],
      cashInvestmentAssets: [{ ...createCashInvestmentAsset(), id: "c1" }],
      personalLoanLiabilities: [{ ...manualLoan("pl", 1, 0), family: "personal_loans" }],
      realEstateLoanLiabilities: [manualLoan("rl", 1, 0)],
    });
    const snapshot = computeValuationSnapshot(document, "2025-01-01");
    expect(snapshot.assets.map((entry) => entry.id)).toEqual(["r1", "r2", "p1", "c1", "o1"]);
    expect(snapshot.liabilities.map((entry) => entry.id)).toEqual(["rl", "pl"]);
    expect(Object.keys(snapshot)).toEqual(["date", "totalValue", "passiveIncomeAnnualNet", "assets", "liabilities", "owners"]);
    expect(scpiNetValue(document)).toBe(0);
  });
});
