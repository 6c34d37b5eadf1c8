// Shared vocabularies of the document: families, value sets and caps.

import type {
  AllocationView,
  AssetCollectionKey,
  AssetFamily,
  BudgetFrequency,
  CashInvestmentType,
  CollectionKey,
  EvolutionPeriod,
  ExpenseCategory,
  Family,
  IncomeCategory,
  IncomeFrequency,
  LiabilityCollectionKey,
  LiabilityFamily,
  LoanKind,
  LoanPaymentFrequency,
  Metal,
  MetalFormat,
  OtherAssetType,
  PropertyType,
  RateKind,
  RealEstateCategory,
  SavingsAccountType,
  SupportNature,
  UpdateField,
  UpdateMethod,
  VoreviGroupBy,
  VoreviSortOrder,
} from "./types";

/** Current document version. */
export const documentVersion = 11 as const;

/** Cap of goal amounts: twelve nines (not 10^12). */
export const maximumAmount = 999999999999;

/** The eight asset families, in the order used by snapshots and listings. */
export const assetFamilies: readonly AssetFamily[] = Object.freeze([
  "real_estate",
  "scpi",
  "securities",
  "crypto",
  "precious_metals",
  "savings",
  "cash_investments",
  "other_assets",
]);

export const liabilityFamilies: readonly LiabilityFamily[] = Object.freeze(["real_estate_loans", "personal_loans"]);

export const allFamilies: readonly Family[] = Object.freeze([...assetFamilies, ...liabilityFamilies]);

/** The one map from a family to its collection in the document. */
export const familyCollections: Readonly<Record<AssetFamily, AssetCollectionKey> & Record<LiabilityFamily, LiabilityCollectionKey>> =
  Object.freeze({
    real_estate: "realEstateAssets",
    scpi: "scpiAssets",
    securities: "securitiesAssets",
    crypto: "cryptoAssets",
    precious_metals: "preciousMetalAssets",
    savings: "savingsAccountAssets",
    cash_investments: "cashInvestmentAssets",
    other_assets: "otherAssets",
    real_estate_loans: "realEstateLoanLiabilities",
    personal_loans: "personalLoanLiabilities",
  });

export const assetCollectionKeys: readonly AssetCollectionKey[] = Object.freeze(
  assetFamilies.map((family) => familyCollections[family]),
);
export const liabilityCollectionKeys: readonly LiabilityCollectionKey[] = Object.freeze([
  "realEstateLoanLiabilities",
  "personalLoanLiabilities",
]);
export const collectionKeys: readonly CollectionKey[] = Object.freeze([...assetCollectionKeys, ...liabilityCollectionKeys]);

const assetFamilySet: ReadonlySet<string> = new Set(assetFamilies);
const liabilityFamilySet: ReadonlySet<string> = new Set(liabilityFamilies);

export function isAssetFamily(value: unknown): value is AssetFamily {
  return typeof value === "string" && assetFamilySet.has(value);
}

export function isLiabilityFamily(value: unknown): value is LiabilityFamily {
  return typeof value === "string" && liabilityFamilySet.has(value);
}

export function isFamily(value: unknown): value is Family {
  return isAssetFamily(value) || isLiabilityFamily(value);
}

export const incomeFrequencies: readonly IncomeFrequency[] = Object.freeze([
  "daily",
  "weekly",
  "biweekly",
  "monthly",
  "quarterly",
  "semiannual",
  "annual",
]);

/** Frequencies of budget entries: once, then the income frequencies. */
export const budgetFrequencies: readonly BudgetFrequency[] = Object.freeze(["once", ...incomeFrequencies]);

export const loanPaymentFrequencies: readonly LoanPaymentFrequency[] = Object.freeze([
  "monthly",
  "quarterly",
  "semi_annual",
  "annual",
]);

export const expenseCategories: readonly ExpenseCategory[] = Object.freeze([
  "housing",
  "subscriptions",
  "food",
  "transport",
  "health",
  "children_education",
  "leisure",
  "taxes",
  "insurance",
  "fees",
  "investment",
  "other_expense",
]);

export const incomeCategories: readonly IncomeCategory[] = Object.freeze([
  "salary",
  "pension",
  "benefit",
  "passive_income",
  "other_income",
]);

/** Support natures in display order; `uncategorized` ("To categorize") is the twelfth value. */
export const supportNatures: readonly SupportNature[] = Object.freeze([
  "bank_account",
  "investment_account",
  "insurance_contract",
  "retirement_providence",
  "crypto_wallet",
  "participatory_investment",
  "alternative_investment",
  "direct_real_estate",
  "physical_custody",
  "credit_financing",
  "other",
  "uncategorized",
]);

/** Stored nature -> current nature; current natures map to themselves, older ones are migrated. */
export const supportNatureTable: ReadonlyMap<string, SupportNature> = new Map<string, SupportNature>([
  ...supportNatures.map((nature) => [nature, nature] as [string, SupportNature]),
  ["contract", "insurance_contract"],
  ["life_insurance", "insurance_contract"],
  ["securities_account", "investment_account"],
  ["brokerage_account", "investment_account"],
  ["wallet", "crypto_wallet"],
  ["crypto_account", "crypto_wallet"],
  ["crowdlending_contract", "participatory_investment"],
  ["safe", "physical_custody"],
  ["undefined", "uncategorized"],
]);

