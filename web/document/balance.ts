// Deposits, withdrawals and transfers on savings and cash-investment assets,
// the running totals that serve as the cost basis of performance, and the
// performance formula with its colour classes.

import { nowIso } from "./internal";
import { convertAmount, normalizeCurrencyPair } from "./money";
import type {
  AccountAsset,
  CashInvestmentAsset,
  ExchangeRateMap,
  SavingsAccountAsset,
  Support,
  VoreviDocument,
} from "./types";

export type BalanceFamily = "savings" | "cash_investments";

export type BalanceAccount =
  | { readonly family: "savings"; readonly asset: SavingsAccountAsset }
  | { readonly family: "cash_investments"; readonly asset: CashInvestmentAsset };

export interface BalanceOperation {
  readonly family: BalanceFamily;
  readonly assetId: string;
  readonly kind: "deposit" | "withdrawal";
  /** Currency of the amount. */
  readonly currency: string;
  /** At least 0. */
  readonly amount: number;
  /** The asset's balance after the operation, in the asset's currency (computed by the caller). */
  readonly finalBalance: number;
}

export interface BalanceTransferEnd {
  readonly family: BalanceFamily;
  readonly assetId: string;
}

export interface BalanceTransfer {
  readonly source: BalanceTransferEnd;
  readonly destination: BalanceTransferEnd;
  readonly currency: string;
  /** Above 0. */
  readonly amount: number;
}

export type BalanceTransferError =
  | { readonly kind: "invalid-operation" }
  | { readonly kind: "missing-exchange-rate"; readonly from: string; readonly to: string };

export type BalanceTransferResult =
  | { readonly ok: true; readonly document: VoreviDocument }
  | { readonly ok: false; readonly error: BalanceTransferError };

export type PerformanceBasis =
  | { readonly status: "disabled" }
  | { readonly status: "available"; readonly depositAmount: number; readonly withdrawalAmount: number }
  | { readonly status: "unavailable"; readonly missingCurrencyPair?: { readonly from: string; readonly to: string } };

export interface Performance {
  /** Gain in the currency of the inputs. */
  readonly amount: number;
  /** Gain in percent of the cost. */
  readonly rate: number;
}

type BalanceDocument = Pick<VoreviDocument, "savingsAccountAssets" | "cashInvestmentAssets">;

/** The savings assets, then the cash-investment assets, each with its family. */
export function balanceAccounts(document: BalanceDocument): BalanceAccount[] {
  return [
    ...(document.savingsAccountAssets ?? []).map((asset) => ({ family: "savings" as const, asset })),
    ...(document.cashInvestmentAssets ?? []).map((asset) => ({ family: "cash_investments" as const, asset })),
  ];
}

/** A blank operation on an asset (or on none): its currency, amount 0, its current balance. */
export function emptyBalanceOperation(
  asset: AccountAsset | undefined,
  primaryCurrency: string,
  family: BalanceFamily = "savings",
): BalanceOperation {
  return {
    family,
    assetId: asset?.id ?? "",
    kind: "deposit",
    currency: asset?.currency ?? primaryCurrency,
    amount: 0,
    finalBalance: asset?.balance ?? 0,
  };
}

/** The converted amount, or null without a usable rate. */
export function convertOrNull(amount: number, from: string, to: string, rates: ExchangeRateMap | undefined): number | null {
  const conversion = convertAmount(amount, from, to, rates);
  return conversion.status === "available" ? conversion.value : null;
}

function findAccount(document: BalanceDocument, family: unknown, assetId: unknown): BalanceAccount | undefined {
  return balanceAccounts(document).find((account) => account.family === family && account.asset.id === assetId);
}

function findSupport(document: Pick<VoreviDocument, "supports">, supportId: string): Support | undefined {
  return (document.supports ?? []).find((support) => support.id === supportId);
}

type AssetUpdate = (asset: AccountAsset) => AccountAsset;

/** Replaces assets by id within their collections; untouched collections stay the same objects. */
function withAccountUpdates(
  document: VoreviDocument,
  updates: readonly { readonly family: BalanceFamily; readonly id: string; readonly update: AssetUpdate }[],
): VoreviDocument {
  let savings = document.savingsAccountAssets;
  let cash = document.cashInvestmentAssets;
  for (const { family, id, update } of updates) {
    if (family === "savings") {
      savings = savings.map((asset) => (asset.id === id ? (update(asset) as SavingsAccountAsset) : asset));
    } else {
      cash = cash.map((asset) => (asset.id === id ? (update(asset) as CashInvestmentAsset) : asset));
    }
  }
  return { ...document, savingsAccountAssets: savings, cashInvestmentAssets: cash };
}

