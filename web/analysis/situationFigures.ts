// Figures of the situation page: aggregated gains, the changes since
// yesterday, the end of last month and the start of the year, the goal
// progress and the record highs, the allocation tiles, and
// `computeSituationFigures`, the one pass that computes them all (with the
// portfolio page's family summaries and order) from the document.
import {
  addDaysToIsoDate,
  assetKey,
  computePerformance,
  convertAmount,
  evaluatePersonalLoan,
  evaluateRealEstateLoan,
  familyCollections,
  grossAssetValue,
  localIsoDate,
  metalPriceKey,
  netOfAllocatedDebt,
  performanceGain,
  performanceGainPercent,
  preciousMetalPurchaseCost,
  preciousMetalValue,
  uniqueMissingPairs,
  valuationCurrencyPairs,
} from "../document";
import type {
  AllocationView,
  AnyAsset,
  AssetFamily,
  CashInvestmentAsset,
  CryptoAsset,
  Family,
  HistoryPoint,
  Loan,
  OtherAsset,
  PreciousMetalAsset,
  RealEstateAsset,
  SavingsAccountAsset,
  ScpiAsset,
  SecuritiesAsset,
  VoreviDocument,
} from "../document";
import { evolutionViews } from "./evolution";
import { ownValue } from "./internal";
import { trendLookbackStart } from "./trend";
import { cachedValuationSnapshot } from "./snapshotCache";
import { estimateVoreviGoal, type VoreviGoalEstimate } from "./voreviGoal";
import { boundedText } from "../shared/text";

export interface Performance {
  readonly amount: number;
  readonly rate: number;
}

/** One asset's unrealised gain and what was paid for it, both in the primary currency. */
export interface GainPair {
  readonly amount: number;
  readonly purchaseValue: number;
}

export type HistoryStatKey = "today" | "month" | "year";

export interface HistoryStat {
  readonly key: HistoryStatKey;
  /** Message key of the label. */
  readonly label: "portfolio.today" | "portfolio.thisMonth" | "portfolio.thisYear";
  readonly performance: Performance | null;
}

/** Sums the gains; null when nothing with a positive purchase value is left. */
export function aggregatePerformance(pairs: readonly GainPair[]): Performance | null {
  let amount = 0;
  let purchase = 0;
  for (const pair of pairs) {
    amount += pair.amount;
    purchase += pair.purchaseValue;
  }
  if (!(purchase > 0)) return null;
  return { amount, rate: (amount / purchase) * 100 };
}

/**
 * Reference dates of the three period figures for a local calendar date:
 * the day before, the last day of the previous month and 1 January.
 */
export function historyReferenceDates(today: string): Record<HistoryStatKey, string> {
  return {
    today: addDaysToIsoDate(today, -1),
    month: addDaysToIsoDate(`${today.slice(0, 8)}01`, -1),
    year: `${today.slice(0, 4)}-01-01`,
  };
}

/** Change of the net wealth since the latest history point on or before the reference date whose value is positive. */
export function periodPerformance(history: readonly HistoryPoint[], totalVoreviValue: number, referenceDate: string): Performance | null {
  let found: HistoryPoint | null = null;
  for (const point of history) {
    if (point.date > referenceDate || !(point.totalValue > 0)) continue;
    if (found === null || point.date >= found.date) found = point;
  }
  if (found === null) return null;
  const amount = totalVoreviValue - found.totalValue;
  return { amount, rate: (amount / found.totalValue) * 100 };
}

export function voreviHistoryStats(history: readonly HistoryPoint[], totalVoreviValue: number, now: Date = new Date()): HistoryStat[] {
  const references = historyReferenceDates(localIsoDate(now));
  const labels = { today: "portfolio.today", month: "portfolio.thisMonth", year: "portfolio.thisYear" } as const;
  return (["today", "month", "year"] as const).map((key) => ({
    key,
    label: labels[key],
    performance: periodPerformance(history, totalVoreviValue, references[key]),
  }));
}

/** Progress towards the wealth goal, 0 to 100; 0 without a positive goal. */
export function voreviGoalProgress(totalVoreviValue: number, voreviGoal: number): number {
  if (!(voreviGoal > 0)) return 0;
  return Math.min(100, Math.max(0, (totalVoreviValue / voreviGoal) * 100));
}

export function remainingToGoal(totalVoreviValue: number, voreviGoal: number): number {
  return Math.max(0, voreviGoal - totalVoreviValue);
}

export interface RecordFields {
  readonly highestVoreviValue: number;
  readonly highestVoreviValueDate: string;
  readonly highestPassiveIncomeMonthlyNet: number;
  readonly highestPassiveIncomeMonthlyNetDate: string;
}

/**
 * The record fields to write when the current net wealth or monthly passive
 * income exceeds the stored record (with today's local date and `updatedAt`),
 * or null when neither does. The workspace writes them into the open document
 * directly, without an undo step, and marks it unsaved.
 */