export const propertyTypes: readonly PropertyType[] = Object.freeze([
  "apartment",
  "house",
  "building",
  "parking",
  "land",
  "commercial",
  "other",
]);
export const realEstateCategories: readonly RealEstateCategory[] = Object.freeze([
  "primary_residence",
  "secondary_residence",
  "rental",
  "other",
]);
export const metals: readonly Metal[] = Object.freeze(["gold", "silver", "platinum", "palladium", "rhodium", "osmium"]);
export const metalFormats: readonly MetalFormat[] = Object.freeze(["bar", "small_bar", "coin", "ingot", "jewel", "other"]);
export const savingsAccountTypes: readonly SavingsAccountType[] = Object.freeze([
  "current_account",
  "joint_account",
  "cash_account",
  "savings_book",
  "term_account",
  "life_insurance",
  "retirement_plan",
  "liquidity",
]);
export const cashInvestmentTypes: readonly CashInvestmentType[] = Object.freeze([
  "crowdlending",
  "crowdfunding",
  "broker_cash",
  "money_market_funds",
  "short_term_bonds",
  "other",
]);
export const otherAssetTypes: readonly OtherAssetType[] = Object.freeze([
  "other",
  "jewelry",
  "pokemon_cards",
  "watch",
  "artwork",
  "gemstones",
  "private_equity",
  "wine",
  "collectible_banknote",
  "collectible_coin",
  "classic_car",
]);
export const loanKinds: readonly LoanKind[] = Object.freeze([
  "amortizing",
  "bullet",
  "bridge",
  "deferred_amortization",
  "stepped",
  "other",
]);
export const rateKinds: readonly RateKind[] = Object.freeze(["fixed", "variable", "mixed"]);

export const allocationViews: readonly AllocationView[] = Object.freeze([
  "assets",
  "asset_types",
  "cash_investments",
  "crypto",
  "other_assets",
  "precious_metals",
  "real_estate",
  "scpi",
  "securities",
  "savings",
  "supports",
  "institutions",
  "locations",
  "currencies",
  "owners",
]);
/** Evolution views besides the "owner:<id>" form. */
export const evolutionViews: readonly string[] = Object.freeze([
  "assets",
  "asset_types",
  "cash_investments",
  "crypto",
  "other_assets",
  "passive_income_monthly",
  "precious_metals",
  "real_estate",
  "scpi",
  "securities",
  "savings",
]);
export const evolutionPeriods: readonly EvolutionPeriod[] = Object.freeze([
  "1_day",
  "7_days",
  "1_month",
  "3_months",
  "6_months",
  "1_year",
  "3_years",
  "5_years",
  "all",
  "year_to_date",
]);
export const voreviGroupByValues: readonly VoreviGroupBy[] = Object.freeze(["family", "depositary"]);
export const voreviSortOrders: readonly VoreviSortOrder[] = Object.freeze([
  "alpha_asc",
  "alpha_desc",
  "value_desc",
  "value_asc",
  "performance_desc",
  "performance_asc",
]);
/** Passive-income evolution views besides the "owner:<id>" form (no precious metals). */
export const passiveIncomeEvolutionViews: readonly string[] = Object.freeze([
  "all",
  "asset_types",
  "cash_investments",
  "crypto",
  "other_assets",
  "real_estate",
  "scpi",
  "securities",
  "savings",
]);
/** Passive-income distribution views besides the "family:<view>" form. */
export const passiveIncomeDistributionViews: readonly string[] = Object.freeze([
  "assets",
  "asset_types",
  "depositaries",
  "supports",
  "owners",
]);

/** Schedule steps. */
export const recurrenceFrequencies: readonly IncomeFrequency[] = incomeFrequencies;
export const updateMethods: readonly UpdateMethod[] = Object.freeze(["manual", "file", "local_ai", "online"]);

/** The only fields a value update may set, by family. */
export const updateFieldsByFamily: Readonly<Record<Family, readonly UpdateField[]>> = Object.freeze({
  real_estate: Object.freeze(["currentValue"]) as readonly UpdateField[],
  scpi: Object.freeze(["shareCount", "purchasePricePerShare", "resaleValuePerShare"]) as readonly UpdateField[],
  securities: Object.freeze(["quantity", "purchasePrice", "currentValue"]) as readonly UpdateField[],
  crypto: Object.freeze(["quantity", "purchasePrice", "currentValue"]) as readonly UpdateField[],
  precious_metals: Object.freeze(["quantity"]) as readonly UpdateField[],
  savings: Object.freeze(["balance"]) as readonly UpdateField[],
  cash_investments: Object.freeze(["balance"]) as readonly UpdateField[],
  other_assets: Object.freeze(["quantity", "purchasePrice", "currentValue"]) as readonly UpdateField[],
  real_estate_loans: Object.freeze(["manualRemainingPrincipal", "valuationDate"]) as readonly UpdateField[],
  personal_loans: Object.freeze(["manualRemainingPrincipal", "valuationDate"]) as readonly UpdateField[],
});

/** Identity fields shown to tell update rows apart. */
export const updateIdentityFields: readonly string[] = Object.freeze([
  "symbol",
  "importTicker",
  "code",
  "propertyType",
  "assetType",
  "accountType",
  "investmentType",
  "metal",
  "format",
  "loanKind",
]);
