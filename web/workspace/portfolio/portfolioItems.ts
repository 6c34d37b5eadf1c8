// The positions of the portfolio page: one entry per asset and loan with its
// section, value and performance in the primary currency, and the search that
// filters them. Pure functions over the document.

import { familyCollections } from "../../document/constants";
import { evaluatePersonalLoan, evaluateRealEstateLoan } from "../../document/loans";
import { computePerformance, performanceGain } from "../../document/balance";
import { convertAmount, metalPriceKey } from "../../document/money";
import { debtAllocationByAsset, grossAssetValue, netOfAllocatedDebt, preciousMetalPurchaseCost, preciousMetalValue } from "../../document/valuation";
import type { AnyAsset, AssetFamily, Family, Loan, LiabilityFamily, VoreviDocument } from "../../document/types";
import { boundedText } from "../../shared/text";

/** The page's sections in their fixed order, with the family order used inside supports and the card colour. */
export const portfolioSections = [
  { id: "savings", family: "savings", dialogFamily: "savings", order: 10, color: "#a27f28" },
  { id: "real-estate", family: "real_estate", dialogFamily: "realEstate", order: 20, color: "#4f8b63" },
  { id: "scpi", family: "scpi", dialogFamily: "scpi", order: 30, color: "#916d50" },
  { id: "securities", family: "securities", dialogFamily: "securities", order: 40, color: "#4a78a8" },
  { id: "crypto", family: "crypto", dialogFamily: "crypto", order: 50, color: "#8f6ab0" },
  { id: "precious-metals", family: "precious_metals", dialogFamily: "preciousMetals", order: 60, color: "#b28c3f" },
  { id: "cash-investments", family: "cash_investments", dialogFamily: "cashInvestments", order: 70, color: "#4f9a91" },
  { id: "other-assets", family: "other_assets", dialogFamily: "otherAssets", order: 80, color: "#9b6b4f" },
  { id: "real-estate-loans", family: "real_estate_loans", dialogFamily: "legacy", order: 90, color: "#8a3f26" },
  { id: "personal-loans", family: "personal_loans", dialogFamily: "legacy", order: 91, color: "#8a3f26" },
] as const satisfies readonly { id: string; family: Family; dialogFamily: string; order: number; color: string }[];

export type PortfolioSection = (typeof portfolioSections)[number];

export const undefinedDepositaryKey = "__undefined__";
export const noSupportKey = "__none__";

export function isLiabilityFamily(family: Family): family is LiabilityFamily {
  return family === "real_estate_loans" || family === "personal_loans";
}

export interface PortfolioItem {
  readonly section: PortfolioSection;
  readonly record: AnyAsset | Loan;
  readonly id: string;
  readonly name: string;
  /** Value in the primary currency (remaining principal for a loan); 0 without a rate. */
  readonly value: number;
  /** Gain and cost in the primary currency; undefined when there is no performance. */
  readonly gain?: number;
  readonly cost?: number;
  readonly supportKey: string;
  readonly depositaryKey: string;
}

export function performanceRate(gain: number | undefined, cost: number | undefined): number | undefined {
  return gain !== undefined && cost !== undefined && cost > 0 ? (gain / cost) * 100 : undefined;
}

/** Sum of gains over sum of costs, times 100; undefined when the costs are not above 0. */
export function aggregatePerformance(items: readonly Pick<PortfolioItem, "gain" | "cost">[]): number | undefined {
  let gain = 0;
  let cost = 0;
  for (const item of items) {
    if (item.gain === undefined || item.cost === undefined) continue;
    gain += item.gain;
    cost += item.cost;
  }
  return cost > 0 ? (gain / cost) * 100 : undefined;
}

function converted(document: VoreviDocument, amount: number, currency: string): number | undefined {
  const result = convertAmount(amount, currency, document.primaryCurrency, document.exchangeRates);
  return result.status === "available" ? result.value : undefined;
}

