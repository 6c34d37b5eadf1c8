// Types of the wealth document (document version 11) and of the valuation
// results computed from it.
//
// Every record is plain, JSON-compatible data and is treated as immutable:
// an operation that changes a document returns a new document built along the
// changed path and leaves its input untouched. The `readonly` markers below
// make that visible to the compiler.
//
// Maps keyed by stored text (exchange rates, metal prices, occurrence maps,
// preference maps) are plain objects for JSON compatibility; code that builds
// them uses null-prototype objects and code that reads them only looks at own
// properties, so a key such as "__proto__" never reaches an object prototype.

// ---------------------------------------------------------------------------
// Families

export type AssetFamily =
  | "real_estate"
  | "scpi"
  | "securities"
  | "crypto"
  | "precious_metals"
  | "savings"
  | "cash_investments"
  | "other_assets";

export type LiabilityFamily = "real_estate_loans" | "personal_loans";

export type Family = AssetFamily | LiabilityFamily;

export type AssetCollectionKey =
  | "realEstateAssets"
  | "scpiAssets"
  | "securitiesAssets"
  | "cryptoAssets"
  | "preciousMetalAssets"
  | "savingsAccountAssets"
  | "cashInvestmentAssets"
  | "otherAssets";

export type LiabilityCollectionKey = "realEstateLoanLiabilities" | "personalLoanLiabilities";

export type CollectionKey = AssetCollectionKey | LiabilityCollectionKey;

/** An asset referred to by its family and id (loans' associations, goal scopes). */
export interface AssetRef {
  readonly family: AssetFamily;
  readonly id: string;
}

/** Owner share of a support, in percent with two decimals. */
export interface OwnershipShare {
  readonly ownerId: string;
  readonly percentage: number;
}

// ---------------------------------------------------------------------------
// Value sets

export type IncomeFrequency = "daily" | "weekly" | "biweekly" | "monthly" | "quarterly" | "semiannual" | "annual";

export type LoanPaymentFrequency = "monthly" | "quarterly" | "semi_annual" | "annual";

export type ExpenseCategory =
  | "housing"
  | "subscriptions"
  | "food"
  | "transport"
  | "health"
  | "children_education"
  | "leisure"
  | "taxes"
  | "insurance"
  | "fees"
  | "investment"
  | "other_expense";

export type IncomeCategory = "salary" | "pension" | "benefit" | "passive_income" | "other_income";

export type SupportNature =
  | "bank_account"
  | "investment_account"
  | "insurance_contract"
  | "retirement_providence"
  | "crypto_wallet"
  | "participatory_investment"
  | "alternative_investment"
  | "direct_real_estate"
  | "physical_custody"
  | "credit_financing"
  | "other"
  | "uncategorized";

export type SupportPerformanceTrackingMode = "disabled" | "manual" | "automatic";
export type AccountPerformanceTrackingMode = "disabled" | "manual";

export type PropertyType = "apartment" | "house" | "building" | "parking" | "land" | "commercial" | "other";
export type RealEstateCategory = "primary_residence" | "secondary_residence" | "rental" | "other";
export type ScpiOwnershipType = "full_ownership" | "bare_ownership" | "usufruct";
export type Metal = "gold" | "silver" | "platinum" | "palladium" | "rhodium" | "osmium";
export type MetalFormat = "bar" | "small_bar" | "coin" | "ingot" | "jewel" | "other";
export type WeightUnit = "g" | "kg" | "oz";
export type SavingsAccountType =
  | "current_account"
  | "joint_account"
  | "cash_account"
  | "savings_book"
  | "term_account"
  | "life_insurance"
  | "retirement_plan"
  | "liquidity";
export type CashInvestmentType =
  | "crowdlending"
  | "crowdfunding"
  | "broker_cash"
  | "money_market_funds"
  | "short_term_bonds"
  | "other";
