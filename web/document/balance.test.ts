import { describe, expect, it } from "vitest";
import {
  balanceAccounts,
  computePerformance,
  convertOrNull,
  emptyBalanceOperation,
  performanceGain,
  performanceGainPercent,
  performanceIndicatorClass,
  recordBalanceOperation,
  supportPerformanceBasis,
  transferBalance,
} from "./balance";
import { createCashInvestmentAsset, createSavingsAccountAsset, createSupport, createVoreviDocument } from "./factories";
import { deepFreeze, ratesFrom } from "./testHelpers";
import type { CashInvestmentAsset, ExchangeRateMap, SavingsAccountAsset, Support, VoreviDocument } from "./types";

function rates(entries: Record<string, number>): ExchangeRateMap {
  return ratesFrom(entries, "");
}

function support(id: string, currency: string, mode: Support["performanceTrackingMode"]): Support {
  return { ...createSupport(currency), id, performanceTrackingMode: mode, updatedAt: "old" };
}

function account(id: string, supportId: string, currency: string, patch: Partial<SavingsAccountAsset> = {}): SavingsAccountAsset {
  return { ...createSavingsAccountAsset(), id, supportId, currency, performanceTrackingMode: "manual", balance: 1000, updatedAt: "old", ...patch };
}

function documentOf(patch: Partial<VoreviDocument>): VoreviDocument {
  return deepFreeze({ ...createVoreviDocument("fr"), ...patch });
}

describe("accounts and blank operations", () => {
  it("lists savings then cash investments", () => {
    const cash: CashInvestmentAsset = { ...createCashInvestmentAsset(), id: "c" };
    const document = documentOf({ cashInvestmentAssets: [cash], savingsAccountAssets: [account("a", "", "EUR")] });
    expect(balanceAccounts(document).map((entry) => `${entry.family}:${entry.asset.id}`)).toEqual(["savings:a", "cash_investments:c"]);
  });

  it("starts from the asset's currency and balance, else the primary currency and 0", () => {
    expect(emptyBalanceOperation(account("a", "", "CHF", { balance: 42 }), "EUR")).toMatchObject({ assetId: "a", currency: "CHF", amount: 0, finalBalance: 42 });
    expect(emptyBalanceOperation(undefined, "EUR")).toMatchObject({ assetId: "", currency: "EUR", amount: 0, finalBalance: 0 });
  });

  it("converts or answers null", () => {
    expect(convertOrNull(10, "EUR", "USD", rates({ EUR_USD: 2 }))).toBe(20);
    expect(convertOrNull(10, "EUR", "GBP", rates({ EUR_USD: 2 }))).toBeNull();
  });
});

describe("recordBalanceOperation", () => {
  const base = {
    supports: [support("s-eur", "EUR", "manual"), support("s-gbp", "GBP", "manual"), support("s-off", "EUR", "disabled")],
    exchangeRates: rates({ EUR_USD: 1.1 }),
  };

  it("adds a deposit in USD to a EUR account through the inverse rate", () => {
    const document = documentOf({ ...base, savingsAccountAssets: [account("a", "s-eur", "EUR")] });
    const next = recordBalanceOperation(document, {
      family: "savings",
      assetId: "a",
      kind: "deposit",
      currency: "USD",
      amount: 100,
      finalBalance: 1090.91,
    });
    expect(next).not.toBeNull();
    const asset = next!.savingsAccountAssets[0];
    expect(asset.balance).toBe(1090.91);
    expect(asset.depositAmount).toBeCloseTo(90.909090909, 8);
    expect(asset.updatedAt).not.toBe("old");
    expect(next!.supports[0].depositAmount).toBeCloseTo(90.909090909, 8);
    expect(next!.supports[1]).toBe(document.supports[1]);
    expect(next!.cashInvestmentAssets).toBe(document.cashInvestmentAssets);
  });

  it("converts into the support's own currency, and refuses without that rate", () => {
    const withRate = documentOf({
      ...base,
      exchangeRates: rates({ EUR_USD: 1.1, GBP_USD: 1.25 }),
      savingsAccountAssets: [account("a", "s-gbp", "EUR")],
    });
    const operation = { family: "savings" as const, assetId: "a", kind: "deposit" as const, currency: "USD", amount: 100, finalBalance: 1 };
    const next = recordBalanceOperation(withRate, operation);
    expect(next!.supports[1].depositAmount).toBeCloseTo(80, 10);
    const withoutRate = documentOf({ ...base, savingsAccountAssets: [account("a", "s-gbp", "EUR")] });
    expect(recordBalanceOperation(withoutRate, operation)).toBeNull();
  });

  it("only sets the balance when nothing is tracked", () => {
    const document = documentOf({ ...base, savingsAccountAssets: [account("a", "s-off", "EUR", { performanceTrackingMode: "disabled" })] });
    const next = recordBalanceOperation(document, { family: "savings", assetId: "a", kind: "withdrawal", currency: "EUR", amount: 50, finalBalance: 950 });
    expect(next!.savingsAccountAssets[0]).toMatchObject({ balance: 950, depositAmount: 0, withdrawalAmount: 0 });
    expect(next!.supports).toBe(document.supports);
  });

  it("accepts a withdrawal of 0", () => {
    const document = documentOf({ ...base, savingsAccountAssets: [account("a", "", "EUR")] });
    const next = recordBalanceOperation(document, { family: "savings", assetId: "a", kind: "withdrawal", currency: "EUR", amount: 0, finalBalance: 777 });
    expect(next!.savingsAccountAssets[0]).toMatchObject({ balance: 777, withdrawalAmount: 0 });
  });

  it.each([
    ["negative amount", { amount: -1 }],
    ["infinite amount", { amount: Number.POSITIVE_INFINITY }],
    ["non-finite final balance", { finalBalance: Number.NaN }],
    ["unknown asset", { assetId: "zz" }],
    ["wrong family", { family: "cash_investments" as const }],
    ["missing rate", { currency: "JPY" }],
  ])("refuses: %s", (_name, patch) => {
    const document = documentOf({ ...base, savingsAccountAssets: [account("a", "s-eur", "EUR")] });
    expect(
      recordBalanceOperation(document, { family: "savings", assetId: "a", kind: "deposit", currency: "EUR", amount: 10, finalBalance: 1010, ...patch }),
    ).toBeNull();
  });
});