function withSupportUpdates(
  document: VoreviDocument,
  updates: readonly { readonly id: string; readonly update: (support: Support) => Support }[],
): VoreviDocument {
  if (updates.length === 0) return document;
  let supports = document.supports;
  for (const { id, update } of updates) supports = supports.map((support) => (support.id === id ? update(support) : support));
  return { ...document, supports };
}

/**
 * Records a deposit or a withdrawal: sets the balance the caller computed and,
 * where performance is tracked manually, adds the amount (converted) to the
 * asset's and its support's running totals. Null when the operation is
 * invalid or a needed rate is missing; nothing is changed then.
 */
export function recordBalanceOperation(document: VoreviDocument, operation: BalanceOperation): VoreviDocument | null {
  const { amount, finalBalance, kind } = operation;
  if (!Number.isFinite(amount) || amount < 0 || !Number.isFinite(finalBalance)) return null;
  if (kind !== "deposit" && kind !== "withdrawal") return null;
  const account = findAccount(document, operation.family, operation.assetId);
  if (account === undefined) return null;
  const asset = account.asset;
  const inAssetCurrency = convertOrNull(amount, operation.currency, asset.currency, document.exchangeRates);
  if (inAssetCurrency === null) return null;
  const support = findSupport(document, asset.supportId);
  const supportTracks = support !== undefined && support.performanceTrackingMode === "manual";
  let inSupportCurrency = 0;
  if (supportTracks) {
    const converted = convertOrNull(amount, operation.currency, support.currency, document.exchangeRates);
    if (converted === null) return null;
    inSupportCurrency = converted;
  }
  const now = nowIso();
  const totalField = kind === "deposit" ? "depositAmount" : "withdrawalAmount";
  const next = withAccountUpdates(document, [
    {
      family: account.family,
      id: asset.id,
      update: (current) => ({
        ...current,
        balance: finalBalance,
        ...(current.performanceTrackingMode === "manual" ? { [totalField]: current[totalField] + inAssetCurrency } : {}),
        updatedAt: now,
      }),
    },
  ]);
  if (!supportTracks) return next;
  return withSupportUpdates(next, [
    { id: support.id, update: (current) => ({ ...current, [totalField]: current[totalField] + inSupportCurrency, updatedAt: now }) },
  ]);
}

function missingRate(from: string, to: string): BalanceTransferResult {
  const pair = normalizeCurrencyPair(from, to);
  return { ok: false, error: { kind: "missing-exchange-rate", from: pair.from, to: pair.to } };
}

const invalidOperation: BalanceTransferResult = Object.freeze({ ok: false, error: Object.freeze({ kind: "invalid-operation" }) });

/**
 * Moves an amount from one account asset to another. Within one support the
 * support's totals do not move; between supports, those tracked manually
 * record the withdrawal and the deposit. Applied entirely or not at all.
 */
export function transferBalance(document: VoreviDocument, transfer: BalanceTransfer): BalanceTransferResult {
  const { amount, currency } = transfer;
  if (!Number.isFinite(amount) || amount <= 0 || typeof currency !== "string" || currency.trim() === "") return invalidOperation;
  const source = findAccount(document, transfer.source?.family, transfer.source?.assetId);
  const destination = findAccount(document, transfer.destination?.family, transfer.destination?.assetId);
  if (source === undefined || destination === undefined) return invalidOperation;
  if (source.family === destination.family && source.asset.id === destination.asset.id) return invalidOperation;

  const rates = document.exchangeRates;
  const sourceAmount = convertOrNull(amount, currency, source.asset.currency, rates);
  if (sourceAmount === null) return missingRate(currency, source.asset.currency);
  const destinationAmount = convertOrNull(amount, currency, destination.asset.currency, rates);
  if (destinationAmount === null) return missingRate(currency, destination.asset.currency);

  const sameSupport = source.asset.supportId === destination.asset.supportId;
  const supportUpdates: { id: string; update: (support: Support) => Support }[] = [];
  const now = nowIso();
  if (!sameSupport) {
    const sourceSupport = findSupport(document, source.asset.supportId);
    const destinationSupport = findSupport(document, destination.asset.supportId);
    if (sourceSupport !== undefined && sourceSupport.performanceTrackingMode === "manual") {
      const withdrawn = convertOrNull(amount, currency, sourceSupport.currency, rates);
      if (withdrawn === null) return missingRate(currency, sourceSupport.currency);
      supportUpdates.push({
        id: sourceSupport.id,
        update: (support) => ({ ...support, withdrawalAmount: support.withdrawalAmount + withdrawn, updatedAt: now }),
      });
    }
    if (destinationSupport !== undefined && destinationSupport.performanceTrackingMode === "manual") {
      const deposited = convertOrNull(amount, currency, destinationSupport.currency, rates);
      if (deposited === null) return missingRate(currency, destinationSupport.currency);
      supportUpdates.push({
        id: destinationSupport.id,
        update: (support) => ({ ...support, depositAmount: support.depositAmount + deposited, updatedAt: now }),
      });
    }
  }

  const moved = withAccountUpdates(document, [
    {
      family: source.family,
      id: source.asset.id,
      update: (asset) => ({
        ...asset,
        balance: asset.balance - sourceAmount,
        ...(asset.performanceTrackingMode === "manual" ? { withdrawalAmount: asset.withdrawalAmount + sourceAmount } : {}),
        updatedAt: now,
      }),
    },
    {
      family: destination.family,
      id: destination.asset.id,
      update: (asset) => ({
        ...asset,
        balance: asset.balance + destinationAmount,
        ...(asset.performanceTrackingMode === "manual" ? { depositAmount: asset.depositAmount + destinationAmount } : {}),
        updatedAt: now,
      }),
    },
  ]);
  return { ok: true, document: withSupportUpdates(moved, supportUpdates) };
}

