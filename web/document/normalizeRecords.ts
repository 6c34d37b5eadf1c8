// Repair rules for stored records: every field of the wrong type, out of its
// value set or absent is brought back into shape. Each record is built as its
// factory defaults, overlaid with the stored fields, overlaid with the coerced
// fields, so that a missing field takes the factory value (a new id and the
// current instant for missing timestamps). Legacy fields that are migrated
// (`type`, `isin`, `support`, the metal `purchasePrice`, `institutionId`,
// `accountId`) are removed. The whole-document normaliser builds on these.
//
// None of these functions changes its input. Only a business date that is
// present but invalid makes them fail ("Invalid business date"), and a null
// element inside a list that has no filtering rule of its own.

import {
  allocationViews,
  assetFamilies,
  cashInvestmentTypes,
  evolutionPeriods,
  evolutionViews,
  expenseCategories,
  incomeFrequencies,
  loanKinds,
  loanPaymentFrequencies,
  maximumAmount,
  metalFormats,
  metals,
  otherAssetTypes,
  passiveIncomeDistributionViews,
  passiveIncomeEvolutionViews,
  propertyTypes,
  rateKinds,
  realEstateCategories,
  savingsAccountTypes,
  supportNatureTable,
  voreviGroupByValues,
  voreviSortOrders,
} from "./constants";
import { hasIsoDateShape, requireBusinessDate, todayIsoDate } from "./dates";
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
  type RecordIdentity,
} from "./factories";
import { emptyTextMap, isRecord, newId, nowIso, oneOf, ownEntries, setOwn } from "./internal";
import { metalPriceKey, normalizeCurrencyCode, roundToCents } from "./money";
import { normalizeUpdatePreferences } from "./schedules";
import type {
  AllocationView,
  AssetRef,
  CashInvestmentAsset,
  CryptoAsset,
  Depositary,
  DocumentPermissions,
  EvolutionPeriod,
  EvolutionView,
  ExchangeRate,
  ExchangeRateMap,
  IncomeExpense,
  IncomeFrequency,
  InvestmentGoalDisplayMode,
  LiabilityFamily,
  Loan,
  LoanHistoryPoint,
  OtherAsset,
  Owner,
  OwnershipShare,
  PassiveIncomeDistributionView,
  PassiveIncomeEvolutionView,
  PassiveIncomeView,
  PreciousMetalAsset,
  PreciousMetalPrice,
  PreciousMetalPriceMap,
  RealEstateAsset,
  SavingsAccountAsset,
  ScpiAsset,
  SecuritiesAsset,
  Support,
  VoreviDocument,
  VoreviView,
} from "./types";

type Stored = Readonly<Record<string, unknown>>;

/** What a record's rules need to know about the document being normalised. */
export interface RecordNormalizationContext {
  /** The document's primary currency, already normalised. */
  readonly primaryCurrency: string;
  /** The stored document version (0 when unknown); decides the metal purchase-price migration. */
  readonly version: number;
}

// ---------------------------------------------------------------------------
// Field rules

function asStored(value: unknown): Stored {
  return isRecord(value) ? value : {};
}

/** Number rule: a number, or a text that reads as one; anything else 0. */
export function numberRule(value: unknown): number {
  if (typeof value === "number") return Number.isFinite(value) ? value : 0;
  if (typeof value === "string" && value.trim() !== "") {
    const parsed = Number(value);
    return Number.isFinite(parsed) ? parsed : 0;
  }
  return 0;
}

/** Text rule: a stored text stays; anything else the empty text. */
export function textRule(value: unknown): string {
  return typeof value === "string" ? value : "";
}

/** Id rule: a non-empty text stays; anything else a new UUID. */
export function idRule(value: unknown): string {
  return typeof value === "string" && value !== "" ? value : newId();
}

function timestampRule(value: unknown, now: string): string {
  return typeof value === "string" && value !== "" ? value : now;
}

/** Two letters upper-cased; anything else the empty text. */
export function countryCodeRule(value: unknown): string {
  return typeof value === "string" && /^[A-Za-z]{2}$/.test(value) ? value.toUpperCase() : "";
}

function isBlank(value: unknown): boolean {
  return value === undefined || value === null || value === "";
}