describe("transferBalance", () => {
  const supports = [support("s1", "EUR", "manual"), support("s2", "EUR", "manual"), support("s3", "USD", "manual")];

  it("moves 500 EUR between two manual supports", () => {
    const document = documentOf({ supports, savingsAccountAssets: [account("a", "s1", "EUR"), account("b", "s2", "EUR")] });
    const result = transferBalance(document, {
      source: { family: "savings", assetId: "a" },
      destination: { family: "savings", assetId: "b" },
      currency: "EUR",
      amount: 500,
    });
    if (!result.ok) throw new Error("expected a transfer");
    const [a, b] = result.document.savingsAccountAssets;
    expect([a.balance, a.withdrawalAmount, b.balance, b.depositAmount]).toEqual([500, 500, 1500, 500]);
    expect([result.document.supports[0].withdrawalAmount, result.document.supports[1].depositAmount]).toEqual([500, 500]);
    expect(result.document.supports[2]).toBe(document.supports[2]);
  });

  it("leaves the support's totals alone within one support", () => {
    const document = documentOf({
      supports,
      savingsAccountAssets: [account("a", "s1", "EUR")],
      cashInvestmentAssets: [{ ...createCashInvestmentAsset(), id: "c", supportId: "s1", currency: "EUR", performanceTrackingMode: "manual" }],
    });
    const result = transferBalance(document, {
      source: { family: "savings", assetId: "a" },
      destination: { family: "cash_investments", assetId: "c" },
      currency: "EUR",
      amount: 200,
    });
    if (!result.ok) throw new Error("expected a transfer");
    expect(result.document.supports).toBe(document.supports);
    expect(result.document.savingsAccountAssets[0].withdrawalAmount).toBe(200);
    expect(result.document.cashInvestmentAssets[0]).toMatchObject({ balance: 200, depositAmount: 200 });
  });

  it.each([
    ["to itself", { destination: { family: "savings" as const, assetId: "a" } }],
    ["amount 0", { amount: 0 }],
    ["NaN amount", { amount: Number.NaN }],
    ["blank currency", { currency: "  " }],
    ["unknown destination", { destination: { family: "savings" as const, assetId: "zz" } }],
  ])("is an invalid operation %s", (_name, patch) => {
    const document = documentOf({ supports, savingsAccountAssets: [account("a", "s1", "EUR"), account("b", "s2", "EUR")] });
    const result = transferBalance(document, {
      source: { family: "savings", assetId: "a" },
      destination: { family: "savings", assetId: "b" },
      currency: "EUR",
      amount: 10,
      ...patch,
    });
    expect(result).toEqual({ ok: false, error: { kind: "invalid-operation" } });
  });

  it("names the first missing pair, upper-cased", () => {
    const document = documentOf({ supports, savingsAccountAssets: [account("a", "s1", "EUR"), account("b", "s3", "eur")] });
    const transfer = { source: { family: "savings" as const, assetId: "a" }, destination: { family: "savings" as const, assetId: "b" }, currency: "gbp", amount: 10 };
    expect(transferBalance(document, transfer)).toEqual({ ok: false, error: { kind: "missing-exchange-rate", from: "GBP", to: "EUR" } });
    const withEur = documentOf({ supports, exchangeRates: rates({ GBP_EUR: 1.2 }), savingsAccountAssets: [account("a", "s1", "EUR"), account("b", "s3", "EUR")] });
    // The destination support keeps its totals in USD.
    expect(transferBalance(withEur, transfer)).toEqual({ ok: false, error: { kind: "missing-exchange-rate", from: "GBP", to: "USD" } });
  });
});

