// How concentrated the gross assets are along five axes (asset, support,
// depositary, country, currency), and the diversification score drawn from
// the largest bucket of each axis.

import { assetKey, metalPriceKey, preciousMetalValue, toPrimaryCurrency } from "../document";
import type { AnyAsset, AssetFamily, PreciousMetalAsset, VoreviDocument } from "../document";
import { metalPriceInPrimaryCurrency } from "./availability";
import { clamp, compareText, finiteOr0, ownValue } from "./internal";

export const unassignedKey = "__unassigned__";

export type ConcentrationAxis = "asset" | "support" | "depositary" | "country" | "currency";
export type ConcentrationRisk = "low" | "medium" | "high" | "critical";
export type ConcentrationLevel = "very_good" | "good" | "medium" | "concentrated" | "very_concentrated";

export const concentrationAxes: readonly ConcentrationAxis[] = Object.freeze(["asset", "support", "depositary", "country", "currency"]);

const axisWeights: Readonly<Record<ConcentrationAxis, number>> = Object.freeze({
  asset: 0.35,
  support: 0.15,
  depositary: 0.2,
  country: 0.15,
  currency: 0.15,
});

export interface ConcentrationBucket {
  readonly key: string;
  readonly name: string;
  readonly value: number;
  readonly percent: number;
  readonly risk: ConcentrationRisk;
}

export interface ConcentrationAnalysis {
  readonly totalGrossAssetValue: number;
  readonly score: number;
  readonly level: ConcentrationLevel;
  readonly concentrations: Readonly<Record<ConcentrationAxis, ConcentrationBucket>>;
  readonly counts: Readonly<Record<ConcentrationAxis, number>>;
  readonly isEmpty: boolean;
}

/** One asset with its gross value in the primary currency (at least 0). */
export interface GrossAssetItem {
  readonly family: AssetFamily;
  readonly id: string;
  readonly asset: AnyAsset;
  readonly value: number;
  readonly name: string;
  readonly currency: string;
  readonly countryCode: string;
}

function text(value: unknown): string {
  return typeof value === "string" ? value : "";
}

function firstNonBlank(...values: unknown[]): string {
  for (const value of values) if (typeof value === "string" && value.trim() !== "") return value;
  return "";
}

function metalValue(document: VoreviDocument, asset: PreciousMetalAsset): number {
  const own = ownValue(document.preciousMetalPrices, metalPriceKey(asset.metal, asset.currency))?.pricePerGram;
  if (typeof own === "number" && Number.isFinite(own)) {
    return toPrimaryCurrency(document, preciousMetalValue(asset, own), asset.currency);
  }
  return preciousMetalValue(asset, metalPriceInPrimaryCurrency(document, asset.metal));
}

/**
 * Every asset of the eight families with its gross value in the primary
 * currency (at least 0; a metal valued with the price in its own currency when
 * one is stored), its display name, currency and country.
 */
export function grossAssetItems(document: VoreviDocument): GrossAssetItem[] {
  const items: GrossAssetItem[] = [];
  const push = (family: AssetFamily, asset: AnyAsset, value: number, name: string, countryCode = ""): void => {
    items.push({
      family,
      id: asset.id,
      asset,
      value: Math.max(0, finiteOr0(value)),
      name,
      currency: text(asset.currency).toUpperCase(),
      countryCode,
    });
  };
  for (const asset of document.realEstateAssets ?? []) {
    push("real_estate", asset, toPrimaryCurrency(document, asset.currentValue, asset.currency), text(asset.name), text(asset.countryCode));
  }
  for (const asset of document.scpiAssets ?? []) {
    push("scpi", asset, toPrimaryCurrency(document, asset.shareCount * asset.resaleValuePerShare, asset.currency), firstNonBlank(asset.name, asset.code));
  }
  for (const asset of document.securitiesAssets ?? []) {
    push("securities", asset, toPrimaryCurrency(document, asset.quantity * asset.currentValue, asset.currency), firstNonBlank(asset.name, asset.symbol));
  }
  for (const asset of document.cryptoAssets ?? []) {
    push("crypto", asset, toPrimaryCurrency(document, asset.quantity * asset.currentValue, asset.currency), firstNonBlank(asset.name, asset.symbol, asset.code));
  }
  for (const asset of document.preciousMetalAssets ?? []) push("precious_metals", asset, metalValue(document, asset), text(asset.name));
  for (const asset of document.savingsAccountAssets ?? []) {
    push("savings", asset, toPrimaryCurrency(document, asset.balance, asset.currency), text(asset.name));
  }
  for (const asset of document.cashInvestmentAssets ?? []) {
    push("cash_investments", asset, toPrimaryCurrency(document, asset.balance, asset.currency), text(asset.name));
  }
  for (const asset of document.otherAssets ?? []) {
    push("other_assets", asset, toPrimaryCurrency(document, asset.quantity * asset.currentValue, asset.currency), text(asset.name));
  }
  return items;
}