export type OtherAssetType =
  | "other"
  | "jewelry"
  | "pokemon_cards"
  | "watch"
  | "artwork"
  | "gemstones"
  | "private_equity"
  | "wine"
  | "collectible_banknote"
  | "collectible_coin"
  | "classic_car";
export type OtherAssetIncomeMode = "yield" | "rent";
export type LoanKind = "amortizing" | "bullet" | "bridge" | "deferred_amortization" | "stepped" | "other";
export type RateKind = "fixed" | "variable" | "mixed";
export type LoanTrackingMode = "automatic" | "manual";

// View choices
export type AllocationView =
  | "assets"
  | "asset_types"
  | "cash_investments"
  | "crypto"
  | "other_assets"
  | "precious_metals"
  | "real_estate"
  | "scpi"
  | "securities"
  | "savings"
  | "supports"
  | "institutions"
  | "locations"
  | "currencies"
  | "owners";
export type EvolutionView =
  | "assets"
  | "asset_types"
  | "cash_investments"
  | "crypto"
  | "other_assets"
  | "passive_income_monthly"
  | "precious_metals"
  | "real_estate"
  | "scpi"
  | "securities"
  | "savings"
  | `owner:${string}`;
export type EvolutionPeriod =
  | "1_day"
  | "7_days"
  | "1_month"
  | "3_months"
  | "6_months"
  | "1_year"
  | "3_years"
  | "5_years"
  | "all"
  | "year_to_date";
export type VoreviGroupBy = "family" | "depositary";
export type VoreviSortOrder =
  | "alpha_asc"
  | "alpha_desc"
  | "value_desc"
  | "value_asc"
  | "performance_desc"
  | "performance_asc";
export type PassiveIncomeEvolutionView =
  | "all"
  | "asset_types"
  | "cash_investments"
  | "crypto"
  | "other_assets"
  | "real_estate"
  | "scpi"
  | "securities"
  | "savings"
  | `owner:${string}`;
export type PassiveIncomeDistributionView =
  | "assets"
  | "asset_types"
  | "depositaries"
  | "supports"
  | "owners"
  | `family:${string}`;
export type InvestmentGoalDisplayMode = "card" | "list";

export interface VoreviView {
  readonly groupBy: VoreviGroupBy;
  readonly sortOrder: VoreviSortOrder;
}

export interface PassiveIncomeView {
  readonly evolutionView: PassiveIncomeEvolutionView;
  readonly evolutionPeriod: EvolutionPeriod;
  readonly distributionView: PassiveIncomeDistributionView;
}

export interface DocumentPermissions {
  readonly allowRead: boolean;
  /** True only when `allowRead` is true. */
  readonly allowWrite: boolean;
}

// ---------------------------------------------------------------------------
// Update preferences and schedules

export type UpdateTargetKind = "support" | "asset" | "liability";

export interface UpdateTarget {
  readonly kind: UpdateTargetKind;
  /** An asset family for `asset`, a loan family for `liability`, absent for `support`. */
  readonly family?: Family;
  readonly id: string;
}

export type UpdateFrequency = IncomeFrequency;
export type UpdateMethod = "manual" | "file" | "local_ai" | "online";
export type UpdateScheduleStatus = "active" | "completed" | "stopped";

export interface SourceIdentity {
  readonly symbol?: string;
  readonly ticker?: string;
  readonly code?: string;
  readonly isin?: string;
}

export type MatchingRuleSourceFamily = Family | "unknown";
export type MatchingRuleSourceKind = "asset" | "liability" | "unknown";

export interface MatchingRule {
  readonly sourceName: string;
  readonly sourceFamily: MatchingRuleSourceFamily;
  readonly sourceKind: MatchingRuleSourceKind;
  readonly sourceIdentity: SourceIdentity;
  readonly targetReference: string;
}

export interface LocalAiUpdatePreferences {
  readonly additionalInformation: string;
  readonly matchingRules?: readonly MatchingRule[];
}

