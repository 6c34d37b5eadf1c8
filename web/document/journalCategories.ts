// The sixteen categories of the property journal: their container files,
// which properties each one journals, and which valuation results it records.

import { familyCollections } from "./constants";
import type { AssetCollectionKey, AssetFamily, CollectionKey, Family, JournalFile, LiabilityCollectionKey } from "./types";

export type JournalCategory =
  | AssetCollectionKey
  | LiabilityCollectionKey
  | "supports"
  | "depositaries"
  | "owners"
  | "exchangeRates"
  | "preciousMetalPrices"
  | "portfolio";

/** The files of a journal, one per category. */
export type JournalFiles = Readonly<Record<JournalCategory, JournalFile>>;

/** Every enumeration of the categories uses this order. */
export const journalCategories: readonly JournalCategory[] = Object.freeze([
  "realEstateAssets",
  "securitiesAssets",
  "cryptoAssets",
  "preciousMetalAssets",
  "scpiAssets",
  "savingsAccountAssets",
  "cashInvestmentAssets",
  "otherAssets",
  "realEstateLoanLiabilities",
  "personalLoanLiabilities",
  "supports",
  "depositaries",
  "owners",
  "exchangeRates",
  "preciousMetalPrices",
  "portfolio",
]);

const journalCategorySet: ReadonlySet<string> = new Set(journalCategories);

export function isJournalCategory(value: unknown): value is JournalCategory {
  return typeof value === "string" && journalCategorySet.has(value);
}

/** Container paths of the category files, in the order the container writes them. */
export const journalFilePaths: readonly (readonly [JournalCategory, string])[] = Object.freeze(
  (
    [
      ["realEstateAssets", "history/assets/real-estate.json"],
      ["securitiesAssets", "history/assets/securities.json"],
      ["scpiAssets", "history/assets/scpi.json"],
      ["cryptoAssets", "history/assets/crypto.json"],
      ["preciousMetalAssets", "history/assets/precious-metals.json"],
      ["savingsAccountAssets", "history/assets/savings.json"],
      ["cashInvestmentAssets", "history/assets/cash-investments.json"],
      ["otherAssets", "history/assets/other-assets.json"],
      ["realEstateLoanLiabilities", "history/liabilities/real-estate-loans.json"],
      ["personalLoanLiabilities", "history/liabilities/personal-loans.json"],
      ["portfolio", "history/portfolio.json"],
      ["supports", "history/supports.json"],
      ["depositaries", "history/depositaries.json"],
      ["owners", "history/owners.json"],
      ["exchangeRates", "history/exchange-rates.json"],
      ["preciousMetalPrices", "history/precious-metal-prices.json"],
    ] as const
  ).map((entry) => Object.freeze(entry)),
);

/** The asset categories in the order history points list them. */
export const historyAssetCategories: readonly AssetCollectionKey[] = Object.freeze([
  "realEstateAssets",
  "securitiesAssets",
  "scpiAssets",
  "cryptoAssets",
  "preciousMetalAssets",
  "savingsAccountAssets",
  "cashInvestmentAssets",
  "otherAssets",
]);

export const loanCategories: readonly LiabilityCollectionKey[] = Object.freeze([
  "realEstateLoanLiabilities",
  "personalLoanLiabilities",
]);

const familyByCategory: ReadonlyMap<string, Family> = new Map(
  (Object.keys(familyCollections) as Family[]).map((family) => [familyCollections[family], family] as const),
);

/** The family of an asset or loan category; none for the other categories. */
export function categoryFamily(category: JournalCategory): Family | undefined {
  return familyByCategory.get(category);
}

/** The eight asset and two loan categories, in table order. */
export const valuedCategories: readonly CollectionKey[] = Object.freeze(
  journalCategories.filter((category): category is CollectionKey => categoryFamily(category) !== undefined),
);

export function isLoanCategory(category: JournalCategory): category is LiabilityCollectionKey {
  return category === "realEstateLoanLiabilities" || category === "personalLoanLiabilities";
}

export function isAssetCategory(category: JournalCategory): category is AssetCollectionKey {
  const family = categoryFamily(category);
  return family !== undefined && !isLoanCategory(category);
}

export function assetFamilyOfCategory(category: AssetCollectionKey): AssetFamily {
  return familyByCategory.get(category) as AssetFamily;
}

// ---------------------------------------------------------------------------
// Result fields

