// How quickly the assets could be turned into cash (five availability levels),
// and the exchange rates the analysis page asks for before its figures are
// complete.

import { currencyValuedAssetCollections, debtAllocationByAsset, hasExchangeRate, metalPriceKey, netOfAllocatedDebt, preciousMetalValue, toPrimaryCurrency } from "../document";
import type { CurrencyPair, VoreviDocument } from "../document";
import { finiteOr0, ownValue } from "./internal";

export type AvailabilityLevelNumber = 1 | 2 | 3 | 4 | 5;

export interface AvailabilityLevel {
  readonly level: AvailabilityLevelNumber;
  readonly value: number;
  readonly percent: number;
}

/** Message keys of the five levels, in level order. */
export const availabilityLevelKeys = Object.freeze([
  "analysis.availabilityImmediate",
  "analysis.availabilityFast",
  "analysis.availabilityMedium",
  "analysis.availabilitySlow",
  "analysis.availabilityVerySlow",
] as const);

function levelFrom(table: ReadonlyMap<string, AvailabilityLevelNumber>, value: unknown, fallback: AvailabilityLevelNumber): AvailabilityLevelNumber {
  return typeof value === "string" ? (table.get(value) ?? fallback) : fallback;
}

const scpiLevels = new Map<string, AvailabilityLevelNumber>([
  ["full_ownership", 4],
  ["bare_ownership", 5],
  ["usufruct", 5],
]);

const savingsLevels = new Map<string, AvailabilityLevelNumber>([
  ["current_account", 1],
  ["joint_account", 1],
  ["cash_account", 1],
  ["savings_book", 1],
  ["liquidity", 1],
  ["life_insurance", 4],
  ["term_account", 5],
  ["retirement_plan", 5],
]);

const cashInvestmentLevels = new Map<string, AvailabilityLevelNumber>([
  ["broker_cash", 1],
  ["money_market_funds", 2],
  ["short_term_bonds", 2],
  ["other", 3],
  ["crowdlending", 4],
  ["crowdfunding", 5],
]);

const otherAssetLevels = new Map<string, AvailabilityLevelNumber>([
  ["other", 4],
  ["jewelry", 4],
  ["watch", 4],
  ["artwork", 5],
  ["gemstones", 5],
  ["private_equity", 5],
  ["wine", 5],
  ["pokemon_cards", 5],
  ["collectible_banknote", 5],
  ["collectible_coin", 5],
  ["classic_car", 5],
]);

/** Price per gram of a metal in the primary currency, 0 when none is stored. */
export function metalPriceInPrimaryCurrency(document: VoreviDocument, metal: string): number {
  const price = ownValue(document.preciousMetalPrices, metalPriceKey(metal, document.primaryCurrency))?.pricePerGram;
  return typeof price === "number" && Number.isFinite(price) && price > 0 ? price : 0;
}

/**
 * The assets by availability level, in the primary currency: real estate and
 * SCPI net of their allocated debt, every other family gross. Levels 1 to 5 in
 * order; each percent is the level's share of the total (0 for a total of 0).
 */
export function computeAvailabilityBreakdown(document: VoreviDocument): AvailabilityLevel[] {
  const values = [0, 0, 0, 0, 0];
  const add = (level: AvailabilityLevelNumber, amount: number): void => {
    values[level - 1] += Math.max(0, finiteOr0(amount));
  };
  const allocation = debtAllocationByAsset(document);
  for (const asset of document.realEstateAssets ?? []) {
    const gross = toPrimaryCurrency(document, asset.currentValue, asset.currency);
    add(5, netOfAllocatedDebt(document, "real_estate", asset.id, gross, allocation));
  }
  for (const asset of document.scpiAssets ?? []) {
    const gross = toPrimaryCurrency(document, asset.shareCount * asset.resaleValuePerShare, asset.currency);
    add(levelFrom(scpiLevels, asset.ownershipType, 4), netOfAllocatedDebt(document, "scpi", asset.id, gross, allocation));
  }
  for (const asset of document.securitiesAssets ?? []) add(2, toPrimaryCurrency(document, asset.quantity * asset.currentValue, asset.currency));
  for (const asset of document.cryptoAssets ?? []) add(2, toPrimaryCurrency(document, asset.quantity * asset.currentValue, asset.currency));
  for (const asset of document.preciousMetalAssets ?? []) add(3, preciousMetalValue(asset, metalPriceInPrimaryCurrency(document, asset.metal)));
  for (const asset of document.savingsAccountAssets ?? []) {
    add(levelFrom(savingsLevels, asset.accountType, 1), toPrimaryCurrency(document, asset.balance, asset.currency));
  }
  for (const asset of document.cashInvestmentAssets ?? []) {
    add(levelFrom(cashInvestmentLevels, asset.investmentType, 3), toPrimaryCurrency(document, asset.balance, asset.currency));
  }
  for (const asset of document.otherAssets ?? []) {
    add(levelFrom(otherAssetLevels, asset.assetType, 5), toPrimaryCurrency(document, asset.quantity * asset.currentValue, asset.currency));
  }
  const total = values.reduce((sum, value) => sum + value, 0);
  return values.map((value, index) => ({
    level: (index + 1) as AvailabilityLevelNumber,
    value,
    percent: total > 0 ? (value / total) * 100 : 0,
  }));
}

/**
 * Each distinct asset currency (metals aside) that differs from the primary
 * currency and has no stored rate in either direction, paired with the
 * primary currency, in order of first appearance.
 */
export function missingValuationRatePairs(document: VoreviDocument): CurrencyPair[] {
  const primary = typeof document.primaryCurrency === "string" ? document.primaryCurrency.trim().toUpperCase() : "";
  const seen = new Set<string>();
  const pairs: CurrencyPair[] = [];
  for (const collection of currencyValuedAssetCollections(document)) {
    for (const asset of collection ?? []) {
      const currency = typeof asset.currency === "string" ? asset.currency.trim().toUpperCase() : "";
      if (currency === "" || currency === primary || seen.has(currency)) continue;
      seen.add(currency);
      if (!hasExchangeRate(document.exchangeRates, currency, primary)) pairs.push({ from: currency, to: primary });
    }
  }
  return pairs;
}