/** Currency rule: the stored code, or the fallback (the primary currency) when missing or empty; then the code rule. */
export function currencyRule(value: unknown, fallback: unknown): string {
  return normalizeCurrencyCode(isBlank(value) ? fallback : value);
}

/** Date-form rule: a text shaped "YYYY-MM-DD" stays (no calendar test); anything else the empty text. */
export function dateFormRule(value: unknown): string {
  return hasIsoDateShape(value) ? value : "";
}

export function frequencyRule(value: unknown, fallback: IncomeFrequency): IncomeFrequency {
  return oneOf(incomeFrequencies, value) ? value : fallback;
}

/** Support rule: the stored text; else a legacy `accountId` text; else empty. */
function supportIdRule(stored: Stored): string {
  if (typeof stored.supportId === "string") return stored.supportId;
  if (typeof stored.accountId === "string") return stored.accountId;
  return "";
}

function withoutFields<T extends object>(record: T, fields: readonly string[]): T {
  if (!fields.some((field) => Object.prototype.hasOwnProperty.call(record, field))) return record;
  const copy = { ...record } as Record<string, unknown>;
  for (const field of fields) delete copy[field];
  return copy as unknown as T;
}

/** Factory defaults, overlaid with the stored fields, overlaid with the coerced fields. */
function overlay<T extends object>(defaults: T, stored: Stored, coerced: Partial<T>, legacy: readonly string[]): T {
  return withoutFields({ ...defaults, ...stored, ...coerced } as T, legacy);
}

/** Records that carry update preferences keep them repaired, or lose the field when nothing remains. */
function withUpdatePreferences<T extends object>(record: T, stored: Stored): T {
  const preferences = normalizeUpdatePreferences(stored.updatePreferences);
  if (preferences === undefined) return withoutFields(record, ["updatePreferences"]);
  return { ...record, updatePreferences: preferences };
}

const commonLegacy = ["accountId"] as const;

function baseFields(stored: Stored, now: string): RecordIdentity {
  return {
    id: idRule(stored.id),
    createdAt: timestampRule(stored.createdAt, now),
    updatedAt: timestampRule(stored.updatedAt, now),
  };
}

// ---------------------------------------------------------------------------
// Organisation records

export function normalizeOwner(value: unknown): Owner {
  const stored = asStored(value);
  const base = baseFields(stored, nowIso());
  return overlay(
    createOwner("", base),
    stored,
    {
      ...base,
      name: textRule(stored.name),
      description: textRule(stored.description),
      type: stored.type === "company" ? "company" : "individual",
      imageDataUrl: textRule(stored.imageDataUrl),
      address: textRule(stored.address),
      countryCode: countryCodeRule(stored.countryCode),
      notes: textRule(stored.notes),
    },
    [],
  );
}

export function normalizeDepositary(value: unknown): Depositary {
  const stored = asStored(value);
  const base = baseFields(stored, nowIso());
  return overlay(
    createDepositary(base),
    stored,
    {
      ...base,
      relationshipStartDate: requireBusinessDate(stored.relationshipStartDate),
      name: textRule(stored.name),
      description: textRule(stored.description),
      address: textRule(stored.address),
      countryCode: countryCodeRule(stored.countryCode),
      imageDataUrl: textRule(stored.imageDataUrl),
      notes: textRule(stored.notes),
    },
    [],
  );
}

/** Ownership shares: entries with a text `ownerId`, each percentage a number rounded to two decimals. */
export function normalizeOwnerships(value: unknown): OwnershipShare[] {
  if (!Array.isArray(value)) return [];
  const shares: OwnershipShare[] = [];
  for (const entry of value) {
    if (!isRecord(entry) || typeof entry.ownerId !== "string") continue;
    shares.push({ ownerId: entry.ownerId, percentage: roundToCents(numberRule(entry.percentage)) });
  }
  return shares;
}

