// The portfolio properties draft: rates and prices as texts, the checks of
// Apply, and what the workspace stores in one step.

import { equalOwnershipShares } from "../document/factories";
import { currencyPairKey } from "../document/money";
import type { DocumentPermissions, ExchangeRate, Owner, PreciousMetalPrice, VoreviDocument } from "../document/types";
import { preciousMetalLabels } from "../i18n/labels";
import { defaultPortfolioName, type Locale } from "../i18n/locales";
import { formatDecimalValue, parseDecimalInput } from "../i18n/decimalText";
import { labelOf } from "./texts";

export interface RateRow {
  readonly key: string;
  readonly record: ExchangeRate;
  readonly text: string;
}

export interface PriceRow {
  readonly key: string;
  readonly record: PreciousMetalPrice;
  readonly text: string;
}

function numberText(value: number, locale: Locale): string {
  return formatDecimalValue(value, undefined, locale);
}

function ownEntries<T>(map: Readonly<Record<string, T>>): [string, T][] {
  return Object.keys(map).map((key) => [key, map[key]]);
}

/** Rates sorted by "from_to" in code-unit order. */
export function rateRows(document: VoreviDocument, locale: Locale): RateRow[] {
  const rows = ownEntries(document.exchangeRates).map(([key, record]) => ({ key, record, text: numberText(record.rate, locale) }));
  const sortKey = (row: RateRow) => `${row.record.from}_${row.record.to}`;
  return rows.sort((a, b) => (sortKey(a) < sortKey(b) ? -1 : sortKey(a) > sortKey(b) ? 1 : 0));
}

/** Prices sorted by the metal's name in the interface language, then by currency code. */
export function priceRows(document: VoreviDocument, locale: Locale): PriceRow[] {
  const rows = ownEntries(document.preciousMetalPrices).map(([key, record]) => ({ key, record, text: numberText(record.pricePerGram, locale) }));
  const name = (row: PriceRow) => labelOf(preciousMetalLabels, locale, row.record.metal);
  return rows.sort((a, b) => name(a).localeCompare(name(b), locale) || (a.record.currency < b.record.currency ? -1 : a.record.currency > b.record.currency ? 1 : 0));
}

/** The number of a rate or price text in the interface language, or undefined when it is empty, not a number or negative. */
export function readAmountText(text: string, locale: Locale): number | undefined {
  const value = parseDecimalInput(text, locale);
  return value !== undefined && value >= 0 ? value : undefined;
}

/** True when the row's pair, in either direction, is highlighted. */
export function isHighlightedPair(record: Pick<ExchangeRate, "from" | "to">, pairs: readonly { from: string; to: string }[]): boolean {
  const forward = currencyPairKey(record.from, record.to);
  const backward = currencyPairKey(record.to, record.from);
  return pairs.some((pair) => {
    const key = currencyPairKey(pair.from, pair.to);
    return key === forward || key === backward;
  });
}

export interface PortfolioPropertiesResult {
  readonly name: string;
  readonly primaryCurrency: string;
  readonly autoSave: boolean;
  readonly exchangeRates: Readonly<Record<string, ExchangeRate>>;
  readonly preciousMetalPrices: Readonly<Record<string, PreciousMetalPrice>>;
  readonly owners: readonly Owner[];
  readonly primaryOwnerId: string;
  readonly localAiPermissions: DocumentPermissions;
  readonly mcpPermissions: DocumentPermissions;
}

/** The maps of Apply: each record takes its number; its `updatedAt` moves only when the number changed. */
export function appliedRates(rows: readonly RateRow[], now: string, locale: Locale): Record<string, ExchangeRate> | undefined {
  const map: Record<string, ExchangeRate> = Object.create(null);
  for (const row of rows) {
    const value = readAmountText(row.text, locale);
    if (value === undefined) return undefined;
    map[row.key] = value === row.record.rate ? row.record : { ...row.record, rate: value, updatedAt: now };
  }
  return map;
}

