// Factories of the document and of its records, the equal ownership split and
// the portfolio content flags.

import {
  defaultCountryForLocale,
  defaultCurrencyForLocale,
  defaultPortfolioName,
} from "../i18n/locales";
import { documentVersion } from "./constants";
import { emptyTextMap, newId, nowIso } from "./internal";
import { normalizeCurrencyCode } from "./money";
import type {
  AnyAsset,
  AssetFamily,
  CashInvestmentAsset,
  CryptoAsset,
  Depositary,
  ExchangeRate,
  LiabilityFamily,
  Loan,
  OtherAsset,
  Owner,
  OwnershipShare,
  PreciousMetalAsset,
  PreciousMetalPrice,
  RealEstateAsset,
  SavingsAccountAsset,
  ScpiAsset,
  SecuritiesAsset,
  Support,
  VoreviDocument,
} from "./types";

/** A new empty document for one of the fourteen locales (English defaults for any other code). */
export function createVoreviDocument(locale: string): VoreviDocument {
  const now = nowIso();
  return {
    version: documentVersion,
    primaryCurrency: defaultCurrencyForLocale(locale) ?? defaultCurrencyForLocale("en"),
    allocationView: "assets",
    evolutionView: "assets",
    evolutionPeriod: "all",
    voreviView: { groupBy: "family", sortOrder: "alpha_asc" },
    passiveIncomeView: { evolutionView: "all", evolutionPeriod: "all", distributionView: "assets" },
    investmentGoalDisplayMode: "card",
    name: defaultPortfolioName(locale) ?? defaultPortfolioName("en"),
    voreviAnalysisCountryCode: defaultCountryForLocale(locale) ?? defaultCountryForLocale("en"),
    voreviGoal: 0,
    passiveIncomeMonthlyGoal: 0,
    highestVoreviValue: 0,
    highestVoreviValueDate: "",
    highestPassiveIncomeMonthlyNet: 0,
    highestPassiveIncomeMonthlyNetDate: "",
    autoSave: false,
    obfuscateValues: false,
    showGettingStarted: true,
    localAiPermissions: { allowRead: true, allowWrite: false },
    mcpPermissions: { allowRead: false, allowWrite: false },
    createdAt: now,
    updatedAt: now,
    realEstateAssets: [],
    scpiAssets: [],
    securitiesAssets: [],
    cryptoAssets: [],
    preciousMetalAssets: [],
    savingsAccountAssets: [],
    cashInvestmentAssets: [],
    otherAssets: [],
    realEstateLoanLiabilities: [],
    personalLoanLiabilities: [],
    exchangeRates: emptyTextMap<ExchangeRate>(),
    preciousMetalPrices: emptyTextMap<PreciousMetalPrice>(),
    depositaries: [],
    supports: [],
    owners: [],
    primaryOwnerId: "",
    budgets: [],
    updateSchedules: [],
    investmentGoals: [],
    history: [],
  };
}

/** The identity and time stamps a new record starts with. */
export interface RecordIdentity {
  readonly id: string;
  readonly createdAt: string;
  readonly updatedAt: string;
}

/** A new random id, created and updated now. */
export function newRecordIdentity(): RecordIdentity {
  const now = nowIso();
  return { id: newId(), createdAt: now, updatedAt: now };
}

export function createOwner(name = "", identity: RecordIdentity = newRecordIdentity()): Owner {
  return {
    id: identity.id,
    name,
    description: "",
    type: "individual",
    imageDataUrl: "",
    address: "",
    countryCode: "",
    notes: "",
    createdAt: identity.createdAt,
    updatedAt: identity.updatedAt,
  };
}

export function createDepositary(identity: RecordIdentity = newRecordIdentity()): Depositary {
  return {
    relationshipStartDate: "",
    id: identity.id,
    name: "",
    description: "",
    address: "",
    countryCode: "",
    imageDataUrl: "",
    notes: "",
    createdAt: identity.createdAt,
    updatedAt: identity.updatedAt,
  };
}

export function createSupport(currency = "USD", identity: RecordIdentity = newRecordIdentity()): Support {
  return {
    openingDate: "",
    id: identity.id,
    depositaryId: "",
    name: "",
    description: "",
    nature: "uncategorized",
    reference: "",
    currency: normalizeCurrencyCode(currency),
    depositAmount: 0,
    withdrawalAmount: 0,
    performanceTrackingMode: "manual",
    notes: "",
    ownerships: [],
    ownershipMode: "equal",
    createdAt: identity.createdAt,
    updatedAt: identity.updatedAt,
  };
}