export function normalizeSupport(value: unknown, context: Pick<RecordNormalizationContext, "primaryCurrency">): Support {
  const stored = asStored(value);
  const base = baseFields(stored, nowIso());
  const depositaryId =
    typeof stored.depositaryId === "string"
      ? stored.depositaryId
      : typeof stored.institutionId === "string"
        ? stored.institutionId
        : "";
  const mode = stored.performanceTrackingMode;
  return withUpdatePreferences(
    overlay(
      createSupport(context.primaryCurrency, base),
      stored,
      {
        ...base,
        openingDate: requireBusinessDate(stored.openingDate),
        depositaryId,
        name: textRule(stored.name),
        description: textRule(stored.description),
        nature: (typeof stored.nature === "string" ? supportNatureTable.get(stored.nature) : undefined) ?? "uncategorized",
        reference: textRule(stored.reference),
        currency: currencyRule(stored.currency, context.primaryCurrency),
        depositAmount: numberRule(stored.depositAmount),
        withdrawalAmount: numberRule(stored.withdrawalAmount),
        performanceTrackingMode: mode === "disabled" || mode === "automatic" ? mode : "manual",
        notes: textRule(stored.notes),
        ownerships: normalizeOwnerships(stored.ownerships),
        ownershipMode: stored.ownershipMode === "custom" ? "custom" : "equal",
      },
      ["institutionId"],
    ),
    stored,
  );
}

// ---------------------------------------------------------------------------
// Rates, prices and permissions

function nullElement(where: string): Error {
  return new Error(`Invalid wealth document: empty entry in ${where}`);
}

/**
 * Exchange rates: codes by the code rule, the rate a number (else 0), the
 * timestamp a text (else now); an entry with a negative rate is dropped.
 * Keys stay as stored.
 */
export function normalizeExchangeRates(value: unknown): ExchangeRateMap {
  const result = emptyTextMap<ExchangeRate>();
  const now = nowIso();
  for (const [key, entry] of ownEntries(value)) {
    if (entry === null) throw nullElement("exchangeRates");
    const stored = asStored(entry);
    const rate = numberRule(stored.rate);
    if (rate < 0) continue;
    setOwn(result, key, {
      from: normalizeCurrencyCode(stored.from),
      to: normalizeCurrencyCode(stored.to),
      rate,
      updatedAt: typeof stored.updatedAt === "string" ? stored.updatedAt : now,
    });
  }
  return result;
}

/**
 * Metal prices: each kept entry is written under the key of its normalised
 * metal and currency, a later entry replacing an earlier one with that key;
 * an entry with a negative price is dropped.
 */
export function normalizePreciousMetalPrices(value: unknown): PreciousMetalPriceMap {
  const result = emptyTextMap<PreciousMetalPrice>();
  const now = nowIso();
  for (const [, entry] of ownEntries(value)) {
    if (entry === null) throw nullElement("preciousMetalPrices");
    const stored = asStored(entry);
    const pricePerGram = numberRule(stored.pricePerGram);
    if (pricePerGram < 0) continue;
    const price: PreciousMetalPrice = {
      metal: oneOf(metals, stored.metal) ? stored.metal : "gold",
      currency: normalizeCurrencyCode(stored.currency),
      pricePerGram,
      updatedAt: typeof stored.updatedAt === "string" ? stored.updatedAt : now,
    };
    setOwn(result, metalPriceKey(price.metal, price.currency), price);
  }
  return result;
}

/**
 * Permissions: a missing value or one that is not a record gives the default
 * read right and no write; a record grants write only together with read.
 */
export function normalizeDocumentPermissions(value: unknown, defaultRead: boolean): DocumentPermissions {
  if (!isRecord(value)) return { allowRead: defaultRead, allowWrite: false };
  const allowRead = value.allowRead === true;
  return { allowRead, allowWrite: allowRead && value.allowWrite === true };
}

// ---------------------------------------------------------------------------
// Top-level scalar fields (view choices, goals, record highs, flags)

function isOwnerView(value: unknown): value is `owner:${string}` {
  return typeof value === "string" && value.startsWith("owner:") && value.length > "owner:".length;
}

export function normalizeAllocationView(value: unknown): AllocationView {
  return oneOf(allocationViews, value) ? value : "assets";
}

export function normalizeEvolutionView(value: unknown): EvolutionView {
  return oneOf(evolutionViews, value) || isOwnerView(value) ? (value as EvolutionView) : "assets";
}

export function normalizeEvolutionPeriod(value: unknown): EvolutionPeriod {
  return oneOf(evolutionPeriods, value) ? value : "6_months";
}

