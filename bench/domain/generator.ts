// Deterministic generator of a large household wealth document for the domain
// benchmarks (valuation, journal, budget, analysis). The same seed and scale
// always give the same document, apart from ids' creation timestamps.
//
// At scale 1: 2,000 positions over the eight asset families, 200 supports at
// 20 depositaries, 50 loans (real-estate loans carried by properties and
// SCPI, personal loans mostly unallocated), 3 owners, rates for 5 currencies
// and metal prices. Scale n multiplies every count by n.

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
} from "../../web/document";
import type {
  AssetRef,
  ExchangeRate,
  Loan,
  Metal,
  PreciousMetalPrice,
  RealEstateAsset,
  ScpiAsset,
  Support,
  VoreviDocument,
} from "../../web/document";

export interface HouseholdOptions {
  /** Multiplies every count (positions, supports, loans); default 1. */
  readonly scale?: number;
  /** Seed of the pseudo-random values; default 1. */
  readonly seed?: number;
}

/** Positions per family at scale 1 (2,000 in all). */
export const householdPositionCounts = Object.freeze({
  realEstateAssets: 100,
  scpiAssets: 150,
  securitiesAssets: 700,
  cryptoAssets: 250,
  preciousMetalAssets: 150,
  savingsAccountAssets: 300,
  cashInvestmentAssets: 150,
  otherAssets: 200,
});

const currencies = ["EUR", "EUR", "EUR", "USD", "GBP", "CHF", "JPY"] as const;
const metals: readonly Metal[] = ["gold", "silver", "platinum", "palladium"];