export interface ManualUpdatePreferences {
  /** family -> ordered update fields */
  readonly columnOrderByFamily?: Readonly<Record<string, readonly string[]>>;
  /** family -> ordered entity ids */
  readonly rowOrderByFamily?: Readonly<Record<string, readonly string[]>>;
}

export interface UpdatePreferences {
  readonly local_ai?: LocalAiUpdatePreferences;
  readonly manual?: ManualUpdatePreferences;
}

export interface UpdateSchedule {
  readonly id: string;
  readonly target: UpdateTarget;
  readonly targetName: string;
  readonly anchorDate: string;
  readonly nextOccurrence: string | null;
  readonly frequency: UpdateFrequency;
  readonly method: UpdateMethod;
  readonly status: UpdateScheduleStatus;
  readonly lastConfirmedAt: string | null;
  /** Legacy place of preferences; moved onto the entity by the normaliser. */
  readonly methodPreferences?: UpdatePreferences;
}

export type UpdateField =
  | "quantity"
  | "purchasePrice"
  | "currentValue"
  | "shareCount"
  | "purchasePricePerShare"
  | "resaleValuePerShare"
  | "balance"
  | "manualRemainingPrincipal"
  | "valuationDate";

export interface UpdateItem {
  readonly target: UpdateTarget;
  readonly reference: string;
  readonly name: string;
  readonly currency: string;
  readonly identity: Readonly<Record<string, string>>;
  readonly fields: readonly UpdateField[];
  readonly values: Readonly<Record<string, string>>;
  readonly eligible: boolean;
}

// ---------------------------------------------------------------------------
// Organisation records

export interface Timestamps {
  readonly createdAt: string;
  readonly updatedAt: string;
}

export interface Owner extends Timestamps {
  readonly id: string;
  readonly name: string;
  readonly description: string;
  readonly type: "individual" | "company";
  readonly imageDataUrl: string;
  readonly address: string;
  readonly countryCode: string;
  readonly notes: string;
}

export interface Depositary extends Timestamps {
  readonly relationshipStartDate: string;
  readonly id: string;
  readonly name: string;
  readonly description: string;
  readonly address: string;
  readonly countryCode: string;
  readonly imageDataUrl: string;
  readonly notes: string;
}

export interface Support extends Timestamps {
  readonly openingDate: string;
  readonly id: string;
  readonly depositaryId: string;
  readonly name: string;
  readonly description: string;
  readonly nature: SupportNature;
  readonly reference: string;
  readonly currency: string;
  readonly depositAmount: number;
  readonly withdrawalAmount: number;
  readonly performanceTrackingMode: SupportPerformanceTrackingMode;
  readonly notes: string;
  readonly ownerships: readonly OwnershipShare[];
  readonly ownershipMode: "equal" | "custom";
  readonly updatePreferences?: UpdatePreferences;
}

export interface ExchangeRate {
  readonly from: string;
  readonly to: string;
  /** Units of `to` for one unit of `from`; 0 stands for no usable rate. */
  readonly rate: number;
  readonly updatedAt: string;
}

export interface PreciousMetalPrice {
  readonly metal: Metal;
  readonly currency: string;
  /** Price of one gram of fine metal in `currency`. */
  readonly pricePerGram: number;
  readonly updatedAt: string;
}

/** Rates keyed by `currencyPairKey` (EUR_USD). */
export type ExchangeRateMap = Readonly<Record<string, ExchangeRate>>;
/** Prices keyed by `metalPriceKey` (GOLD_EUR). */
export type PreciousMetalPriceMap = Readonly<Record<string, PreciousMetalPrice>>;

// ---------------------------------------------------------------------------
// Asset and liability records

export interface IncomeExpense {
  readonly id: string;
  readonly category: ExpenseCategory;
  readonly type: string;
  readonly currency: string;
  readonly amount: number;
  readonly frequency: IncomeFrequency;
  readonly nextOccurrence?: string;
}

interface AssetBase extends Timestamps {
  readonly id: string;
  readonly supportId: string;
  readonly name: string;
  readonly currency: string;
  readonly notes: string;
  readonly updatePreferences?: UpdatePreferences;
}