/**
 * Equal split between the distinct non-empty ids (first-seen order), in basis
 * points: each gets floor(10000 / n) and the last owner takes the remainder,
 * so the total is always exactly 100.00.
 */
export function equalOwnershipShares(ownerIds: readonly string[]): OwnershipShare[] {
  const ids = [...new Set(ownerIds.filter((id) => typeof id === "string" && id !== ""))];
  if (ids.length === 0) return [];
  const each = Math.floor(10000 / ids.length);
  const remainder = 10000 - each * ids.length;
  return ids.map((ownerId, index) => ({
    ownerId,
    percentage: (index === ids.length - 1 ? each + remainder : each) / 100,
  }));
}

export interface PortfolioContentFlags {
  readonly hasAnyAsset: boolean;
  readonly hasAnyLiability: boolean;
  readonly hasPortfolioContent: boolean;
}

/** Whether the document holds assets, loans, or any organisation record other than owners. */
export function portfolioContentFlags(
  document: Pick<
    VoreviDocument,
    | "realEstateAssets"
    | "scpiAssets"
    | "securitiesAssets"
    | "cryptoAssets"
    | "preciousMetalAssets"
    | "savingsAccountAssets"
    | "cashInvestmentAssets"
    | "otherAssets"
    | "realEstateLoanLiabilities"
    | "personalLoanLiabilities"
    | "depositaries"
    | "supports"
  >,
): PortfolioContentFlags {
  const hasAnyAsset = [
    document.realEstateAssets,
    document.scpiAssets,
    document.securitiesAssets,
    document.cryptoAssets,
    document.preciousMetalAssets,
    document.savingsAccountAssets,
    document.cashInvestmentAssets,
    document.otherAssets,
  ].some((collection) => (collection?.length ?? 0) > 0);
  const hasAnyLiability =
    (document.realEstateLoanLiabilities?.length ?? 0) > 0 || (document.personalLoanLiabilities?.length ?? 0) > 0;
  const hasPortfolioContent =
    hasAnyAsset || hasAnyLiability || (document.depositaries?.length ?? 0) > 0 || (document.supports?.length ?? 0) > 0;
  return { hasAnyAsset, hasAnyLiability, hasPortfolioContent };
}

// ---------------------------------------------------------------------------
// Asset and loan factories. Asset factories always use "USD"; the workspace
// gives a new asset the currency of its support.


export function createRealEstateAsset(identity: RecordIdentity = newRecordIdentity()): RealEstateAsset {
  return {
    id: identity.id,
    supportId: "",
    name: "",
    propertyType: "apartment",
    category: "primary_residence",
    address: "",
    countryCode: "",
    purchaseDate: "",
    currency: "USD",
    purchasePrice: 0,
    currentValue: 0,
    netRentalIncomeReceived: 0,
    livingArea: 0,
    rentalIncome: 0,
    incomeFrequency: "monthly",
    incomeExpenses: [],
    imageDataUrl: "",
    notes: "",
    createdAt: identity.createdAt,
    updatedAt: identity.updatedAt,
  };
}

export function createScpiAsset(identity: RecordIdentity = newRecordIdentity()): ScpiAsset {
  return {
    id: identity.id,
    supportId: "",
    code: "",
    name: "",
    ownershipType: "full_ownership",
    purchaseDate: "",
    currency: "USD",
    shareCount: 0,
    purchasePricePerShare: 0,
    resaleValuePerShare: 0,
    distributionRate: 0,
    incomeFrequency: "quarterly",
    incomeExpenses: [],
    netDividendsReceived: 0,
    imageDataUrl: "",
    notes: "",
    createdAt: identity.createdAt,
    updatedAt: identity.updatedAt,
  };
}

export function createSecuritiesAsset(identity: RecordIdentity = newRecordIdentity()): SecuritiesAsset {
  return {
    purchaseDate: "",
    id: identity.id,
    supportId: "",
    symbol: "",
    importTicker: "",
    name: "",
    currency: "USD",
    quantity: 0,
    purchasePrice: 0,
    currentValue: 0,
    netDividendsReceived: 0,
    yieldRate: 0,
    incomeFrequency: "quarterly",
    riskIndicator: 0,
    notes: "",
    createdAt: identity.createdAt,
    updatedAt: identity.updatedAt,
  };
}

export function createCryptoAsset(identity: RecordIdentity = newRecordIdentity()): CryptoAsset {
  return {
    purchaseDate: "",
    id: identity.id,
    supportId: "",
    code: "",
    name: "",
    quantity: 0,
    currency: "USD",
    purchasePrice: 0,
    currentValue: 0,
    yieldRate: 0,
    incomeFrequency: "monthly",
    symbol: "",
    imageDataUrl: "",
    notes: "",
    createdAt: identity.createdAt,
    updatedAt: identity.updatedAt,
  };
}