describe("supportPerformanceBasis", () => {
  it("reports a disabled support", () => {
    expect(supportPerformanceBasis(documentOf({}), support("s", "EUR", "disabled"))).toEqual({ status: "disabled" });
  });

  it.each([
    [{ depositAmount: 1000, withdrawalAmount: 100 }, { status: "available", depositAmount: 1000, withdrawalAmount: 100 }],
    [{ depositAmount: 0, withdrawalAmount: 100 }, { status: "unavailable" }],
  ])("uses a manual support's own totals %j", (totals, expected) => {
    expect(supportPerformanceBasis(documentOf({}), { ...support("s", "EUR", "manual"), ...totals })).toEqual(expected);
  });

  it("sums the account assets of an automatic support, skipping idle ones", () => {
    const document = documentOf({
      savingsAccountAssets: [
        account("eur", "s", "EUR", { depositAmount: 1000, withdrawalAmount: 200, performanceTrackingMode: "disabled" }),
        account("usd", "s", "USD", { depositAmount: 0, withdrawalAmount: 0 }),
        account("elsewhere", "t", "EUR", { depositAmount: 5 }),
      ],
    });
    expect(supportPerformanceBasis(document, support("s", "EUR", "automatic"))).toEqual({
      status: "available",
      depositAmount: 1000,
      withdrawalAmount: 200,
    });
  });

  it("names the missing pair of an automatic support", () => {
    const document = documentOf({ savingsAccountAssets: [account("usd", "s", "usd", { depositAmount: 10 })] });
    expect(supportPerformanceBasis(document, support("s", "EUR", "automatic"))).toEqual({
      status: "unavailable",
      missingCurrencyPair: { from: "USD", to: "EUR" },
    });
  });

  it("is unavailable when an automatic support's assets only withdrew", () => {
    const document = documentOf({ savingsAccountAssets: [account("a", "s", "EUR", { withdrawalAmount: 10 })] });
    expect(supportPerformanceBasis(document, support("s", "EUR", "automatic"))).toEqual({ status: "unavailable" });
  });
});

describe("performance", () => {
  it.each([
    [1100, 1000, 50, { amount: 150, rate: 15 }],
    [900, 1000, 0, { amount: -100, rate: -10 }],
    [1100, 0, 0, null],
    [1100, -5, 0, null],
    [null, 1000, 0, null],
    [1000, undefined, 0, null],
  ])("value %j against cost %j with income %j", (value, cost, income, expected) => {
    expect(computePerformance(value, cost, income)).toEqual(expected);
  });

  it.each([
    [null, "performance-unavailable"],
    [-35, "performance-deep-negative"],
    [-34.99, "performance-negative"],
    [-12, "performance-negative"],
    [-4, "performance-warning"],
    [-3.99, "performance-neutral"],
    [7.99, "performance-neutral"],
    [8, "performance-light-positive"],
    [18, "performance-positive"],
    [41.99, "performance-positive"],
    [42, "performance-deep-positive"],
  ])("rate %j is %s", (rate, level) => {
    expect(performanceIndicatorClass(rate)).toBe(`performance-indicator ${level}`);
  });

  it.each([
    [{ performanceTrackingMode: "manual" as const, balance: 1200, depositAmount: 1000, withdrawalAmount: 100 }, 300, 30],
    [{ performanceTrackingMode: "disabled" as const, balance: 1200, depositAmount: 1000 }, null, null],
    [{ performanceTrackingMode: "manual" as const, balance: 1200, depositAmount: 0 }, null, null],
  ])("account gain of %j", (patch, gain, percent) => {
    const asset = account("a", "", "EUR", patch);
    expect(performanceGain(asset)).toBe(gain);
    expect(performanceGainPercent(asset)).toBe(percent);
  });
});