/**
 * Deposits and withdrawals that serve as a support's cost basis: its own
 * running totals when tracked manually, or the totals of its account assets
 * converted into its currency when tracked automatically.
 */
export function supportPerformanceBasis(
  document: Pick<VoreviDocument, "savingsAccountAssets" | "cashInvestmentAssets" | "exchangeRates">,
  support: Support,
): PerformanceBasis {
  if (support.performanceTrackingMode === "disabled") return { status: "disabled" };
  if (support.performanceTrackingMode !== "automatic") {
    return support.depositAmount > 0
      ? { status: "available", depositAmount: support.depositAmount, withdrawalAmount: support.withdrawalAmount }
      : { status: "unavailable" };
  }
  let deposits = 0;
  let withdrawals = 0;
  for (const { asset } of balanceAccounts(document)) {
    if (asset.supportId !== support.id) continue;
    if (asset.depositAmount === 0 && asset.withdrawalAmount === 0) continue;
    for (const [total, add] of [
      [asset.depositAmount, (value: number) => (deposits += value)],
      [asset.withdrawalAmount, (value: number) => (withdrawals += value)],
    ] as const) {
      if (total === 0) continue;
      const converted = convertOrNull(total, asset.currency, support.currency, document.exchangeRates);
      if (converted === null) {
        const pair = normalizeCurrencyPair(asset.currency, support.currency);
        return { status: "unavailable", missingCurrencyPair: { from: pair.from, to: pair.to } };
      }
      add(converted);
    }
  }
  return deposits > 0 ? { status: "available", depositAmount: deposits, withdrawalAmount: withdrawals } : { status: "unavailable" };
}

function present(value: number | null | undefined): value is number {
  return typeof value === "number" && !Number.isNaN(value);
}

/** Gain of a value against its cost, with income already paid out; null without a positive cost. */
export function computePerformance(
  value: number | null | undefined,
  cost: number | null | undefined,
  income = 0,
): Performance | null {
  if (!present(value) || !present(cost) || !(cost > 0)) return null;
  const amount = value + income - cost;
  return { amount, rate: (amount / cost) * 100 };
}

/** CSS classes of a performance rate in percent: the base class and one level class. */
export function performanceIndicatorClass(rate: number | null | undefined): string {
  let level: string;
  if (rate === null || rate === undefined || Number.isNaN(rate)) level = "performance-unavailable";
  else if (rate <= -35) level = "performance-deep-negative";
  else if (rate <= -12) level = "performance-negative";
  else if (rate <= -4) level = "performance-warning";
  else if (rate < 8) level = "performance-neutral";
  else if (rate < 18) level = "performance-light-positive";
  else if (rate < 42) level = "performance-positive";
  else level = "performance-deep-positive";
  return `performance-indicator ${level}`;
}

/** An account asset's own gain: balance + withdrawals - deposits; null when untracked or nothing deposited. */
export function performanceGain(asset: AccountAsset): number | null {
  if (asset.performanceTrackingMode === "disabled" || asset.depositAmount === 0) return null;
  return asset.balance + asset.withdrawalAmount - asset.depositAmount;
}

export function performanceGainPercent(asset: AccountAsset): number | null {
  const gain = performanceGain(asset);
  return gain === null ? null : (gain / asset.depositAmount) * 100;
}