export function normalizeVoreviView(value: unknown): VoreviView {
  const stored = asStored(value);
  return {
    groupBy: oneOf(voreviGroupByValues, stored.groupBy) ? stored.groupBy : "family",
    sortOrder: oneOf(voreviSortOrders, stored.sortOrder) ? stored.sortOrder : "alpha_asc",
  };
}

function isPassiveIncomeEvolutionView(value: unknown): value is PassiveIncomeEvolutionView {
  return oneOf(passiveIncomeEvolutionViews, value) || isOwnerView(value);
}

export function normalizePassiveIncomeView(value: unknown): PassiveIncomeView {
  const stored = asStored(value);
  const distribution = stored.distributionView;
  const familyView =
    typeof distribution === "string" && distribution.startsWith("family:") ? distribution.slice("family:".length) : undefined;
  return {
    evolutionView: isPassiveIncomeEvolutionView(stored.evolutionView) ? stored.evolutionView : "all",
    evolutionPeriod: stored.evolutionPeriod === undefined ? "all" : normalizeEvolutionPeriod(stored.evolutionPeriod),
    distributionView:
      oneOf(passiveIncomeDistributionViews, distribution) ||
      (familyView !== undefined && familyView !== "all" && isPassiveIncomeEvolutionView(familyView))
        ? (distribution as PassiveIncomeDistributionView)
        : "assets",
  };
}

function atLeastZero(value: unknown): number {
  return Math.max(0, numberRule(value));
}

/** The scalar top-level fields of a document, as their rules repair them. */
export type DocumentSettings = Pick<
  VoreviDocument,
  | "version"
  | "primaryCurrency"
  | "allocationView"
  | "evolutionView"
  | "evolutionPeriod"
  | "voreviView"
  | "passiveIncomeView"
  | "investmentGoalDisplayMode"
  | "name"
  | "voreviAnalysisCountryCode"
  | "voreviGoal"
  | "passiveIncomeMonthlyGoal"
  | "highestVoreviValue"
  | "highestVoreviValueDate"
  | "highestPassiveIncomeMonthlyNet"
  | "highestPassiveIncomeMonthlyNetDate"
  | "autoSave"
  | "obfuscateValues"
  | "showGettingStarted"
  | "localAiPermissions"
  | "mcpPermissions"
  | "createdAt"
  | "updatedAt"
>;

/**
 * Repairs the scalar top-level fields of a stored document. `referenceCountry`
 * maps the stored reference country to one of the wealth-ranking countries
 * (the ranking catalogue owns that list).
 */
export function normalizeDocumentSettings(value: unknown, referenceCountry: (stored: unknown) => string): DocumentSettings {
  const stored = asStored(value);
  const now = nowIso();
  const legacyDisplayModes = asStored(stored.investmentGoalDisplayModes);
  let investmentGoalDisplayMode: InvestmentGoalDisplayMode;
  if (stored.investmentGoalDisplayMode === "card" || stored.investmentGoalDisplayMode === "list") {
    investmentGoalDisplayMode = stored.investmentGoalDisplayMode;
  } else {
    investmentGoalDisplayMode = legacyDisplayModes.vorevi === "list" ? "list" : "card";
  }
  return {
    version: 11,
    primaryCurrency: normalizeCurrencyCode(stored.primaryCurrency),
    allocationView: normalizeAllocationView(stored.allocationView),
    evolutionView: normalizeEvolutionView(stored.evolutionView),
    evolutionPeriod: normalizeEvolutionPeriod(stored.evolutionPeriod),
    voreviView: normalizeVoreviView(stored.voreviView),
    passiveIncomeView: normalizePassiveIncomeView(stored.passiveIncomeView),
    investmentGoalDisplayMode,
    name: typeof stored.name === "string" && stored.name !== "" ? stored.name : "Nestkeep",
    voreviAnalysisCountryCode: referenceCountry(stored.voreviAnalysisCountryCode),
    voreviGoal: Math.min(maximumAmount, atLeastZero(stored.voreviGoal)),
    passiveIncomeMonthlyGoal: atLeastZero(stored.passiveIncomeMonthlyGoal),
    highestVoreviValue: atLeastZero(stored.highestVoreviValue),
    highestVoreviValueDate: textRule(stored.highestVoreviValueDate),
    highestPassiveIncomeMonthlyNet: atLeastZero(stored.highestPassiveIncomeMonthlyNet),
    highestPassiveIncomeMonthlyNetDate: textRule(stored.highestPassiveIncomeMonthlyNetDate),
    autoSave: stored.autoSave === true,
    obfuscateValues: stored.obfuscateValues === true,
    showGettingStarted: stored.showGettingStarted === true,
    localAiPermissions: normalizeDocumentPermissions(stored.localAiPermissions, true),
    mcpPermissions: normalizeDocumentPermissions(stored.mcpPermissions, false),
    createdAt: timestampRule(stored.createdAt, now),
    updatedAt: timestampRule(stored.updatedAt, now),
  };
}