export interface RealEstateAsset extends AssetBase {
  readonly propertyType: PropertyType;
  readonly category: RealEstateCategory;
  readonly address: string;
  readonly countryCode: string;
  readonly purchaseDate: string;
  readonly purchasePrice: number;
  readonly currentValue: number;
  readonly netRentalIncomeReceived: number;
  readonly livingArea: number;
  readonly rentalIncome: number;
  readonly incomeFrequency: IncomeFrequency;
  readonly incomeExpenses: readonly IncomeExpense[];
  readonly imageDataUrl: string;
}

export interface ScpiAsset extends AssetBase {
  readonly code: string;
  readonly ownershipType: ScpiOwnershipType;
  readonly purchaseDate: string;
  readonly shareCount: number;
  readonly purchasePricePerShare: number;
  readonly resaleValuePerShare: number;
  readonly distributionRate: number;
  readonly incomeFrequency: IncomeFrequency;
  readonly incomeExpenses: readonly IncomeExpense[];
  readonly netDividendsReceived: number;
  readonly imageDataUrl: string;
}

export interface SecuritiesAsset extends AssetBase {
  readonly purchaseDate: string;
  readonly symbol: string;
  readonly importTicker: string;
  readonly quantity: number;
  readonly purchasePrice: number;
  readonly currentValue: number;
  readonly netDividendsReceived: number;
  readonly yieldRate: number;
  readonly incomeFrequency: IncomeFrequency;
  /** 0 = not given, else 1..7 */
  readonly riskIndicator: number;
}

export interface CryptoAsset extends AssetBase {
  readonly purchaseDate: string;
  readonly code: string;
  readonly quantity: number;
  readonly purchasePrice: number;
  readonly currentValue: number;
  readonly yieldRate: number;
  readonly incomeFrequency: IncomeFrequency;
  readonly symbol: string;
  readonly imageDataUrl: string;
}

export interface PreciousMetalAsset extends AssetBase {
  readonly purchaseDate: string;
  readonly metal: Metal;
  readonly format: MetalFormat;
  readonly description: string;
  readonly weight: number;
  readonly weightUnit: WeightUnit;
  /** Fineness in parts per thousand. */
  readonly purity: number;
  readonly quantity: number;
  readonly purchasePricePerUnit: number;
  readonly imageDataUrl: string;
}

interface AccountAssetBase extends AssetBase {
  readonly openingDate: string;
  readonly depositAmount: number;
  readonly withdrawalAmount: number;
  readonly performanceTrackingMode: AccountPerformanceTrackingMode;
  readonly balance: number;
  readonly interestRate: number;
  readonly incomeFrequency: IncomeFrequency;
}

export interface SavingsAccountAsset extends AccountAssetBase {
  readonly accountType: SavingsAccountType;
}

export interface CashInvestmentAsset extends AccountAssetBase {
  readonly investmentType: CashInvestmentType;
}

export interface OtherAsset extends AssetBase {
  readonly assetType: OtherAssetType;
  readonly description: string;
  readonly purchaseDate: string;
  readonly quantity: number;
  readonly purchasePrice: number;
  readonly currentValue: number;
  readonly incomeMode: OtherAssetIncomeMode;
  readonly rentalIncome: number;
  readonly yieldRate: number;
  readonly incomeFrequency: IncomeFrequency;
  readonly imageDataUrl: string;
}

export type AccountAsset = SavingsAccountAsset | CashInvestmentAsset;

export type AnyAsset =
  | RealEstateAsset
  | ScpiAsset
  | SecuritiesAsset
  | CryptoAsset
  | PreciousMetalAsset
  | SavingsAccountAsset
  | CashInvestmentAsset
  | OtherAsset;

export interface LoanHistoryPoint {
  readonly date: string;
  readonly remainingPrincipal: number;
  readonly remainingPrincipalInPrimaryCurrency: number;
}