const assetResultFields = Object.freeze(["netValue", "annualNetPassiveIncome"]);
const loanResultFields = Object.freeze(["unallocatedDebt", "remainingPrincipal"]);
const noResultFields: readonly string[] = Object.freeze([]);

export const journalResultFields: Readonly<Record<JournalCategory, readonly string[]>> = Object.freeze({
  realEstateAssets: assetResultFields,
  securitiesAssets: assetResultFields,
  cryptoAssets: assetResultFields,
  preciousMetalAssets: assetResultFields,
  scpiAssets: assetResultFields,
  savingsAccountAssets: assetResultFields,
  cashInvestmentAssets: assetResultFields,
  otherAssets: assetResultFields,
  realEstateLoanLiabilities: loanResultFields,
  personalLoanLiabilities: loanResultFields,
  supports: noResultFields,
  depositaries: noResultFields,
  owners: assetResultFields,
  exchangeRates: noResultFields,
  preciousMetalPrices: noResultFields,
  portfolio: assetResultFields,
});

export function hasResultFields(category: JournalCategory): boolean {
  return journalResultFields[category].length > 0;
}

// ---------------------------------------------------------------------------
// Tracked and untracked properties

export interface JournalFieldTable {
  readonly tracked: readonly string[];
  readonly untracked: readonly string[];
}

function table(tracked: readonly string[], untracked: readonly string[]): JournalFieldTable {
  return Object.freeze({ tracked: Object.freeze([...tracked]), untracked: Object.freeze([...untracked]) });
}

const assetUntracked = ["id", "createdAt", "updatedAt", "notes", "updatePreferences"];

const accountTracked = [
  "supportId",
  "name",
  "currency",
  "openingDate",
  "depositAmount",
  "withdrawalAmount",
  "performanceTrackingMode",
  "balance",
  "interestRate",
  "incomeFrequency",
];

const loanTable = table(
  [
    "subscriptionDate",
    "supportId",
    "associatedAssets",
    "name",
    "loanKind",
    "rateKind",
    "trackingMode",
    "currency",
    "initialPrincipal",
    "startDate",
    "endDate",
    "durationMonths",
    "annualRate",
    "paymentFrequency",
    "insuranceAmount",
    "valuationDate",
    "manualRemainingPrincipal",
    "manualPaymentAmount",
    "manualCurrentRate",
    "manualExpectedEndDate",
  ],
  [
    ...assetUntracked,
    "family",
    "description",
    "paymentAmount",
    "remainingPrincipal",
    "remainingPrincipalInPrimaryCurrency",
    "repaidPrincipal",
    "paidInterest",
    "remainingInterest",
    "cumulativeInterest",
    "totalCreditCost",
    "estimatedEndDate",
    "history",
  ],
);