function performanceOf(document: VoreviDocument, family: Family, record: AnyAsset | Loan, value: number): { gain?: number; cost?: number } {
  const currency = (record as { currency: string }).currency;
  const from = (amount: number) => converted(document, amount, currency);
  const performance = (cost: number | undefined, income = 0) => {
    if (cost === undefined) return {};
    const result = computePerformance(value, cost, income);
    return result === null ? {} : { gain: result.amount, cost };
  };
  switch (family) {
    case "savings":
    case "cash_investments": {
      const account = record as Extract<AnyAsset, { depositAmount: number }>;
      const gain = performanceGain(account);
      if (gain === null) return {};
      const gainValue = from(gain);
      const cost = from(account.depositAmount);
      return gainValue === undefined || cost === undefined || !(cost > 0) ? {} : { gain: gainValue, cost };
    }
    case "real_estate": {
      const asset = record as Extract<AnyAsset, { netRentalIncomeReceived: number }>;
      const income = from(asset.netRentalIncomeReceived);
      return income === undefined ? {} : performance(from(asset.purchasePrice), income);
    }
    case "scpi": {
      const asset = record as Extract<AnyAsset, { shareCount: number }>;
      const income = from(asset.netDividendsReceived);
      return income === undefined ? {} : performance(from(asset.shareCount * asset.purchasePricePerShare), income);
    }
    case "securities": {
      const asset = record as Extract<AnyAsset, { symbol: string; netDividendsReceived: number }>;
      const income = from(asset.netDividendsReceived);
      return income === undefined ? {} : performance(from(asset.quantity * asset.purchasePrice), income);
    }
    case "crypto":
    case "other_assets": {
      const asset = record as { quantity: number; purchasePrice: number };
      return performance(from(asset.quantity * asset.purchasePrice));
    }
    case "precious_metals": {
      const asset = record as Extract<AnyAsset, { metal: string }>;
      const price = document.preciousMetalPrices[metalPriceKey(asset.metal, document.primaryCurrency)]?.pricePerGram ?? 0;
      if (!(price > 0)) return {};
      return performance(from(preciousMetalPurchaseCost(asset)));
    }
    default:
      return {};
  }
}

function valueOf(document: VoreviDocument, family: Family, record: AnyAsset | Loan, allocation: ReadonlyMap<string, number>): number {
  if (family === "real_estate_loans") return evaluateRealEstateLoan(document, record as Loan).remainingPrincipalInPrimaryCurrency;
  if (family === "personal_loans") return evaluatePersonalLoan(document, record as Loan).remainingPrincipalInPrimaryCurrency;
  const asset = record as AnyAsset;
  const gross = grossAssetValue(document, family as AssetFamily, asset);
  if (family === "precious_metals") {
    const metal = asset as Extract<AnyAsset, { metal: string }>;
    const price = document.preciousMetalPrices[metalPriceKey(metal.metal, document.primaryCurrency)]?.pricePerGram ?? 0;
    return price > 0 ? preciousMetalValue(metal, price) : 0;
  }
  if (family === "real_estate" || family === "scpi") return netOfAllocatedDebt(document, family, asset.id, gross, allocation);
  return Number.isFinite(gross) ? gross : 0;
}

/** Every asset and loan of the document, in section order. */
export function portfolioItems(document: VoreviDocument): PortfolioItem[] {
  const allocation = debtAllocationByAsset(document);
  const supports = new Map(document.supports.map((support) => [support.id, support]));
  const items: PortfolioItem[] = [];
  for (const section of portfolioSections) {
    const records = document[familyCollections[section.family]] as readonly (AnyAsset | Loan)[];
    for (const record of records) {
      const support = supports.get(record.supportId);
      const value = valueOf(document, section.family, record, allocation);
      items.push({
        section,
        record,
        id: record.id,
        name: boundedText(record.name),
        value,
        ...performanceOf(document, section.family, record, value),
        supportKey: support?.id ?? noSupportKey,
        depositaryKey: support?.depositaryId ? support.depositaryId : undefinedDepositaryKey,
      });
    }
  }
  return items;
}

/** Unicode NFD, combining marks removed, trimmed, lower-cased in the locale. */
export function normalizeSearchQuery(text: string, bcp47Locale: string): string {
  // Plain ASCII lower-cases alike in all fourteen interface languages, and much faster without the locale.
  if (/^[\x20-\x7e]*$/.test(text)) return text.trim().toLowerCase();
  return text.normalize("NFD").replace(/[\u0300-\u036f]/g, "").trim().toLocaleLowerCase(bcp47Locale);
}