export interface Loan extends Timestamps {
  readonly subscriptionDate: string;
  readonly id: string;
  readonly family: LiabilityFamily;
  readonly supportId: string;
  readonly associatedAssets: readonly AssetRef[];
  readonly name: string;
  readonly description: string;
  readonly loanKind: LoanKind;
  readonly rateKind: RateKind;
  readonly trackingMode: LoanTrackingMode;
  readonly currency: string;
  readonly initialPrincipal: number;
  readonly startDate: string;
  readonly endDate: string;
  readonly durationMonths: number;
  readonly annualRate: number;
  readonly paymentFrequency: LoanPaymentFrequency;
  readonly insuranceAmount: number;
  readonly valuationDate: string;
  readonly manualRemainingPrincipal: number;
  readonly manualPaymentAmount: number;
  readonly manualCurrentRate: number;
  readonly manualExpectedEndDate: string;
  readonly paymentAmount: number;
  readonly remainingPrincipal: number;
  readonly remainingPrincipalInPrimaryCurrency: number;
  readonly repaidPrincipal: number;
  readonly paidInterest: number;
  readonly remainingInterest: number;
  readonly cumulativeInterest: number;
  readonly totalCreditCost: number;
  readonly estimatedEndDate: string;
  readonly history: readonly LoanHistoryPoint[];
  readonly notes: string;
  readonly updatePreferences?: UpdatePreferences;
}

/** Record type held by each collection of the document. */
export interface CollectionRecords {
  readonly realEstateAssets: RealEstateAsset;
  readonly scpiAssets: ScpiAsset;
  readonly securitiesAssets: SecuritiesAsset;
  readonly cryptoAssets: CryptoAsset;
  readonly preciousMetalAssets: PreciousMetalAsset;
  readonly savingsAccountAssets: SavingsAccountAsset;
  readonly cashInvestmentAssets: CashInvestmentAsset;
  readonly otherAssets: OtherAsset;
  readonly realEstateLoanLiabilities: Loan;
  readonly personalLoanLiabilities: Loan;
}

// ---------------------------------------------------------------------------
// Budgets (records owned by the budget planner; only their shape lives here)

export type BudgetEntryKind = "income" | "expense";
export type BudgetFrequency = "once" | IncomeFrequency;
export type BudgetTransferMode = "fixed" | "full_balance" | "guarantee_minimum";

export interface OccurrenceAmount {
  readonly amount: number;
  readonly currency: string;
}

export interface TransferOccurrenceAmount {
  readonly sourceAmount: number;
  readonly targetAmount: number;
}

export interface BudgetEntry {
  readonly id: string;
  readonly kind: BudgetEntryKind;
  readonly name: string;
  readonly category: IncomeCategory | ExpenseCategory;
  readonly frequency: BudgetFrequency;
  readonly nextOccurrence: string;
  readonly lastOccurrence?: string;
  readonly currency: string;
  readonly amount: number;
  readonly completedOccurrences: readonly string[];
  readonly completedAssetExpenseOccurrences: readonly string[];
  readonly excludedOccurrences: readonly string[];
  readonly excludedAssetExpenseOccurrences: readonly string[];
  /** date, or expense id + ":" + date -> snapshot */
  readonly completedOccurrenceAmounts: Readonly<Record<string, OccurrenceAmount>>;
  /** date -> amount */
  readonly occurrenceAmounts: Readonly<Record<string, number>>;
  readonly assetId?: string;
  readonly assetFamily?: AssetFamily;
  readonly liabilityId?: string;
  readonly liabilityFamily?: LiabilityFamily;
  readonly investmentAssetId?: string;
  readonly investmentAssetFamily?: AssetFamily;
  readonly investmentSupportId?: string;
  readonly investmentGoalId?: string;
  readonly allowMonthlyInvestmentOverride: boolean;
}