export function recordHighUpdates(
  stored: RecordFields,
  totalVoreviValue: number,
  annualPassiveIncome: number,
  now: Date = new Date(),
): (Partial<RecordFields> & { readonly updatedAt: string }) | null {
  const today = localIsoDate(now);
  const monthly = annualPassiveIncome / 12;
  const changes: Partial<Record<keyof RecordFields, number | string>> = {};
  if (Number.isFinite(totalVoreviValue) && totalVoreviValue > stored.highestVoreviValue) {
    changes.highestVoreviValue = totalVoreviValue;
    changes.highestVoreviValueDate = today;
  }
  if (Number.isFinite(monthly) && monthly > stored.highestPassiveIncomeMonthlyNet) {
    changes.highestPassiveIncomeMonthlyNet = monthly;
    changes.highestPassiveIncomeMonthlyNetDate = today;
  }
  if (Object.keys(changes).length === 0) return null;
  return { ...(changes as Partial<RecordFields>), updatedAt: now.toISOString() };
}

/** The record shown: never below the current value. */
export function displayedHighestVoreviValue(highestVoreviValue: number, totalVoreviValue: number): number {
  return Math.max(highestVoreviValue, totalVoreviValue);
}

// ---------------------------------------------------------------------------
// The one pass of the situation page: `computeSituationFigures`

/** One tile of the wealth allocation, in the primary currency. */
export interface AllocationItem {
  /** Unique within a view. */
  readonly id: string;
  readonly label: string;
  /** May be empty. */
  readonly detail: string;
  readonly value: number;
  /** CSS colour. */
  readonly color: string;
  /** Only in the locations view; empty for the unknown location. */
  readonly countryCode?: string;
}

/** Texts the figures need, in the interface language (the workspace builds them from the catalogues). */
export interface SituationLabels {
  readonly allocationView: (view: AllocationView) => string;
  readonly savingsAccountType: (type: string) => string;
  readonly realEstatePropertyType: (type: string) => string;
  readonly realEstateCategory: (category: string) => string;
  readonly cashInvestmentType: (type: string) => string;
  readonly otherAssetType: (type: string) => string;
  readonly metal: (metal: string) => string;
  readonly metalFormat: (format: string) => string;
  /** "REIT funds (SCPI)": an SCPI without name or code. */
  readonly scpiFallback: string;
  /** "No support". */
  readonly noSupport: string;
  /** "Unnamed holding structure". */
  readonly unnamedDepositary: string;
  /** "Unknown" (location). */
  readonly unknownLocation: string;
  /** The country's name, or undefined when none is known. */
  readonly countryName: (code: string) => string | undefined;
  /** "EUR - Euro (€)". */
  readonly currencyOption: (code: string) => string;
  readonly ownerType: (type: "individual" | "company") => string;
  /** Title of a family section of the portfolio page ("savings", "real-estate", ...). */
  readonly familyTitle: (sectionId: FamilySectionId) => string;
  /** Locale comparison with base sensitivity. */
  readonly compare: (a: string, b: string) => number;
}

export type FamilySectionId =
  | "savings"
  | "real-estate"
  | "scpi"
  | "securities"
  | "crypto"
  | "precious-metals"
  | "cash-investments"
  | "other-assets"
  | "real-estate-loans"
  | "personal-loans";

export interface FamilySummary {
  readonly label: string;
  readonly value: number;
  /** Undefined for loans and families without a measurable gain. */
  readonly performanceRate?: number;
}

export interface SituationOptions {
  readonly labels: SituationLabels;
  /** The row order of the portfolio page (`compareVoreviRows` under the document's sort order). */
  readonly compareRows?: (a: { readonly label: string; readonly value: number; readonly performanceRate?: number }, b: { readonly label: string; readonly value: number; readonly performanceRate?: number }) => number;
  /** The family sections the portfolio page shows after its search filter; default: every section with an item. */
  readonly visibleFamilySections?: readonly FamilySectionId[];
  readonly now?: Date;
}

export interface SituationFigures {
  readonly totalVoreviValue: number;
  readonly grossVoreviValue: number;
  readonly currencyConversionUnavailable: boolean;
  readonly voreviPerformance: Performance | null;
  readonly familyPerformance: Readonly<Record<AssetFamily, Performance | null>>;
  readonly voreviGoalProgress: number;
  readonly remainingToGoal: number;
  readonly voreviGoalEstimate: VoreviGoalEstimate;
  readonly voreviHistoryStats: readonly HistoryStat[];
  readonly displayedHighestVoreviValue: number;
  readonly sortedAllocationViews: readonly AllocationView[];
  /** The allocation view shown: the stored one when offered, else `assets`. */
  readonly allocationView: AllocationView;
  readonly treemapItems: readonly AllocationItem[];
  readonly treemapTotalValue: number;
  readonly availableEvolutionViews: readonly string[];
  readonly familySummaries: Readonly<Record<FamilySectionId, FamilySummary>>;
  readonly familyDisplayOrder: readonly FamilySectionId[];
}