/**
 * The primary owner: the stored id when it names one of the owners, else the
 * first owner's id (empty only when there is no owner).
 */
export function normalizePrimaryOwnerId(value: unknown, owners: readonly Pick<Owner, "id">[]): string {
  if (typeof value === "string" && owners.some((owner) => owner.id === value)) return value;
  return owners[0]?.id ?? "";
}

// ---------------------------------------------------------------------------
// Asset records

/** Rows of recurring charges of real-estate and SCPI assets. */
export function normalizeIncomeExpenses(
  value: unknown,
  assetStoredCurrency: unknown,
  primaryCurrency: string,
): IncomeExpense[] {
  if (!Array.isArray(value)) return [];
  return value.map((entry) => {
    if (entry === null) throw nullElement("incomeExpenses");
    const stored = asStored(entry);
    const row: IncomeExpense = {
      id: idRule(stored.id),
      category: oneOf(expenseCategories, stored.category) ? stored.category : "other_expense",
      type: textRule(stored.type),
      currency: currencyRule(stored.currency, isBlank(assetStoredCurrency) ? primaryCurrency : assetStoredCurrency),
      amount: atLeastZero(stored.amount),
      frequency: frequencyRule(stored.frequency, "monthly"),
    };
    return hasIsoDateShape(stored.nextOccurrence) ? { ...row, nextOccurrence: stored.nextOccurrence } : row;
  });
}

function assetCommon(stored: Stored, context: RecordNormalizationContext, base: RecordIdentity) {
  return {
    ...base,
    supportId: supportIdRule(stored),
    currency: currencyRule(stored.currency, context.primaryCurrency),
    notes: textRule(stored.notes),
  };
}

export function normalizeRealEstateAsset(value: unknown, context: RecordNormalizationContext): RealEstateAsset {
  const stored = asStored(value);
  const base = baseFields(stored, nowIso());
  const legacyType = stored.type;
  const propertyType = oneOf(propertyTypes, stored.propertyType)
    ? stored.propertyType
    : legacyType === "land" || legacyType === "commercial"
      ? legacyType
      : "apartment";
  const category = oneOf(realEstateCategories, stored.category)
    ? stored.category
    : legacyType === "primary_residence" || legacyType === "secondary_residence" || legacyType === "rental"
      ? legacyType
      : "other";
  const defaults = createRealEstateAsset(base);
  return withUpdatePreferences(
    overlay(
      defaults,
      stored,
      {
        ...assetCommon(stored, context, base),
        // name and address are taken as stored; only a missing one takes the default
        name: stored.name === undefined ? defaults.name : (stored.name as string),
        address: stored.address === undefined ? defaults.address : (stored.address as string),
        propertyType,
        category,
        countryCode: countryCodeRule(stored.countryCode),
        purchaseDate: requireBusinessDate(stored.purchaseDate),
        purchasePrice: numberRule(stored.purchasePrice),
        currentValue: numberRule(stored.currentValue),
        netRentalIncomeReceived: numberRule(stored.netRentalIncomeReceived),
        livingArea: numberRule(stored.livingArea),
        rentalIncome: numberRule(stored.rentalIncome),
        incomeFrequency: frequencyRule(stored.incomeFrequency, "monthly"),
        incomeExpenses: normalizeIncomeExpenses(stored.incomeExpenses, stored.currency, context.primaryCurrency),
        imageDataUrl: textRule(stored.imageDataUrl),
      },
      [...commonLegacy, "type"],
    ),
    stored,
  );
}