export interface BudgetTransfer {
  readonly id: string;
  readonly sourceAccountId: string;
  readonly mode: BudgetTransferMode;
  readonly amount: number;
  readonly frequency: BudgetFrequency;
  readonly nextOccurrence: string;
  readonly lastOccurrence?: string;
  readonly completedOccurrences: readonly string[];
  readonly excludedOccurrences: readonly string[];
  readonly completedOccurrenceAmounts: Readonly<Record<string, TransferOccurrenceAmount>>;
}

export interface Budget {
  readonly id: string;
  /** id of a savings-account asset */
  readonly accountId: string;
  readonly minimumBalance: number;
  readonly entries: readonly BudgetEntry[];
  readonly incomingTransfers: readonly BudgetTransfer[];
}

// ---------------------------------------------------------------------------
// Investment goals (record shape only; projections live with the goal planner)

export type InvestmentGoalType = "value" | "allocation" | "passive_income";
export type InvestmentGoalScopeType = "family" | "supports" | "country" | "currency" | "assets";

export interface InvestmentGoal {
  readonly id: string;
  readonly name: string;
  readonly type: InvestmentGoalType;
  readonly scopeType: InvestmentGoalScopeType;
  readonly family?: AssetFamily;
  readonly supportIds: readonly string[];
  readonly countryCode?: string;
  readonly scopeCurrency?: string;
  readonly assetRefs: readonly AssetRef[];
  readonly targetValue: number;
  readonly targetCurrency: string;
  readonly targetAllocationPercent: number;
  readonly targetMonthlyIncome: number;
  readonly targetDate: string;
  readonly contributionMode: "fixed" | "target_date";
  readonly plannedMonthlyInvestment: number;
  readonly incomeYieldMode: "scope" | "custom";
  readonly customAnnualIncomeYieldPercent: number;
  readonly excludeLiabilities: boolean;
  readonly includeAnnualValuation: boolean;
  readonly annualValuationPercent: number;
  readonly reinvestIncome: boolean;
  readonly state: "active" | "paused";
  readonly createdAt: string;
}

// ---------------------------------------------------------------------------
// Valuation results and history

export interface SnapshotAssetEntry {
  readonly id: string;
  readonly family: AssetFamily;
  readonly value: number;
  /** Absent for precious metals (and, in history points, when not finite). */
  readonly passiveIncomeAnnualNet?: number;
}

export interface SnapshotLiabilityEntry {
  readonly id: string;
  readonly family: LiabilityFamily;
  readonly value: number;
}

export interface SnapshotOwnerEntry {
  readonly ownerId: string;
  readonly netValue: number;
  readonly passiveIncomeAnnualNet?: number;
}

export type HistoryAvailability = "available" | "missing_rates" | "missing_properties";

export interface ValuationSnapshot {
  readonly date: string;
  readonly totalValue: number;
  readonly passiveIncomeAnnualNet: number;
  readonly assets: readonly SnapshotAssetEntry[];
  readonly liabilities: readonly SnapshotLiabilityEntry[];
  readonly owners: readonly SnapshotOwnerEntry[];
  /** Present only on the dated strict valuation. */
  readonly availability?: "available";
}

export interface HistoryPoint {
  readonly date: string;
  /** Absent only on legacy points of a document still being loaded. */
  readonly availability?: HistoryAvailability;
  readonly totalValue: number;
  readonly passiveIncomeAnnualNet: number;
  readonly assets: readonly SnapshotAssetEntry[];
  readonly liabilities: readonly SnapshotLiabilityEntry[];
  readonly owners: readonly SnapshotOwnerEntry[];
}

// ---------------------------------------------------------------------------
// Property journal (its rules live with the journal module; only the shape
// that the document carries is declared here)

export interface JournalElement {
  readonly initial: Readonly<Record<string, unknown>>;
  readonly changes: Readonly<Record<string, Readonly<Record<string, unknown>>>>;
  readonly results?: Readonly<Record<string, Readonly<Record<string, unknown>>>>;
  readonly deleted?: string;
}

export interface JournalFile {
  readonly schemaVersion: 1;
  readonly elements: Readonly<Record<string, JournalElement>>;
}