/** Allocation views in stored order. */
export const situationAllocationViews: readonly AllocationView[] = Object.freeze([
  "assets",
  "asset_types",
  "crypto",
  "precious_metals",
  "cash_investments",
  "other_assets",
  "real_estate",
  "scpi",
  "securities",
  "savings",
  "supports",
  "institutions",
  "locations",
  "currencies",
  "owners",
] as const);

/** Family views offered only while that family has at least one asset. */
export const familyAllocationViews: readonly AssetFamily[] = Object.freeze([
  "crypto",
  "precious_metals",
  "cash_investments",
  "other_assets",
  "real_estate",
  "scpi",
  "securities",
  "savings",
] as const);

export const allocationFamilyColors: Readonly<Record<AssetFamily, string>> = Object.freeze({
  savings: "#a27f28",
  cash_investments: "#4f9a91",
  real_estate: "#4f8b63",
  scpi: "#916d50",
  securities: "#4a78a8",
  crypto: "#8f6ab0",
  precious_metals: "#b28c3f",
  other_assets: "#9b6b4f",
});

const palette = {
  savings: ["#8a6d1d", "#a27f28", "#b69338", "#75652c"],
  real_estate: ["#2f6f4e", "#4f8b63", "#78a56d", "#3f776c"],
  securities: ["#355f8f", "#4a78a8", "#6a8fb8", "#536d93"],
  crypto: ["#7a5a9a", "#8f6ab0", "#a583c3", "#634880"],
  cash_investments: ["#3f827a", "#4f9a91", "#69afa8", "#36706a"],
  other_assets: ["#83563e", "#9b6b4f", "#b18466", "#704938"],
  scpi: ["#7b5941", "#916d50", "#a98261", "#694b38"],
  supports: ["#3f827a", "#4f9a91", "#69afa8", "#36706a"],
  institutions: ["#6c4f7d", "#806294", "#9878aa", "#5b486b"],
  locations: ["#8b4f58", "#a25f68", "#ba7780", "#75434b"],
  currencies: ["#486f74", "#5d8589", "#759b9e", "#3d5f64"],
  owners: ["#2f6f4e", "#6c4f7d", "#8b4f58", "#486f74"],
} as const;

export const metalColors: Readonly<Record<string, string>> = Object.freeze({
  gold: "#b28c3f",
  silver: "#8b98a6",
  platinum: "#6f8794",
  palladium: "#7d8f73",
  rhodium: "#8d76a9",
  osmium: "#5d6670",
});

const cycle = (colors: readonly string[], index: number): string => colors[index % colors.length] as string;

const familySections: readonly { readonly id: FamilySectionId; readonly family: Family }[] = [
  { id: "savings", family: "savings" },
  { id: "real-estate", family: "real_estate" },
  { id: "scpi", family: "scpi" },
  { id: "securities", family: "securities" },
  { id: "crypto", family: "crypto" },
  { id: "precious-metals", family: "precious_metals" },
  { id: "cash-investments", family: "cash_investments" },
  { id: "other-assets", family: "other_assets" },
  { id: "real-estate-loans", family: "real_estate_loans" },
  { id: "personal-loans", family: "personal_loans" },
];

/** The order of the families in the valuation (and so of the net wealth's sum). */
const valuationFamilies: readonly AssetFamily[] = [
  "real_estate",
  "scpi",
  "securities",
  "crypto",
  "precious_metals",
  "savings",
  "cash_investments",
  "other_assets",
];

/** One asset valued once: gross and net of its allocated debt, in the primary currency. */
interface ValuedAsset {
  readonly family: AssetFamily;
  readonly asset: AnyAsset;
  /** Position in its collection (colours cycle on it). */
  readonly position: number;
  readonly gross: number;
  readonly net: number;
  readonly supportId: string;
  /** The asset's currency (the primary currency for metals). */
  readonly currency: string;
}

function collectionOf(document: VoreviDocument, family: AssetFamily): readonly AnyAsset[] {
  return (document[familyCollections[family]] as readonly AnyAsset[] | undefined) ?? [];
}

/** The loans evaluated once: the debt weighing on each asset and what no asset carries. */
function evaluateLoans(document: VoreviDocument): {
  allocation: Map<string, number>;
  unallocated: number;
  realEstateRemaining: number;
  personalRemaining: number;
} {
  const allocation = new Map<string, number>();
  let unallocated = 0;
  let realEstateRemaining = 0;
  let personalRemaining = 0;
  const take = (loans: readonly Loan[] | undefined, evaluate: (context: VoreviDocument, loan: Loan) => Loan, personal: boolean) => {
    for (const loan of loans ?? []) {
      const remaining = evaluate(document, loan).remainingPrincipalInPrimaryCurrency;
      if (personal) personalRemaining += remaining;
      else realEstateRemaining += remaining;
      const associations = loan.associatedAssets ?? [];
      if (associations.length === 0) {
        unallocated += remaining;
        continue;
      }
      const kept = associations.filter(
        (entry) => typeof entry.id === "string" && entry.id !== "" && typeof entry.family === "string" && (entry.family as string) !== "",
      );
      if (kept.length === 0) continue;
      const share = remaining / kept.length;
      for (const entry of kept) {
        const key = assetKey(entry.family, entry.id);
        allocation.set(key, (allocation.get(key) ?? 0) + share);
      }
    }
  };
  // Same order as the valuation: real-estate loans first.
  take(document.realEstateLoanLiabilities, evaluateRealEstateLoan, false);
  take(document.personalLoanLiabilities, evaluatePersonalLoan, true);
  return { allocation, unallocated, realEstateRemaining, personalRemaining };
}