export function normalizeScpiAsset(value: unknown, context: RecordNormalizationContext): ScpiAsset {
  const stored = asStored(value);
  const base = baseFields(stored, nowIso());
  const ownership = stored.ownershipType;
  return withUpdatePreferences(
    overlay(
      createScpiAsset(base),
      stored,
      {
        ...assetCommon(stored, context, base),
        code: textRule(stored.code),
        name: textRule(stored.name),
        ownershipType: ownership === "bare_ownership" || ownership === "usufruct" ? ownership : "full_ownership",
        purchaseDate: requireBusinessDate(stored.purchaseDate),
        shareCount: numberRule(stored.shareCount),
        purchasePricePerShare: numberRule(stored.purchasePricePerShare),
        resaleValuePerShare: numberRule(stored.resaleValuePerShare),
        distributionRate: numberRule(stored.distributionRate),
        incomeFrequency: frequencyRule(stored.incomeFrequency, "quarterly"),
        incomeExpenses: normalizeIncomeExpenses(stored.incomeExpenses, stored.currency, context.primaryCurrency),
        netDividendsReceived: numberRule(stored.netDividendsReceived),
        imageDataUrl: textRule(stored.imageDataUrl),
      },
      commonLegacy,
    ),
    stored,
  );
}

export function normalizeSecuritiesAsset(value: unknown, context: RecordNormalizationContext): SecuritiesAsset {
  const stored = asStored(value);
  const base = baseFields(stored, nowIso());
  return withUpdatePreferences(
    overlay(
      createSecuritiesAsset(base),
      stored,
      {
        ...assetCommon(stored, context, base),
        purchaseDate: requireBusinessDate(stored.purchaseDate),
        symbol: textRule(stored.symbol),
        importTicker: textRule(stored.importTicker),
        name: textRule(stored.name),
        quantity: numberRule(stored.quantity),
        purchasePrice: numberRule(stored.purchasePrice),
        currentValue: numberRule(stored.currentValue),
        netDividendsReceived: numberRule(stored.netDividendsReceived),
        yieldRate: numberRule(stored.yieldRate),
        incomeFrequency: frequencyRule(stored.incomeFrequency, "quarterly"),
        riskIndicator: Math.min(7, Math.max(0, Math.trunc(numberRule(stored.riskIndicator)))),
      },
      [...commonLegacy, "isin"],
    ),
    stored,
  );
}

export function normalizeCryptoAsset(value: unknown, context: RecordNormalizationContext): CryptoAsset {
  const stored = asStored(value);
  const base = baseFields(stored, nowIso());
  return withUpdatePreferences(
    overlay(
      createCryptoAsset(base),
      stored,
      {
        ...assetCommon(stored, context, base),
        purchaseDate: requireBusinessDate(stored.purchaseDate),
        code: textRule(stored.code),
        name: textRule(stored.name),
        quantity: numberRule(stored.quantity),
        purchasePrice: numberRule(stored.purchasePrice),
        currentValue: numberRule(stored.currentValue),
        yieldRate: numberRule(stored.yieldRate),
        incomeFrequency: frequencyRule(stored.incomeFrequency, "monthly"),
        symbol: textRule(stored.symbol),
        imageDataUrl: textRule(stored.imageDataUrl),
      },
      commonLegacy,
    ),
    stored,
  );
}