/** Every property a record of each category may hold, declared tracked or untracked. */
export const trackedJournalFields: Readonly<Record<JournalCategory, JournalFieldTable>> = Object.freeze({
  realEstateAssets: table(
    [
      "supportId",
      "name",
      "currency",
      "propertyType",
      "category",
      "countryCode",
      "purchaseDate",
      "purchasePrice",
      "currentValue",
      "netRentalIncomeReceived",
      "rentalIncome",
      "incomeFrequency",
      "incomeExpenses",
    ],
    [...assetUntracked, "address", "livingArea", "imageDataUrl"],
  ),
  securitiesAssets: table(
    [
      "supportId",
      "name",
      "currency",
      "purchaseDate",
      "symbol",
      "quantity",
      "purchasePrice",
      "currentValue",
      "netDividendsReceived",
      "yieldRate",
      "incomeFrequency",
      "riskIndicator",
    ],
    [...assetUntracked, "importTicker"],
  ),
  cryptoAssets: table(
    [
      "supportId",
      "name",
      "currency",
      "purchaseDate",
      "code",
      "quantity",
      "purchasePrice",
      "currentValue",
      "yieldRate",
      "incomeFrequency",
      "symbol",
    ],
    [...assetUntracked, "imageDataUrl"],
  ),
  preciousMetalAssets: table(
    [
      "supportId",
      "name",
      "currency",
      "purchaseDate",
      "metal",
      "weight",
      "weightUnit",
      "purity",
      "quantity",
      "purchasePricePerUnit",
    ],
    [...assetUntracked, "format", "description", "imageDataUrl"],
  ),
  scpiAssets: table(
    [
      "supportId",
      "name",
      "currency",
      "code",
      "ownershipType",
      "purchaseDate",
      "shareCount",
      "purchasePricePerShare",
      "resaleValuePerShare",
      "distributionRate",
      "incomeFrequency",
      "incomeExpenses",
      "netDividendsReceived",
    ],
    [...assetUntracked, "imageDataUrl"],
  ),
  savingsAccountAssets: table([...accountTracked, "accountType"], assetUntracked),
  cashInvestmentAssets: table([...accountTracked, "investmentType"], assetUntracked),
  otherAssets: table(
    [
      "supportId",
      "name",
      "currency",
      "assetType",
      "purchaseDate",
      "quantity",
      "purchasePrice",
      "currentValue",
      "incomeMode",
      "rentalIncome",
      "yieldRate",
      "incomeFrequency",
    ],
    [...assetUntracked, "description", "imageDataUrl"],
  ),
  realEstateLoanLiabilities: loanTable,
  personalLoanLiabilities: loanTable,
  supports: table(
    [
      "openingDate",
      "depositaryId",
      "name",
      "nature",
      "currency",
      "depositAmount",
      "withdrawalAmount",
      "performanceTrackingMode",
      "ownerships",
      "ownershipMode",
    ],
    [...assetUntracked, "description", "reference"],
  ),
  depositaries: table(
    ["relationshipStartDate", "name", "countryCode"],
    ["id", "createdAt", "updatedAt", "notes", "description", "address", "imageDataUrl"],
  ),
  owners: table(["name", "type", "countryCode"], ["id", "createdAt", "updatedAt", "notes", "description", "imageDataUrl", "address"]),
  exchangeRates: table(["rate"], ["from", "to", "updatedAt"]),
  preciousMetalPrices: table(["pricePerGram"], ["metal", "currency", "updatedAt"]),
  portfolio: table(["primaryCurrency", "primaryOwnerId"], []),
});

export type JournalCollectionName = "incomeExpenses" | "ownerships" | "associatedAssets";

export interface JournalCollectionTable extends JournalFieldTable {
  /** The entry fields that form its identity, joined by "/" when there are two. */
  readonly identity: readonly string[];
  /** Untracked fields that every journalled entry keeps anyway. */
  readonly kept: readonly string[];
}

/** Nested lists, journalled sorted by their identity. */
export const journalCollectionFields: Readonly<Record<JournalCollectionName, JournalCollectionTable>> = Object.freeze({
  incomeExpenses: Object.freeze({
    ...table(["category", "type", "currency", "amount", "frequency"], ["nextOccurrence", "id"]),
    identity: Object.freeze(["id"]),
    kept: Object.freeze(["id"]),
  }),
  ownerships: Object.freeze({
    ...table(["ownerId", "percentage"], []),
    identity: Object.freeze(["ownerId"]),
    kept: Object.freeze([]),
  }),
  associatedAssets: Object.freeze({
    ...table(["id", "family"], []),
    identity: Object.freeze(["family", "id"]),
    kept: Object.freeze([]),
  }),
});

export function isJournalCollectionName(name: string): name is JournalCollectionName {
  return name === "incomeExpenses" || name === "ownerships" || name === "associatedAssets";
}

interface FieldLookup {
  readonly tracked: ReadonlySet<string>;
  readonly declared: ReadonlySet<string>;
}

const fieldLookups: ReadonlyMap<JournalCategory, FieldLookup> = new Map(
  journalCategories.map((category) => {
    const entry = trackedJournalFields[category];
    return [category, { tracked: new Set(entry.tracked), declared: new Set([...entry.tracked, ...entry.untracked]) }] as const;
  }),
);

export function isTrackedField(category: JournalCategory, name: string): boolean {
  return (fieldLookups.get(category) as FieldLookup).tracked.has(name);
}

export function isDeclaredField(category: JournalCategory, name: string): boolean {
  return (fieldLookups.get(category) as FieldLookup).declared.has(name);
}

export function isResultField(category: JournalCategory, name: string): boolean {
  return journalResultFields[category].includes(name);
}

/** A new set of the sixteen category files, each empty. */
export function createEmptyJournalFiles(): JournalFiles {
  const files = {} as Record<JournalCategory, JournalFile>;
  for (const category of journalCategories) {
    files[category] = Object.freeze({ schemaVersion: 1, elements: Object.freeze(Object.create(null)) }) as JournalFile;
  }
  return Object.freeze(files);
}
