// Asset values shared by the read tools: gross value in the asset's own
// currency, cost and performance, conversion records and converted totals.

import {
  assetFamilies,
  convertAmount,
  familyCollections,
  findExchangeRate,
  normalizeCurrencyPair,
  preciousMetalValue,
  metalPriceKey,
  uniqueMissingPairs,
  type CurrencyPair,
} from "../document";
import type { AnyAsset, AssetFamily, VoreviDocument } from "../document/types";
import { jsonSchemaBuilder as s } from "./schemaBuilder";

const num = (value: unknown): number => (typeof value === "number" && Number.isFinite(value) ? value : 0);

export interface AssetEntry {
  readonly family: AssetFamily;
  readonly asset: AnyAsset;
}

/** Every asset of the document, family by family in the contract's order. */
export function documentAssets(document: VoreviDocument): AssetEntry[] {
  const out: AssetEntry[] = [];
  for (const family of assetFamilies) {
    const key = familyCollections[family];
    for (const asset of (document[key] ?? []) as readonly AnyAsset[]) out.push({ family, asset });
  }
  return out;
}

/** Gross value in the asset's own currency (precious metals: in the primary currency). */
export function assetGrossValue(document: VoreviDocument, family: AssetFamily, asset: AnyAsset): number {
  const a = asset as unknown as Record<string, unknown>;
  switch (family) {
    case "real_estate":
      return num(a.currentValue);
    case "scpi":
      return num(a.shareCount) * num(a.resaleValuePerShare);
    case "securities":
    case "crypto":
    case "other_assets":
      return num(a.quantity) * num(a.currentValue);
    case "savings":
    case "cash_investments":
      return num(a.balance);
    case "precious_metals": {
      const prices = document.preciousMetalPrices ?? {};
      const key = metalPriceKey(a.metal, document.primaryCurrency);
      const perGram = Object.hasOwn(prices, key) ? num(prices[key].pricePerGram) : 0;
      return preciousMetalValue(asset as never, perGram);
    }
    default:
      return 0;
  }
}

/** The currency an asset's gross value is expressed in. */
export function assetValueCurrency(document: VoreviDocument, family: AssetFamily, asset: AnyAsset): string {
  return family === "precious_metals" ? document.primaryCurrency : asset.currency || document.primaryCurrency;
}

export interface ConversionRecord {
  readonly value: number | null;
  readonly currency: string;
  readonly rate: number | null;
  readonly rateState: "missing" | "identity" | "known" | "known_reverse";
  readonly sourceCurrency?: string;
  readonly rateUpdatedAt?: string;
}

export function convertToPrimary(document: VoreviDocument, amount: number, from: string): ConversionRecord {
  const target = document.primaryCurrency;
  const pair = normalizeCurrencyPair(from, target);
  if (pair.from === pair.to || pair.from === "") return { value: amount, currency: target, rate: 1, rateState: "identity" };
  const conversion = convertAmount(amount, pair.from, pair.to, document.exchangeRates);
  if (conversion.status !== "available" || conversion.value === null) {
    return { value: null, currency: target, rate: null, rateState: "missing", sourceCurrency: pair.from };
  }
  const lookup = findExchangeRate(document.exchangeRates, pair.from, pair.to);
  const reverse = lookup?.direction === "reverse";
  const rates = document.exchangeRates ?? {};
  const key = reverse ? `${pair.to}_${pair.from}` : `${pair.from}_${pair.to}`;
  const stored = (Object.hasOwn(rates, key) ? rates[key] : undefined) as { updatedAt?: unknown } | undefined;
  return {
    value: conversion.value,
    currency: target,
    rate: conversion.rate,
    rateState: reverse ? "known_reverse" : "known",
    ...(typeof stored?.updatedAt === "string" ? { rateUpdatedAt: stored.updatedAt } : {}),
  };
}

export interface GrossTotals {
  readonly grossValue: number | null;
  readonly grossValueCurrency: string;
  readonly currencyConversionState: "available" | "unavailable";
  readonly unavailableCurrencyPairs: readonly { from: string; to: string }[];
}

export function grossTotals(document: VoreviDocument, assets: readonly AssetEntry[]): GrossTotals {
  let total = 0;
  const missing: { from: string; to: string }[] = [];
  for (const { family, asset } of assets) {
    const converted = convertToPrimary(document, assetGrossValue(document, family, asset), assetValueCurrency(document, family, asset));
    if (converted.value === null) missing.push({ from: converted.sourceCurrency ?? "", to: document.primaryCurrency });
    else total += converted.value;
  }
  return {
    grossValue: missing.length > 0 ? null : total,
    grossValueCurrency: document.primaryCurrency,
    currencyConversionState: missing.length > 0 ? "unavailable" : "available",
    unavailableCurrencyPairs: missing,
  };
}

/** Cost of an asset in its own currency (Part of the performance record). */
export function assetCost(family: AssetFamily, asset: AnyAsset): number {
  const a = asset as unknown as Record<string, unknown>;
  switch (family) {
    case "real_estate":
      return num(a.purchasePrice);
    case "scpi":
      return num(a.shareCount) * num(a.purchasePricePerShare);
    case "securities":
    case "crypto":
    case "other_assets":
      return num(a.quantity) * num(a.purchasePrice);
    case "savings":
    case "cash_investments":
      return num(a.depositAmount) - num(a.withdrawalAmount);
    case "precious_metals":
      return num(a.quantity) * num(a.purchasePricePerUnit);
    default:
      return 0;
  }
}

export const currencyPairSchema = s.object({ from: s.string(), to: s.string() });

export const grossTotalsMembers = {
  grossValue: s.nullable(s.number()),
  grossValueCurrency: s.describe(
    s.string(),
    "ISO 4217 unit of grossValue: the result envelope's primaryCurrency, independent of the support's persisted currency. A null grossValue remains unavailable, not zero.",
  ),
  currencyConversionState: s.enum(["available", "unavailable"]),
  unavailableCurrencyPairs: s.array(currencyPairSchema),
};

/**
 * The currency pairs that valuing the document needs and its rates cannot
 * convert: the same pairs as the document model's valuation pairs (assets
 * other than metals, loans and income charges into the primary currency),
 * gathered by distinct currency first so that a large portfolio with few
 * currencies is checked once per currency.
 */
export function missingValuationPairs(document: VoreviDocument): CurrencyPair[] {
  const currencies = new Set<unknown>();
  const collections = [
    document.realEstateAssets,
    document.scpiAssets,
    document.securitiesAssets,
    document.cryptoAssets,
    document.savingsAccountAssets,
    document.cashInvestmentAssets,
    document.otherAssets,
    document.realEstateLoanLiabilities,
    document.personalLoanLiabilities,
  ] as readonly (readonly { readonly currency?: unknown }[] | undefined)[];
  for (const collection of collections) for (const item of collection ?? []) currencies.add(item.currency);
  for (const asset of [...(document.realEstateAssets ?? []), ...(document.scpiAssets ?? [])]) {
    for (const row of asset.incomeExpenses ?? []) currencies.add(row.currency);
  }
  const primary = document.primaryCurrency;
  const pairs: CurrencyPair[] = [];
  for (const code of currencies) {
    const from = typeof code === "string" ? code.trim() : "";
    if (from === "" || typeof primary !== "string" || from.toUpperCase() === primary.trim().toUpperCase()) continue;
    pairs.push({ from, to: primary.trim() });
  }
  return uniqueMissingPairs(document.exchangeRates, pairs);
}