/** The value of one unit of a currency in the primary currency, or null when missing or not above 0. */
function rateToPrimary(document: VoreviDocument, currency: string): number | null {
  const conversion = convertAmount(1, currency, document.primaryCurrency, document.exchangeRates);
  return conversion.status === "available" && conversion.value !== null && conversion.value > 0 ? conversion.value : null;
}

/** The rates of a document's currencies, each looked up once. */
function rateCache(document: VoreviDocument): (currency: string) => number | null {
  const rates = new Map<string, number | null>();
  return (currency) => {
    let rate = rates.get(currency);
    if (rate === undefined) {
      rate = rateToPrimary(document, currency);
      rates.set(currency, rate);
    }
    return rate;
  };
}

function metalPriceInPrimary(document: VoreviDocument, metal: string): number {
  const price = ownValue(document.preciousMetalPrices, metalPriceKey(metal, document.primaryCurrency))?.pricePerGram;
  return typeof price === "number" && Number.isFinite(price) ? price : 0;
}

/** An asset's unrealised gain and purchase value in the primary currency, or null when it has none. */
export function assetGainPair(
  document: VoreviDocument,
  family: AssetFamily,
  asset: AnyAsset,
  netValue: number,
  rateOf: (currency: string) => number | null = (currency) => rateToPrimary(document, currency),
): GainPair | null {
  // toPrimaryOrNull: amount x the rate of one unit, or null without a usable rate.
  const rate = rateOf(asset.currency);
  const convert = (amount: number) => (rate === null ? null : amount * rate);
  const pair = (value: number | null, purchase: number | null, income: number | null): GainPair | null => {
    if (value === null || purchase === null || income === null) return null;
    const performance = computePerformance(value, purchase, income);
    return performance === null ? null : { amount: performance.amount, purchaseValue: purchase };
  };
  switch (family) {
    case "real_estate": {
      const record = asset as RealEstateAsset;
      const purchase = convert(record.purchasePrice);
      if (purchase === null || !(purchase > 0) || convert(record.currentValue) === null) return null;
      return pair(netValue, purchase, convert(record.netRentalIncomeReceived ?? 0) ?? 0);
    }
    case "savings":
    case "cash_investments": {
      const record = asset as SavingsAccountAsset | CashInvestmentAsset;
      const gain = performanceGain(record);
      if (gain === null || performanceGainPercent(record) === null) return null;
      const amount = convert(gain);
      const deposit = convert(record.depositAmount);
      if (amount === null || deposit === null || !(deposit > 0)) return null;
      return { amount, purchaseValue: deposit };
    }
    case "scpi": {
      const record = asset as ScpiAsset;
      if (!(record.shareCount > 0) || !(record.purchasePricePerShare > 0)) return null;
      if (convert(record.shareCount * record.resaleValuePerShare) === null) return null;
      return pair(netValue, convert(record.shareCount * record.purchasePricePerShare), convert(record.netDividendsReceived ?? 0) ?? 0);
    }
    case "securities": {
      const record = asset as SecuritiesAsset;
      if (!(record.quantity > 0) || !(record.purchasePrice > 0)) return null;
      return pair(convert(record.quantity * record.currentValue), convert(record.quantity * record.purchasePrice), convert(record.netDividendsReceived ?? 0) ?? 0);
    }
    case "crypto": {
      const record = asset as CryptoAsset;
      if (!(record.quantity > 0) || !(record.purchasePrice > 0)) return null;
      return pair(convert(record.quantity * record.currentValue), convert(record.quantity * record.purchasePrice), 0);
    }
    case "precious_metals": {
      const record = asset as PreciousMetalAsset;
      const price = metalPriceInPrimary(document, record.metal);
      if (!(price > 0)) return null;
      const purchase = convert(preciousMetalPurchaseCost(record));
      if (purchase === null || !(purchase > 0)) return null;
      return pair(preciousMetalValue(record, price), purchase, 0);
    }
    case "other_assets": {
      const record = asset as OtherAsset;
      if (!(record.quantity > 0) || !(record.purchasePrice > 0) || !(record.currentValue > 0)) return null;
      return pair(convert(record.quantity * record.currentValue), convert(record.quantity * record.purchasePrice), 0);
    }
    default:
      return null;
  }
}