/** Gross values by asset key (family, colon, id), items of value 0 included. */
export function grossValuesByAssetKey(items: readonly GrossAssetItem[]): Map<string, number> {
  const values = new Map<string, number>();
  for (const item of items) values.set(assetKey(item.family, item.id), item.value);
  return values;
}

export function concentrationRisk(percent: number): ConcentrationRisk {
  if (percent <= 20) return "low";
  if (percent <= 35) return "medium";
  if (percent <= 50) return "high";
  return "critical";
}

/** Piecewise-linear interpolation through (x, y) knots sorted by x; x is clamped to the knots' range. */
export function piecewiseLinear(knots: readonly (readonly [number, number])[], x: number): number {
  if (x <= knots[0][0]) return knots[0][1];
  for (let index = 1; index < knots.length; index += 1) {
    const [x1, y1] = knots[index];
    if (x <= x1) {
      const [x0, y0] = knots[index - 1];
      return y0 + ((x - x0) / (x1 - x0)) * (y1 - y0);
    }
  }
  return knots[knots.length - 1][1];
}

const axisScoreKnots: readonly (readonly [number, number])[] = [
  [0, 100],
  [20, 80],
  [35, 55],
  [50, 30],
  [100, 0],
];

/** Score of one axis from its largest bucket's percent: 100 at 0 %, 80 at 20, 55 at 35, 30 at 50, 0 at 100. */
export function concentrationAxisScore(percent: number): number {
  return piecewiseLinear(axisScoreKnots, clamp(percent, 0, 100));
}

export function concentrationLevel(score: number): ConcentrationLevel {
  if (score >= 80) return "very_good";
  if (score >= 65) return "good";
  if (score >= 50) return "medium";
  if (score >= 30) return "concentrated";
  return "very_concentrated";
}

interface Bucket {
  name: string;
  value: number;
}

function addTo(buckets: Map<string, Bucket>, key: string, name: string, value: number): void {
  const bucket = buckets.get(key);
  if (bucket === undefined) {
    buckets.set(key, { name: key === unassignedKey ? "" : name, value });
    return;
  }
  bucket.value += value;
  if (bucket.name === "" && key !== unassignedKey) bucket.name = name;
}

function largest(buckets: ReadonlyMap<string, Bucket>, total: number): ConcentrationBucket {
  let bestKey: string | undefined;
  let best: Bucket | undefined;
  for (const [key, bucket] of buckets) {
    if (best === undefined || bucket.value > best.value || (bucket.value === best.value && compareText(key, bestKey as string) < 0)) {
      bestKey = key;
      best = bucket;
    }
  }
  if (best === undefined || bestKey === undefined) return { key: unassignedKey, name: "", value: 0, percent: 0, risk: "low" };
  const percent = total > 0 ? clamp((best.value / total) * 100, 0, 100) : 0;
  return { key: bestKey, name: best.name, value: best.value, percent, risk: concentrationRisk(percent) };
}

/** The largest bucket of each axis, the number of buckets and the diversification score of the gross assets. */
export function computeConcentrationAnalysis(document: VoreviDocument): ConcentrationAnalysis {
  const items = grossAssetItems(document).filter((item) => item.value > 0);
  const supports = new Map((document.supports ?? []).map((support) => [support.id, support] as const));
  const depositaries = new Map((document.depositaries ?? []).map((depositary) => [depositary.id, depositary] as const));
  const buckets: Record<ConcentrationAxis, Map<string, Bucket>> = {
    asset: new Map(),
    support: new Map(),
    depositary: new Map(),
    country: new Map(),
    currency: new Map(),
  };
  let total = 0;
  for (const item of items) {
    total += item.value;
    const support = supports.get(item.asset.supportId);
    const depositary = support !== undefined ? depositaries.get(support.depositaryId) : undefined;
    addTo(buckets.asset, item.id, item.name, item.value);
    addTo(buckets.support, support !== undefined ? support.id : unassignedKey, text(support?.name), item.value);
    addTo(buckets.depositary, depositary !== undefined ? depositary.id : unassignedKey, text(depositary?.name), item.value);
    const country = item.countryCode !== "" ? item.countryCode : text(depositary?.countryCode);
    addTo(buckets.country, country !== "" ? country : unassignedKey, country, item.value);
    addTo(buckets.currency, item.currency !== "" ? item.currency : unassignedKey, item.currency, item.value);
  }
  const concentrations = {} as Record<ConcentrationAxis, ConcentrationBucket>;
  const counts = {} as Record<ConcentrationAxis, number>;
  let weighted = 0;
  for (const axis of concentrationAxes) {
    concentrations[axis] = largest(buckets[axis], total);
    counts[axis] = buckets[axis].size;
    weighted += axisWeights[axis] * concentrationAxisScore(concentrations[axis].percent);
  }
  const score = total > 0 ? clamp(Math.round(weighted), 0, 100) : 0;
  return {
    totalGrossAssetValue: total,
    score,
    level: concentrationLevel(score),
    concentrations,
    counts,
    isEmpty: items.length === 0,
  };
}