export function appliedPrices(rows: readonly PriceRow[], now: string, locale: Locale): Record<string, PreciousMetalPrice> | undefined {
  const map: Record<string, PreciousMetalPrice> = Object.create(null);
  for (const row of rows) {
    const value = readAmountText(row.text, locale);
    if (value === undefined) return undefined;
    map[row.key] = value === row.record.pricePerGram ? row.record : { ...row.record, pricePerGram: value, updatedAt: now };
  }
  return map;
}

/**
 * What the workspace stores: the name (blank: the locale's default name), the
 * currency, saving, rates, prices, owners, primary owner and permissions; each
 * support drops the shares of owners that no longer exist, and a support in
 * equal mode, or one that lost an owner, is split equally between the rest.
 */
export function applyPortfolioProperties(document: VoreviDocument, result: PortfolioPropertiesResult, locale: Locale): VoreviDocument {
  const name = result.name.trim();
  const known = new Set(result.owners.map((owner) => owner.id));
  const supports = document.supports.map((support) => {
    const kept = support.ownerships.filter((share) => known.has(share.ownerId));
    const lost = kept.length !== support.ownerships.length;
    if (support.ownershipMode === "equal" || lost) {
      const shares = equalOwnershipShares(kept.map((share) => share.ownerId));
      const same = shares.length === support.ownerships.length && shares.every((share, index) => share.ownerId === support.ownerships[index].ownerId && share.percentage === support.ownerships[index].percentage);
      return same ? support : { ...support, ownerships: shares };
    }
    return support;
  });
  const next: VoreviDocument = {
    ...document,
    name: name === "" ? defaultPortfolioName(locale) : name,
    primaryCurrency: result.primaryCurrency,
    autoSave: result.autoSave,
    exchangeRates: result.exchangeRates,
    preciousMetalPrices: result.preciousMetalPrices,
    owners: result.owners,
    primaryOwnerId: result.primaryOwnerId,
    localAiPermissions: result.localAiPermissions,
    mcpPermissions: result.mcpPermissions,
    supports,
  };
  return sameProperties(document, next) ? document : next;
}

/** Two plain values alike member by member (one level deep), or identical. */
function shallowAlike(a: unknown, b: unknown): boolean {
  if (Object.is(a, b)) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null || Array.isArray(a) !== Array.isArray(b)) return false;
  const keys = Object.keys(a);
  if (keys.length !== Object.keys(b).length) return false;
  return keys.every((key) => Object.prototype.hasOwnProperty.call(b, key) && Object.is((a as Record<string, unknown>)[key], (b as Record<string, unknown>)[key]));
}

/** Every member of a list or map alike one level deep. */
function membersAlike(a: unknown, b: unknown): boolean {
  if (Object.is(a, b)) return true;
  if (typeof a !== "object" || typeof b !== "object" || a === null || b === null) return false;
  const keys = Object.keys(a);
  if (keys.length !== Object.keys(b).length) return false;
  return keys.every((key) => Object.prototype.hasOwnProperty.call(b, key) && shallowAlike((a as Record<string, unknown>)[key], (b as Record<string, unknown>)[key]));
}

/**
 * True when applying the dialog changed nothing the document stores, so that
 * the document stays the same object (no undo step, not marked unsaved): the
 * dialog's draft copies the lists and maps it shows even when none of their
 * entries changed.
 */
function sameProperties(before: VoreviDocument, after: VoreviDocument): boolean {
  return (
    before.name === after.name &&
    before.primaryCurrency === after.primaryCurrency &&
    before.autoSave === after.autoSave &&
    before.primaryOwnerId === after.primaryOwnerId &&
    membersAlike(before.exchangeRates, after.exchangeRates) &&
    membersAlike(before.preciousMetalPrices, after.preciousMetalPrices) &&
    membersAlike(before.owners, after.owners) &&
    shallowAlike(before.localAiPermissions, after.localAiPermissions) &&
    shallowAlike(before.mcpPermissions, after.mcpPermissions) &&
    before.supports.every((support, index) => support === after.supports[index])
  );
}