export interface PropertyJournal {
  readonly files: Readonly<Record<string, JournalFile>>;
}

// ---------------------------------------------------------------------------
// The document

export interface VoreviDocument {
  readonly version: 11;
  readonly primaryCurrency: string;
  readonly allocationView: AllocationView;
  readonly evolutionView: EvolutionView;
  readonly evolutionPeriod: EvolutionPeriod;
  readonly voreviView: VoreviView;
  readonly passiveIncomeView: PassiveIncomeView;
  readonly investmentGoalDisplayMode: InvestmentGoalDisplayMode;
  readonly name: string;
  readonly voreviAnalysisCountryCode: string;
  readonly voreviGoal: number;
  readonly passiveIncomeMonthlyGoal: number;
  readonly highestVoreviValue: number;
  readonly highestVoreviValueDate: string;
  readonly highestPassiveIncomeMonthlyNet: number;
  readonly highestPassiveIncomeMonthlyNetDate: string;
  readonly autoSave: boolean;
  readonly obfuscateValues: boolean;
  readonly showGettingStarted: boolean;
  readonly localAiPermissions: DocumentPermissions;
  readonly mcpPermissions: DocumentPermissions;
  readonly createdAt: string;
  readonly updatedAt: string;
  readonly realEstateAssets: readonly RealEstateAsset[];
  readonly scpiAssets: readonly ScpiAsset[];
  readonly securitiesAssets: readonly SecuritiesAsset[];
  readonly cryptoAssets: readonly CryptoAsset[];
  readonly preciousMetalAssets: readonly PreciousMetalAsset[];
  readonly savingsAccountAssets: readonly SavingsAccountAsset[];
  readonly cashInvestmentAssets: readonly CashInvestmentAsset[];
  readonly otherAssets: readonly OtherAsset[];
  readonly realEstateLoanLiabilities: readonly Loan[];
  readonly personalLoanLiabilities: readonly Loan[];
  readonly exchangeRates: ExchangeRateMap;
  readonly preciousMetalPrices: PreciousMetalPriceMap;
  readonly depositaries: readonly Depositary[];
  readonly supports: readonly Support[];
  readonly owners: readonly Owner[];
  readonly primaryOwnerId: string;
  readonly budgets: readonly Budget[];
  readonly updateSchedules: readonly UpdateSchedule[];
  readonly investmentGoals: readonly InvestmentGoal[];
  /** Daily history, rebuilt in memory; never stored. */
  readonly history: readonly HistoryPoint[];
  /** Dated journal of tracked properties; in memory only. */
  readonly propertyJournal?: PropertyJournal;
}

/**
 * What every valuation and loan function reads. A whole document is a
 * context; reduced contexts carry only what the called function needs.
 */
export interface ValuationContext extends Partial<Pick<VoreviDocument, CollectionKey | "supports" | "owners" | "primaryOwnerId" | "preciousMetalPrices">> {
  readonly primaryCurrency: string;
  readonly exchangeRates: ExchangeRateMap;
  /** Date ("YYYY-MM-DD") at which automatically tracked loans are evaluated; absent = today. Never stored. */
  readonly historicalCalculationDate?: string;
  /** When set, an amount that cannot be converted becomes NaN instead of 0. Never stored. */
  readonly strictCurrencyConversion?: boolean;
}

// ---------------------------------------------------------------------------
// Money

export interface CurrencyPair {
  readonly from: string;
  readonly to: string;
}

export type RateDirection = "identity" | "direct" | "reverse";

export interface RateLookup {
  readonly rate: number;
  readonly direction: RateDirection;
}

export type CurrencyConversion =
  | {
      readonly status: "available";
      readonly value: number;
      readonly rate: number;
      readonly pair: CurrencyPair;
      readonly direction: RateDirection;
    }
  | {
      readonly status: "unavailable";
      readonly value: null;
      readonly rate: null;
      readonly pair: CurrencyPair;
    };