export function normalizePreciousMetalAsset(value: unknown, context: RecordNormalizationContext): PreciousMetalAsset {
  const stored = asStored(value);
  const base = baseFields(stored, nowIso());
  const storedFormat = Object.prototype.hasOwnProperty.call(stored, "format") ? stored.format : stored.support;
  const storedPurity = numberRule(stored.purity);
  const quantity = Math.max(0, Math.trunc(numberRule(stored.quantity)));
  let purchasePricePerUnit: number;
  if (context.version >= 10) {
    purchasePricePerUnit = numberRule(stored.purchasePricePerUnit);
  } else {
    // Older documents kept the total purchase price of all pieces.
    const total = numberRule(stored.purchasePrice);
    purchasePricePerUnit = quantity > 0 ? total / quantity : total;
  }
  const unit = stored.weightUnit;
  return withUpdatePreferences(
    overlay(
      createPreciousMetalAsset(base),
      stored,
      {
        ...assetCommon(stored, context, base),
        purchaseDate: requireBusinessDate(stored.purchaseDate),
        name: textRule(stored.name),
        metal: oneOf(metals, stored.metal) ? stored.metal : "gold",
        format: oneOf(metalFormats, storedFormat) ? storedFormat : "ingot",
        description: textRule(stored.description),
        weight: numberRule(stored.weight),
        weightUnit: unit === "kg" || unit === "oz" ? unit : "g",
        purity: Math.min(1000, Math.max(0, storedPurity === 0 ? 999.9 : storedPurity)),
        quantity,
        purchasePricePerUnit,
        imageDataUrl: textRule(stored.imageDataUrl),
      },
      [...commonLegacy, "support", "purchasePrice"],
    ),
    stored,
  );
}

function accountCommon(stored: Stored, context: RecordNormalizationContext, base: RecordIdentity) {
  return {
    ...assetCommon(stored, context, base),
    openingDate: requireBusinessDate(stored.openingDate),
    name: textRule(stored.name),
    depositAmount: numberRule(stored.depositAmount),
    withdrawalAmount: numberRule(stored.withdrawalAmount),
    // Files written before the mode existed tracked every account manually.
    performanceTrackingMode: stored.performanceTrackingMode === "disabled" ? ("disabled" as const) : ("manual" as const),
    balance: numberRule(stored.balance),
    interestRate: numberRule(stored.interestRate),
    incomeFrequency: frequencyRule(stored.incomeFrequency, "monthly"),
  };
}

export function normalizeSavingsAccountAsset(value: unknown, context: RecordNormalizationContext): SavingsAccountAsset {
  const stored = asStored(value);
  const base = baseFields(stored, nowIso());
  return withUpdatePreferences(
    overlay(
      createSavingsAccountAsset(base),
      stored,
      {
        ...accountCommon(stored, context, base),
        accountType: oneOf(savingsAccountTypes, stored.accountType) ? stored.accountType : "current_account",
      },
      commonLegacy,
    ),
    stored,
  );
}

export function normalizeCashInvestmentAsset(value: unknown, context: RecordNormalizationContext): CashInvestmentAsset {
  const stored = asStored(value);
  const base = baseFields(stored, nowIso());
  return withUpdatePreferences(
    overlay(
      createCashInvestmentAsset(base),
      stored,
      {
        ...accountCommon(stored, context, base),
        investmentType: oneOf(cashInvestmentTypes, stored.investmentType) ? stored.investmentType : "crowdlending",
      },
      commonLegacy,
    ),
    stored,
  );
}

export function normalizeOtherAsset(value: unknown, context: RecordNormalizationContext): OtherAsset {
  const stored = asStored(value);
  const base = baseFields(stored, nowIso());
  return withUpdatePreferences(
    overlay(
      createOtherAsset(base),
      stored,
      {
        ...assetCommon(stored, context, base),
        name: textRule(stored.name),
        assetType: oneOf(otherAssetTypes, stored.assetType) ? stored.assetType : "other",
        description: textRule(stored.description),
        purchaseDate: requireBusinessDate(stored.purchaseDate),
        quantity: numberRule(stored.quantity),
        purchasePrice: numberRule(stored.purchasePrice),
        currentValue: numberRule(stored.currentValue),
        incomeMode: stored.incomeMode === "rent" ? "rent" : "yield",
        rentalIncome: numberRule(stored.rentalIncome),
        yieldRate: numberRule(stored.yieldRate),
        incomeFrequency: frequencyRule(stored.incomeFrequency, "monthly"),
        imageDataUrl: textRule(stored.imageDataUrl),
      },
      commonLegacy,
    ),
    stored,
  );
}

// ---------------------------------------------------------------------------
// Loans

/** Associations: one of the eight asset families and a non-empty text id, reduced and de-duplicated. */
export function normalizeAssociatedAssets(value: unknown): AssetRef[] {
  if (!Array.isArray(value)) return [];
  const seen = new Set<string>();
  const refs: AssetRef[] = [];
  for (const entry of value) {
    if (!isRecord(entry) || !oneOf(assetFamilies, entry.family) || typeof entry.id !== "string" || entry.id === "") continue;
    const key = `${entry.family}:${entry.id}`;
    if (seen.has(key)) continue;
    seen.add(key);
    refs.push({ family: entry.family, id: entry.id });
  }
  return refs;
}