/** The allocation views on offer: the eight family views only while their family has an asset, sorted by label. */
export function offeredAllocationViews(document: VoreviDocument, labels: Pick<SituationLabels, "allocationView" | "compare">): AllocationView[] {
  const offered = situationAllocationViews.filter(
    (view) => !(familyAllocationViews as readonly string[]).includes(view) || collectionOf(document, view as AssetFamily).length > 0,
  );
  return [...offered].sort((a, b) => labels.compare(labels.allocationView(a), labels.allocationView(b)));
}

/** Evolution views on offer: `assets`, `asset_types`, the families that have an asset, and one per owner from two owners on. */
export function offeredEvolutionViews(document: VoreviDocument): string[] {
  const views: string[] = [];
  for (const view of evolutionViews) {
    if (view === "assets" || view === "asset_types" || collectionOf(document, view as AssetFamily).length > 0) views.push(view);
  }
  const owners = document.owners ?? [];
  if (owners.length > 1) for (const owner of owners) views.push(`owner:${owner.id}`);
  return views;
}

function sortedItems(items: readonly AllocationItem[]): AllocationItem[] {
  // Array.prototype.sort is stable: equal values keep their build order.
  return items.filter((item) => item.value > 0).sort((a, b) => b.value - a.value);
}

function text(value: unknown): string {
  return typeof value === "string" ? value : "";
}

function firstText(...values: unknown[]): string {
  for (const value of values) {
    const candidate = text(value).trim();
    if (candidate !== "") return boundedText(text(value));
  }
  return "";
}

/** The per-asset items of a family (SCPI and crypto grouped by code when `grouped`). */
function familyItems(
  document: VoreviDocument,
  family: AssetFamily,
  valued: readonly ValuedAsset[],
  labels: SituationLabels,
  grouped: boolean,
): AllocationItem[] {
  const own = valued.filter((entry) => entry.family === family);
  const items: AllocationItem[] = [];
  if ((family === "scpi" || family === "crypto") && grouped) {
    const groups = new Map<string, { item: AllocationItem; index: number }>();
    const prefix = family === "scpi" ? "scpi-code-" : "crypto-code-";
    let groupCount = 0;
    for (const entry of own) {
      const single = itemOf(document, entry, labels);
      const code = text((entry.asset as ScpiAsset | CryptoAsset).code).trim().toLowerCase();
      if (code === "") {
        items.push(single);
        continue;
      }
      const existing = groups.get(code);
      if (existing !== undefined) {
        const merged = { ...existing.item, value: existing.item.value + single.value };
        existing.item = merged;
        items[existing.index] = merged;
        continue;
      }
      const record = entry.asset as ScpiAsset | CryptoAsset;
      const item: AllocationItem = {
        id: `${prefix}${code}`,
        label: firstText(record.name, record.code),
        detail: family === "scpi" ? "" : text(record.code),
        value: single.value,
        color: cycle(palette[family], groupCount),
      };
      groupCount += 1;
      groups.set(code, { item, index: items.length });
      items.push(item);
    }
    return items;
  }
  for (const entry of own) items.push(itemOf(document, entry, labels));
  return items;
}

function itemOf(
  document: VoreviDocument,
  entry: ValuedAsset,
  labels: SituationLabels,
): AllocationItem {
  // Values are the gross value already converted once (clamped at 0); real estate and SCPI net of their debt.
  const { asset, position } = entry;
  switch (entry.family) {
    case "savings": {
      const record = asset as SavingsAccountAsset;
      const type = labels.savingsAccountType(record.accountType);
      return { id: `savings-${record.id}`, label: firstText(record.name) || type, detail: type, value: Math.max(0, entry.gross), color: cycle(palette.savings, position) };
    }
    case "real_estate": {
      const record = asset as RealEstateAsset;
      return {
        id: `real-estate-${record.id}`,
        label: firstText(record.name) || labels.realEstatePropertyType(record.propertyType),
        detail: labels.realEstateCategory(record.category),
        value: entry.net,
        color: cycle(palette.real_estate, position),
      };
    }
    case "securities": {
      const record = asset as SecuritiesAsset;
      return {
        id: `security-${record.id}`,
        label: firstText(record.name, record.symbol) || labels.allocationView("securities"),
        detail: firstText(record.symbol) || "-",
        value: Math.max(0, entry.gross),
        color: cycle(palette.securities, position),
      };
    }
    case "crypto": {
      const record = asset as CryptoAsset;
      return {
        id: `crypto-${record.id}`,
        label: firstText(record.name, record.code) || labels.allocationView("crypto"),
        detail: firstText(record.symbol, record.code) || "-",
        value: Math.max(0, entry.gross),
        color: cycle(palette.crypto, position),
      };
    }
    case "precious_metals": {
      const record = asset as PreciousMetalAsset;
      const metal = labels.metal(record.metal);
      return {
        id: `precious-metal-${record.id}`,
        label: firstText(record.name) || metal,
        detail: `${metal} - ${labels.metalFormat(record.format)}`,
        value: Math.max(0, entry.gross),
        color: metalColors[record.metal] ?? metalColors.gold as string,
      };
    }
    case "cash_investments": {
      const record = asset as CashInvestmentAsset;
      const type = labels.cashInvestmentType(record.investmentType);
      return { id: `cash-investment-${record.id}`, label: firstText(record.name) || type, detail: type, value: Math.max(0, entry.gross), color: cycle(palette.cash_investments, position) };
    }
    case "other_assets": {
      const record = asset as OtherAsset;
      const type = labels.otherAssetType(record.assetType);
      return {
        id: `other-asset-${record.id}`,
        label: firstText(record.name) || type,
        detail: type,
        value: Math.max(0, entry.gross),
        color: cycle(palette.other_assets, position),
      };
    }
    case "scpi":
    default: {
      const record = asset as ScpiAsset;
      return { id: `scpi-${record.id}`, label: firstText(record.name, record.code) || labels.scpiFallback, detail: "", value: entry.net, color: cycle(palette.scpi, position) };
    }
  }
}