export function createPreciousMetalAsset(identity: RecordIdentity = newRecordIdentity()): PreciousMetalAsset {
  return {
    purchaseDate: "",
    id: identity.id,
    supportId: "",
    name: "",
    metal: "gold",
    format: "ingot",
    description: "",
    weight: 0,
    weightUnit: "g",
    purity: 999.9,
    quantity: 0,
    currency: "USD",
    purchasePricePerUnit: 0,
    imageDataUrl: "",
    notes: "",
    createdAt: identity.createdAt,
    updatedAt: identity.updatedAt,
  };
}

export function createSavingsAccountAsset(identity: RecordIdentity = newRecordIdentity()): SavingsAccountAsset {
  return {
    openingDate: "",
    id: identity.id,
    supportId: "",
    name: "",
    accountType: "current_account",
    currency: "USD",
    depositAmount: 0,
    withdrawalAmount: 0,
    performanceTrackingMode: "disabled",
    balance: 0,
    interestRate: 0,
    incomeFrequency: "monthly",
    notes: "",
    createdAt: identity.createdAt,
    updatedAt: identity.updatedAt,
  };
}

export function createCashInvestmentAsset(identity: RecordIdentity = newRecordIdentity()): CashInvestmentAsset {
  return {
    openingDate: "",
    id: identity.id,
    supportId: "",
    name: "",
    investmentType: "crowdlending",
    currency: "USD",
    depositAmount: 0,
    withdrawalAmount: 0,
    performanceTrackingMode: "disabled",
    balance: 0,
    interestRate: 0,
    incomeFrequency: "monthly",
    notes: "",
    createdAt: identity.createdAt,
    updatedAt: identity.updatedAt,
  };
}

export function createOtherAsset(identity: RecordIdentity = newRecordIdentity()): OtherAsset {
  return {
    id: identity.id,
    supportId: "",
    name: "",
    assetType: "other",
    description: "",
    purchaseDate: "",
    quantity: 0,
    currency: "USD",
    purchasePrice: 0,
    currentValue: 0,
    incomeMode: "yield",
    rentalIncome: 0,
    yieldRate: 0,
    incomeFrequency: "monthly",
    imageDataUrl: "",
    notes: "",
    createdAt: identity.createdAt,
    updatedAt: identity.updatedAt,
  };
}

function createLoan(family: LiabilityFamily, currency: string, durationMonths: number): Loan {
  const now = nowIso();
  // A new loan starts, and is valued, on the calendar date of the creation instant in UTC.
  const today = now.slice(0, 10);
  return {
    subscriptionDate: "",
    id: newId(),
    family,
    supportId: "",
    associatedAssets: [],
    name: "",
    description: "",
    loanKind: "amortizing",
    rateKind: "fixed",
    trackingMode: "automatic",
    currency: normalizeCurrencyCode(currency),
    initialPrincipal: 0,
    startDate: today,
    endDate: "",
    durationMonths,
    annualRate: 0,
    paymentFrequency: "monthly",
    insuranceAmount: 0,
    valuationDate: today,
    manualRemainingPrincipal: 0,
    manualPaymentAmount: 0,
    manualCurrentRate: 0,
    manualExpectedEndDate: "",
    paymentAmount: 0,
    remainingPrincipal: 0,
    remainingPrincipalInPrimaryCurrency: 0,
    repaidPrincipal: 0,
    paidInterest: 0,
    remainingInterest: 0,
    cumulativeInterest: 0,
    totalCreditCost: 0,
    estimatedEndDate: "",
    history: [],
    notes: "",
    createdAt: now,
    updatedAt: now,
  };
}

export function createRealEstateLoan(currency = "USD"): Loan {
  return createLoan("real_estate_loans", currency, 240);
}

export function createPersonalLoan(currency = "USD"): Loan {
  return createLoan("personal_loans", currency, 60);
}

/** A new, empty asset of each family. */
export const assetFactories: Readonly<Record<AssetFamily, () => AnyAsset>> = Object.freeze({
  real_estate: createRealEstateAsset,
  scpi: createScpiAsset,
  securities: createSecuritiesAsset,
  crypto: createCryptoAsset,
  precious_metals: createPreciousMetalAsset,
  savings: createSavingsAccountAsset,
  cash_investments: createCashInvestmentAsset,
  other_assets: createOtherAsset,
});