/** Loan history: points with a date-form date, amounts at least 0 and rounded to cents, sorted by date. */
export function normalizeLoanHistory(value: unknown): LoanHistoryPoint[] {
  if (!Array.isArray(value)) return [];
  const points: LoanHistoryPoint[] = [];
  for (const entry of value) {
    if (!isRecord(entry) || !hasIsoDateShape(entry.date)) continue;
    points.push({
      date: entry.date,
      remainingPrincipal: roundToCents(atLeastZero(entry.remainingPrincipal)),
      remainingPrincipalInPrimaryCurrency: roundToCents(atLeastZero(entry.remainingPrincipalInPrimaryCurrency)),
    });
  }
  return points.sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
}

/**
 * The field rules of a loan of the given collection, before evaluation: the
 * derived figures are carried as numbers and recomputed by the loan
 * evaluation, which the document normaliser runs next.
 */
export function normalizeLoanFields(value: unknown, family: LiabilityFamily, context: RecordNormalizationContext): Loan {
  const stored = asStored(value);
  const now = nowIso();
  const personal = family === "personal_loans";
  const today = todayIsoDate();
  const duration = Math.trunc(numberRule(stored.durationMonths));
  const startDate = dateFormRule(stored.startDate);
  const valuationDate = dateFormRule(stored.valuationDate);
  const defaults = personal ? createPersonalLoan(context.primaryCurrency) : createRealEstateLoan(context.primaryCurrency);
  return withUpdatePreferences(
    overlay(
      defaults,
      stored,
      {
        ...baseFields(stored, now),
        subscriptionDate: requireBusinessDate(stored.subscriptionDate),
        family,
        supportId: supportIdRule(stored),
        associatedAssets: normalizeAssociatedAssets(stored.associatedAssets),
        name: textRule(stored.name),
        description: textRule(stored.description),
        loanKind: personal ? "amortizing" : oneOf(loanKinds, stored.loanKind) ? stored.loanKind : "amortizing",
        rateKind: oneOf(rateKinds, stored.rateKind) ? stored.rateKind : "fixed",
        trackingMode: stored.trackingMode === "manual" ? "manual" : "automatic",
        currency: currencyRule(stored.currency, context.primaryCurrency),
        initialPrincipal: numberRule(stored.initialPrincipal),
        startDate: startDate === "" ? today : startDate,
        endDate: personal ? "" : dateFormRule(stored.endDate),
        durationMonths: Math.max(1, duration === 0 ? 1 : duration),
        annualRate: numberRule(stored.annualRate),
        paymentFrequency: oneOf(loanPaymentFrequencies, stored.paymentFrequency) ? stored.paymentFrequency : "monthly",
        insuranceAmount: numberRule(stored.insuranceAmount),
        valuationDate: valuationDate === "" ? today : valuationDate,
        manualRemainingPrincipal: numberRule(stored.manualRemainingPrincipal),
        manualPaymentAmount: numberRule(stored.manualPaymentAmount),
        manualCurrentRate: numberRule(stored.manualCurrentRate),
        manualExpectedEndDate: dateFormRule(stored.manualExpectedEndDate),
        paymentAmount: numberRule(stored.paymentAmount),
        remainingPrincipal: numberRule(stored.remainingPrincipal),
        remainingPrincipalInPrimaryCurrency: numberRule(stored.remainingPrincipalInPrimaryCurrency),
        repaidPrincipal: numberRule(stored.repaidPrincipal),
        paidInterest: numberRule(stored.paidInterest),
        remainingInterest: numberRule(stored.remainingInterest),
        cumulativeInterest: numberRule(stored.cumulativeInterest),
        totalCreditCost: numberRule(stored.totalCreditCost),
        estimatedEndDate: dateFormRule(stored.estimatedEndDate),
        history: normalizeLoanHistory(stored.history),
        notes: textRule(stored.notes),
      },
      commonLegacy,
    ),
    stored,
  );
}