/** An asset's value as the support, holding-structure, location and currency views count it (not clamped). */
function groupedValue(entry: ValuedAsset): number {
  return entry.net;
}

const assetTypeOrder: readonly { readonly family: AssetFamily; readonly id: string }[] = [
  { family: "savings", id: "asset-type-savings" },
  { family: "cash_investments", id: "asset-type-cash-investments" },
  { family: "real_estate", id: "asset-type-real-estate" },
  { family: "scpi", id: "asset-type-scpi" },
  { family: "securities", id: "asset-type-securities" },
  { family: "crypto", id: "asset-type-crypto" },
  { family: "precious_metals", id: "asset-type-precious-metals" },
  { family: "other_assets", id: "asset-type-other-assets" },
];

/** The tiles of one allocation view, largest first, values not above 0 dropped. */
export function buildAllocationItems(
  document: VoreviDocument,
  view: AllocationView | string,
  valued: readonly ValuedAsset[],
  labels: SituationLabels,
  today: string,
): AllocationItem[] {
  const supportsById = new Map((document.supports ?? []).map((support) => [support.id, support] as const));
  const depositariesById = new Map((document.depositaries ?? []).map((depositary) => [depositary.id, depositary] as const));
  if ((familyAllocationViews as readonly string[]).includes(view)) {
    return sortedItems(familyItems(document, view as AssetFamily, valued, labels, true));
  }
  switch (view) {
    case "asset_types":
      return sortedItems(
        assetTypeOrder.map(({ family, id }) => {
          let total = 0;
          for (const item of familyItems(document, family, valued, labels, false)) total += item.value;
          return { id, label: labels.allocationView(family), detail: "", value: total, color: allocationFamilyColors[family] };
        }),
      );
    case "supports": {
      const totals = new Map<string, AllocationItem>();
      for (const entry of valued) {
        const support = supportsById.get(entry.supportId);
        const id = support === undefined ? "support-unassigned" : `support-${support.id}`;
        const existing = totals.get(id);
        const value = Math.max(0, groupedValue(entry));
        if (existing !== undefined) {
          totals.set(id, { ...existing, value: existing.value + value });
          continue;
        }
        const label = support === undefined ? labels.noSupport : firstText(support.name) || labels.noSupport;
        totals.set(id, { id, label, detail: "", value, color: "" });
      }
      return sortedItems([...totals.values()].map((item, index) => ({ ...item, color: cycle(palette.supports, index) })));
    }
    case "institutions": {
      const totals = new Map<string, AllocationItem>();
      for (const entry of valued) {
        const support = supportsById.get(entry.supportId);
        const depositary = support !== undefined ? depositariesById.get(support.depositaryId) : undefined;
        if (depositary === undefined) continue;
        const id = `institution-${depositary.id}`;
        const value = Math.max(0, groupedValue(entry));
        const existing = totals.get(id);
        if (existing !== undefined) {
          totals.set(id, { ...existing, value: existing.value + value });
          continue;
        }
        totals.set(id, {
          id,
          label: firstText(depositary.name) || labels.unnamedDepositary,
          detail: firstText(depositary.address) || "-",
          value,
          color: "",
        });
      }
      return sortedItems([...totals.values()].map((item, index) => ({ ...item, color: cycle(palette.institutions, index) })));
    }
    case "locations": {
      const totals = new Map<string, AllocationItem>();
      for (const entry of valued) {
        let code: string;
        if (entry.family === "real_estate") {
          code = text((entry.asset as RealEstateAsset).countryCode).trim().toUpperCase();
        } else {
          const support = supportsById.get(entry.supportId);
          const depositary = support !== undefined ? depositariesById.get(support.depositaryId) : undefined;
          if (depositary === undefined) continue;
          code = text(depositary.countryCode).trim().toUpperCase();
        }
        const id = `location-${code === "" ? "__unknown__" : code}`;
        const value = Math.max(0, groupedValue(entry));
        const existing = totals.get(id);
        if (existing !== undefined) {
          totals.set(id, { ...existing, value: existing.value + value });
          continue;
        }
        const label = code === "" ? labels.unknownLocation : (labels.countryName(code) ?? code);
        totals.set(id, { id, label, detail: "", value, color: "", countryCode: code });
      }
      return sortedItems([...totals.values()].map((item, index) => ({ ...item, color: cycle(palette.locations, index) })));
    }
    case "currencies": {
      const totals = new Map<string, AllocationItem>();
      for (const entry of valued) {
        const code = entry.currency;
        const id = `currency-${code}`;
        const value = Math.max(0, groupedValue(entry));
        const existing = totals.get(id);
        if (existing !== undefined) {
          totals.set(id, { ...existing, value: existing.value + value });
          continue;
        }
        totals.set(id, { id, label: code, detail: labels.currencyOption(code), value, color: "" });
      }
      return sortedItems([...totals.values()].map((item, index) => ({ ...item, color: cycle(palette.currencies, index) })));
    }
    case "owners": {
      const snapshot = cachedValuationSnapshot(document, today);
      const netByOwner = new Map((snapshot.owners ?? []).map((owner) => [owner.ownerId, owner.netValue] as const));
      return sortedItems(
        (document.owners ?? []).map((owner, index) => ({
          id: `owner-${owner.id}`,
          label: owner.name,
          detail: labels.ownerType(owner.type),
          value: Math.max(0, netByOwner.get(owner.id) ?? 0),
          color: cycle(palette.owners, index),
        })),
      );
    }
    default: {
      const items: AllocationItem[] = [];
      for (const family of ["savings", "cash_investments", "real_estate", "scpi", "securities", "crypto", "precious_metals", "other_assets"] as const) {
        items.push(...familyItems(document, family, valued, labels, family === "scpi"));
      }
      return sortedItems(items);
    }
  }
}