/** Small, fast, seedable PRNG (mulberry32). */
function random(seed: number): () => number {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function rate(from: string, to: string, value: number): ExchangeRate {
  return { from, to, rate: value, updatedAt: "2025-01-01T00:00:00.000Z" };
}

function metalPrice(metal: Metal, currency: string, pricePerGram: number): PreciousMetalPrice {
  return { metal, currency, pricePerGram, updatedAt: "2025-01-01T00:00:00.000Z" };
}

/** A large, valid household document in EUR. */
export function generateHouseholdDocument(options: HouseholdOptions = {}): VoreviDocument {
  const scale = Math.max(1, Math.trunc(options.scale ?? 1));
  const next = random(options.seed ?? 1);
  const pick = <T>(values: readonly T[]): T => values[Math.floor(next() * values.length)];
  const amount = (min: number, max: number): number => Math.round((min + next() * (max - min)) * 100) / 100;
  const count = (base: number): number => base * scale;

  const owners = ["Alex", "Sam", "Household company"].map((name, index) => ({ ...createOwner(name), id: `owner-${index}` }));
  const depositaries = Array.from({ length: count(20) }, (_, index) => ({
    ...createDepositary(),
    id: `dep-${index}`,
    name: `Institution ${index}`,
    countryCode: pick(["FR", "DE", "US", "GB", "CH"]),
  }));
  const supports: Support[] = Array.from({ length: count(200) }, (_, index) => {
    const shared = index % 4 === 0;
    return {
      ...createSupport(pick(currencies)),
      id: `sup-${index}`,
      name: `Account ${index}`,
      depositaryId: depositaries[index % depositaries.length].id,
      nature: pick(["bank_account", "investment_account", "insurance_contract", "crypto_wallet", "physical_custody"] as const),
      performanceTrackingMode: pick(["manual", "automatic", "disabled"] as const),
      ownerships: shared ? equalOwnershipShares(owners.slice(0, 2 + (index % 2)).map((owner) => owner.id)) : [],
    };
  });
  const supportId = (): string => (next() < 0.05 ? "" : supports[Math.floor(next() * supports.length)].id);

  const realEstateAssets: RealEstateAsset[] = Array.from({ length: count(householdPositionCounts.realEstateAssets) }, (_, index) => ({
    ...createRealEstateAsset(),
    id: `re-${index}`,
    name: `Property ${index}`,
    supportId: supportId(),
    currency: pick(currencies),
    category: index % 10 === 0 ? "primary_residence" : pick(["rental", "rental", "secondary_residence", "other"] as const),
    currentValue: amount(80_000, 900_000),
    purchasePrice: amount(50_000, 700_000),
    rentalIncome: amount(400, 3_000),
    incomeFrequency: "monthly",
    incomeExpenses: [
      { id: `re-${index}-tax`, category: "taxes", type: "Property tax", currency: "EUR", amount: amount(300, 2_000), frequency: "annual" },
      { id: `re-${index}-fees`, category: "fees", type: "Management", currency: pick(currencies), amount: amount(20, 200), frequency: "monthly" },
    ],
  }));
  const scpiAssets: ScpiAsset[] = Array.from({ length: count(householdPositionCounts.scpiAssets) }, (_, index) => ({
    ...createScpiAsset(),
    id: `scpi-${index}`,
    name: `Fund ${index}`,
    supportId: supportId(),
    currency: "EUR",
    shareCount: Math.floor(amount(1, 400)),
    resaleValuePerShare: amount(150, 1_100),
    purchasePricePerShare: amount(150, 1_100),
    distributionRate: amount(3, 6.5),
    incomeExpenses: index % 5 === 0 ? [{ id: `scpi-${index}-fee`, category: "fees", type: "Fees", currency: "EUR", amount: amount(10, 90), frequency: "quarterly" }] : [],
  }));
  const securitiesAssets = Array.from({ length: count(householdPositionCounts.securitiesAssets) }, (_, index) => ({
    ...createSecuritiesAsset(),
    id: `sec-${index}`,
    name: `Security ${index}`,
    symbol: `SYM${index}`,
    supportId: supportId(),
    currency: pick(currencies),
    quantity: Math.floor(amount(1, 500)),
    currentValue: amount(5, 900),
    purchasePrice: amount(5, 900),
    yieldRate: amount(0, 5),
    riskIndicator: 1 + (index % 7),
  }));
  const cryptoAssets = Array.from({ length: count(householdPositionCounts.cryptoAssets) }, (_, index) => ({
    ...createCryptoAsset(),
    id: `cry-${index}`,
    name: `Coin ${index}`,
    supportId: supportId(),
    currency: pick(["USD", "EUR"]),
    quantity: amount(0.01, 40),
    currentValue: amount(0.1, 60_000),
    purchasePrice: amount(0.1, 60_000),
    yieldRate: index % 3 === 0 ? amount(1, 8) : 0,
  }));
  const preciousMetalAssets = Array.from({ length: count(householdPositionCounts.preciousMetalAssets) }, (_, index) => ({
    ...createPreciousMetalAsset(),
    id: `met-${index}`,
    name: `Bar ${index}`,
    supportId: supportId(),
    metal: pick(metals),
    weight: pick([1, 10, 100, 1]),
    weightUnit: pick(["g", "oz", "kg"] as const),
    quantity: 1 + (index % 5),
    purchasePricePerUnit: amount(50, 60_000),
    currency: "EUR",
  }));
  const savingsAccountAssets = Array.from({ length: count(householdPositionCounts.savingsAccountAssets) }, (_, index) => ({
    ...createSavingsAccountAsset(),
    id: `sav-${index}`,
    name: `Savings ${index}`,
    supportId: supportId(),
    currency: pick(currencies),
    accountType: pick(["current_account", "joint_account", "savings_book", "term_account"] as const),
    balance: amount(0, 80_000),
    interestRate: amount(0, 4),
    performanceTrackingMode: pick(["manual", "disabled"] as const),
    depositAmount: amount(0, 50_000),
    withdrawalAmount: amount(0, 5_000),
  }));
  const cashInvestmentAssets = Array.from({ length: count(householdPositionCounts.cashInvestmentAssets) }, (_, index) => ({
    ...createCashInvestmentAsset(),
    id: `cash-${index}`,
    name: `Cash ${index}`,
    supportId: supportId(),
    currency: pick(currencies),
    balance: amount(0, 40_000),
    interestRate: amount(0, 9),
  }));
  const otherAssets = Array.from({ length: count(householdPositionCounts.otherAssets) }, (_, index) => ({
    ...createOtherAsset(),
    id: `oth-${index}`,
    name: `Item ${index}`,
    supportId: supportId(),
    currency: pick(currencies),
    assetType: pick(["watch", "artwork", "wine", "classic_car", "private_equity"] as const),
    quantity: 1 + (index % 3),
    currentValue: amount(100, 90_000),
    purchasePrice: amount(100, 90_000),
    incomeMode: index % 4 === 0 ? ("rent" as const) : ("yield" as const),
    rentalIncome: amount(0, 500),
    yieldRate: amount(0, 3),
  }));

  // Loans: three in five real-estate loans carry one property, one in five
  // carries two SCPI funds, the rest stand alone; personal loans mostly stand alone.
  const realEstateLoanCount = count(35);
  const realEstateLoanLiabilities: Loan[] = Array.from({ length: realEstateLoanCount }, (_, index) => {
    let associatedAssets: AssetRef[] = [];
    if (index % 5 < 3) associatedAssets = [{ family: "real_estate", id: realEstateAssets[index % realEstateAssets.length].id }];
    else if (index % 5 === 3) {
      associatedAssets = [
        { family: "scpi", id: scpiAssets[(2 * index) % scpiAssets.length].id },
        { family: "scpi", id: scpiAssets[(2 * index + 1) % scpiAssets.length].id },
      ];
    }
    const manual = index % 7 === 6;
    return {
      ...createRealEstateLoan(pick(["EUR", "EUR", "CHF", "USD"])),
      id: `rel-${index}`,
      name: `Mortgage ${index}`,
      supportId: supportId(),
      associatedAssets,
      loanKind: index % 9 === 8 ? "bullet" : "amortizing",
      trackingMode: manual ? "manual" : "automatic",
      initialPrincipal: amount(50_000, 600_000),
      annualRate: amount(0.8, 4.5),
      durationMonths: pick([120, 180, 240, 300]),
      startDate: `20${10 + (index % 15)}-0${1 + (index % 9)}-15`,
      endDate: index % 9 === 8 ? "2032-06-15" : "",
      paymentFrequency: index % 11 === 10 ? "quarterly" : "monthly",
      insuranceAmount: amount(0, 60),
      valuationDate: "2025-01-01",
      manualRemainingPrincipal: amount(10_000, 200_000),
      manualPaymentAmount: amount(300, 2_000),
    };
  });
  const personalLoanLiabilities: Loan[] = Array.from({ length: count(15) }, (_, index) => ({
    ...createPersonalLoan("EUR"),
    id: `pl-${index}`,
    name: `Loan ${index}`,
    supportId: supportId(),
    associatedAssets: index % 4 === 0 ? [{ family: "other_assets", id: otherAssets[index % otherAssets.length].id }] : [],
    initialPrincipal: amount(2_000, 40_000),
    annualRate: amount(1, 9),
    durationMonths: pick([24, 36, 48, 60, 84]),
    startDate: `202${index % 5}-0${1 + (index % 9)}-01`,
    insuranceAmount: amount(0, 15),
  }));

  const exchangeRates: Record<string, ExchangeRate> = Object.create(null);
  exchangeRates.EUR_USD = rate("EUR", "USD", 1.09);
  exchangeRates.EUR_GBP = rate("EUR", "GBP", 0.86);
  exchangeRates.CHF_EUR = rate("CHF", "EUR", 1.05);
  exchangeRates.EUR_JPY = rate("EUR", "JPY", 161.2);
  const preciousMetalPrices: Record<string, PreciousMetalPrice> = Object.create(null);
  preciousMetalPrices.GOLD_EUR = metalPrice("gold", "EUR", 78.4);
  preciousMetalPrices.SILVER_EUR = metalPrice("silver", "EUR", 0.92);
  preciousMetalPrices.PLATINUM_USD = metalPrice("platinum", "USD", 31.5);
  preciousMetalPrices.PALLADIUM_EUR = metalPrice("palladium", "EUR", 29.8);

  return {
    ...createVoreviDocument("fr"),
    name: `Benchmark household x${scale}`,
    primaryCurrency: "EUR",
    owners,
    primaryOwnerId: owners[0].id,
    depositaries,
    supports,
    realEstateAssets,
    scpiAssets,
    securitiesAssets,
    cryptoAssets,
    preciousMetalAssets,
    savingsAccountAssets,
    cashInvestmentAssets,
    otherAssets,
    realEstateLoanLiabilities,
    personalLoanLiabilities,
    exchangeRates,
    preciousMetalPrices,
  };
}

/** Every position's own amount and currency, in snapshot order: what a bare conversion loop sums. */
export function positionAmounts(document: VoreviDocument): { amount: number; currency: string }[] {
  return [
    ...document.realEstateAssets.map((asset) => ({ amount: asset.currentValue, currency: asset.currency })),
    ...document.scpiAssets.map((asset) => ({ amount: asset.shareCount * asset.resaleValuePerShare, currency: asset.currency })),
    ...document.securitiesAssets.map((asset) => ({ amount: asset.quantity * asset.currentValue, currency: asset.currency })),
    ...document.cryptoAssets.map((asset) => ({ amount: asset.quantity * asset.currentValue, currency: asset.currency })),
    ...document.preciousMetalAssets.map((asset) => ({ amount: asset.quantity * asset.weight, currency: asset.currency })),
    ...document.savingsAccountAssets.map((asset) => ({ amount: asset.balance, currency: asset.currency })),
    ...document.cashInvestmentAssets.map((asset) => ({ amount: asset.balance, currency: asset.currency })),
    ...document.otherAssets.map((asset) => ({ amount: asset.quantity * asset.currentValue, currency: asset.currency })),
  ];
}