/** Values every asset once (gross, net of its allocated debt) with the loans evaluated once. */
function valueAssets(document: VoreviDocument, allocation: ReadonlyMap<string, number>): ValuedAsset[] {
  const valued: ValuedAsset[] = [];
  for (const family of valuationFamilies) {
    collectionOf(document, family).forEach((asset, position) => {
      const gross = grossAssetValue(document, family, asset);
      valued.push({
        family,
        asset,
        position,
        gross,
        net: netOfAllocatedDebt(document, family, asset.id, gross, allocation),
        supportId: asset.supportId,
        currency: family === "precious_metals" ? normalizeCurrencyCode(document.primaryCurrency) : normalizeCurrencyCode(asset.currency || document.primaryCurrency),
      });
    });
  }
  return valued;
}

function normalizeCurrencyCode(code: string): string {
  return text(code).trim().toUpperCase();
}

/**
 * Every figure of the situation page in one pass over the document: the loans
 * are evaluated once, each asset valued once, the history read once for the
 * three period changes, and the selected allocation view built alone.
 * Also answers the portfolio page's family summaries and order.
 */
export function computeSituationFigures(document: VoreviDocument, options: SituationOptions): SituationFigures {
  const { labels } = options;
  const now = options.now ?? new Date();
  const today = localIsoDate(now);
  const loans = evaluateLoans(document);
  const valued = valueAssets(document, loans.allocation);

  // Net and gross wealth, summed family by family in the valuation's order.
  let assetsNet = 0;
  let gross = 0;
  // Per family: net values (the valuation's sums) and gross values (the portfolio page's family values).
  const familyNet = new Map<AssetFamily, number>();
  const familyGross = new Map<AssetFamily, number>();
  for (const entry of valued) {
    familyNet.set(entry.family, (familyNet.get(entry.family) ?? 0) + entry.net);
    familyGross.set(entry.family, (familyGross.get(entry.family) ?? 0) + entry.gross);
  }
  for (const family of valuationFamilies) assetsNet += familyNet.get(family) ?? 0;
  for (const entry of valued) gross += entry.gross;
  const totalVoreviValue = assetsNet - loans.unallocated;

  // Gains
  const rates = rateCache(document);
  const allPairs: GainPair[] = [];
  const pairsByFamily = new Map<AssetFamily, GainPair[]>();
  for (const entry of valued) {
    const pair = assetGainPair(document, entry.family, entry.asset, entry.net, rates);
    if (pair === null) continue;
    allPairs.push(pair);
    const list = pairsByFamily.get(entry.family);
    if (list === undefined) pairsByFamily.set(entry.family, [pair]);
    else list.push(pair);
  }
  const familyPerformance = Object.fromEntries(
    valuationFamilies.map((family) => [family, aggregatePerformance(pairsByFamily.get(family) ?? [])]),
  ) as Record<AssetFamily, Performance | null>;

  // History: the three period references in one pass.
  const references = historyReferenceDates(today);
  const todayReference = references.today;
  const monthReference = references.month;
  const yearReference = references.year;
  let todayPoint: HistoryPoint | undefined;
  let monthPoint: HistoryPoint | undefined;
  let yearPoint: HistoryPoint | undefined;
  const history = document.history ?? [];
  let inOrder = true;
  let previousDate = "";
  for (let index = 0; index < history.length; index += 1) {
    const point = history[index] as HistoryPoint;
    const date = point.date;
    if (typeof date === "string") {
      if (date < previousDate) inOrder = false;
      previousDate = date;
    }
    if (!(point.totalValue > 0) || typeof date !== "string") continue;
    if (date <= todayReference && (todayPoint === undefined || date >= todayPoint.date)) todayPoint = point;
    if (date <= monthReference && (monthPoint === undefined || date >= monthPoint.date)) monthPoint = point;
    if (date <= yearReference && (yearPoint === undefined || date >= yearPoint.date)) yearPoint = point;
  }
  const change = (point: HistoryPoint | undefined): Performance | null =>
    point === undefined ? null : { amount: totalVoreviValue - point.totalValue, rate: ((totalVoreviValue - point.totalValue) / point.totalValue) * 100 };
  const historyStats: HistoryStat[] = [
    { key: "today", label: "portfolio.today", performance: change(todayPoint) },
    { key: "month", label: "portfolio.thisMonth", performance: change(monthPoint) },
    { key: "year", label: "portfolio.thisYear", performance: change(yearPoint) },
  ];

  // Allocation
  const sortedViews = offeredAllocationViews(document, labels);
  const allocationView = sortedViews.includes(document.allocationView) ? document.allocationView : "assets";
  const treemapItems = buildAllocationItems(document, allocationView, valued, labels, today);
  let treemapTotalValue = 0;
  for (const item of treemapItems) treemapTotalValue += item.value;

  // Family summaries and order of the portfolio page.
  const summaryValue: Record<FamilySectionId, number> = {
    savings: familyGross.get("savings") ?? 0,
    "real-estate": familyNet.get("real_estate") ?? 0,
    scpi: familyNet.get("scpi") ?? 0,
    securities: familyGross.get("securities") ?? 0,
    crypto: familyGross.get("crypto") ?? 0,
    "precious-metals": familyGross.get("precious_metals") ?? 0,
    "cash-investments": familyGross.get("cash_investments") ?? 0,
    "other-assets": familyGross.get("other_assets") ?? 0,
    "real-estate-loans": loans.realEstateRemaining,
    "personal-loans": loans.personalRemaining,
  };
  const familySummaries = Object.fromEntries(
    familySections.map(({ id, family }) => {
      const performance = isAssetFamily(family) ? familyPerformance[family] : null;
      const summary: FamilySummary = { label: labels.familyTitle(id), value: summaryValue[id], ...(performance ? { performanceRate: performance.rate } : {}) };
      return [id, summary];
    }),
  ) as Record<FamilySectionId, FamilySummary>;
  const visible =
    options.visibleFamilySections ??
    familySections.filter(({ family }) => ((document[familyCollections[family]] as readonly unknown[] | undefined) ?? []).length > 0).map(({ id }) => id);
  const compareRows = options.compareRows ?? ((a, b) => labels.compare(a.label, b.label));
  const familyDisplayOrder = [...visible].sort((a, b) => compareRows(familySummaries[a], familySummaries[b]));

  const missingPairs = uniqueMissingPairs(document.exchangeRates, valuationCurrencyPairs(document));

  return {
    totalVoreviValue,
    grossVoreviValue: gross,
    currencyConversionUnavailable: missingPairs.length > 0,
    voreviPerformance: aggregatePerformance(allPairs),
    familyPerformance,
    voreviGoalProgress: voreviGoalProgress(totalVoreviValue, document.voreviGoal),
    remainingToGoal: remainingToGoal(totalVoreviValue, document.voreviGoal),
    voreviGoalEstimate: estimateVoreviGoal(trendWindow(history, inOrder, trendLookbackStart(now)), totalVoreviValue, document.voreviGoal, now),
    voreviHistoryStats: historyStats,
    displayedHighestVoreviValue: displayedHighestVoreviValue(document.highestVoreviValue, totalVoreviValue),
    sortedAllocationViews: sortedViews,
    allocationView,
    treemapItems,
    treemapTotalValue,
    availableEvolutionViews: offeredEvolutionViews(document),
    familySummaries,
    familyDisplayOrder,
  };
}

/** The points a trend can read (dated on or after the look-back start): the tail of a history in date order, else all of it. */
function trendWindow(history: readonly HistoryPoint[], inOrder: boolean, lookbackStart: string): readonly HistoryPoint[] {
  if (!inOrder) return history;
  let start = history.length;
  while (start > 0) {
    const date = history[start - 1]?.date;
    if (typeof date !== "string") return history;
    if (date < lookbackStart) break;
    start -= 1;
  }
  return start === 0 ? history : history.slice(start);
}

function isAssetFamily(family: Family): family is AssetFamily {
  return family !== "real_estate_loans" && family !== "personal_loans";
}
