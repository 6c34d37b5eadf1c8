// The portfolio checks and their read state.
import { describe, expect, it } from "vitest";
import { budget, savingsAccount, transfer } from "../budget/testFixtures";
import { createSecuritiesAsset } from "../document/factories";
import { checksReducer, computePortfolioChecks, initialChecksState, portfolioChecksOf, type Check } from "./portfolioChecks";
import { eurDocument } from "./testSupport";

const stamp = "2026-03-10T12:00:00.000Z";
const usdShare = { ...createSecuritiesAsset(), id: "s1", name: "Apple", currency: "USD" };
const month = { currentMonth: "2026-03" };

describe("computePortfolioChecks", () => {
  it.each([
    ["USD_EUR", { USD_EUR: { from: "USD", to: "EUR", rate: 0.9, updatedAt: stamp } }],
    ["EUR_USD", { EUR_USD: { from: "EUR", to: "USD", rate: 1.1, updatedAt: stamp } }],
  ])("a rate stored as %s removes the check of that pair", (_key, exchangeRates) => {
    const missing = computePortfolioChecks(eurDocument([], { securitiesAssets: [usdShare] }), month);
    expect(missing.map((c) => c.id)).toEqual(["currency:EUR_USD"]);
    expect(missing[0]).toMatchObject({ severity: "error", pair: { from: "USD", to: "EUR" }, impacts: ["portfolio"], affected: [{ id: "s1", name: "Apple" }] });
    expect(computePortfolioChecks(eurDocument([], { securitiesAssets: [usdShare], exchangeRates }), month)).toEqual([]);
  });

  it("a stored rate of 0 still reports the conversion as unavailable; a pending pair is not reported", () => {
    const zero = eurDocument([], { securitiesAssets: [usdShare], exchangeRates: { USD_EUR: { from: "USD", to: "EUR", rate: 0, updatedAt: stamp } } });
    expect(computePortfolioChecks(zero, month).map((c) => c.id)).toEqual(["currency:EUR_USD"]);
    expect(computePortfolioChecks(zero, { ...month, pendingCurrencyKeys: new Set(["EUR_USD"]) })).toEqual([]);
  });

  it("answered again for a document, follows every option and answers what a computation answers", () => {
    const doc = eurDocument([], { securitiesAssets: [usdShare] });
    const cases = [
      month,
      { ...month, pendingCurrencyKeys: new Set(["EUR_USD"]) },
      { ...month, additionalCurrencyPairs: [{ from: "CHF", to: "EUR" }] },
      { ...month, month: "2026-05" },
      { currentMonth: "2026-04" },
      month,
    ];
    for (const options of cases) {
      const first = portfolioChecksOf(doc, options);
      expect(first).toEqual(computePortfolioChecks(doc, options));
      expect(portfolioChecksOf(doc, options)).toBe(first);
    }
  });

  it("a transfer from an account to itself is a cycle of one account, after the errors", () => {
    const doc = eurDocument([savingsAccount("A", { name: "Joint" })], {
      securitiesAssets: [usdShare],
      budgets: [budget("A", { incomingTransfers: [transfer({ id: "t1", sourceAccountId: "A" })] })],
    });
    const checks = computePortfolioChecks(doc, month);
    expect(checks.map((c) => c.id)).toEqual(["currency:EUR_USD", "transfer-cycle:A"]);
    expect(checks[1]).toMatchObject({ kind: "transfer-cycle", severity: "warning", impacts: ["budget"], accountIds: ["A"], affected: [{ id: "A", name: "Joint" }], month: "2026-03" });
  });
});

const check = (id: string, signature: string, severity: Check["severity"] = "error"): Check => ({
  id,
  kind: "currency",
  severity,
  affected: [],
  impacts: [],
  accountIds: [],
  signature,
});

describe("checksReducer", () => {
  it("keeps read flags while the signature holds, and queues changed errors again", () => {
    let state = checksReducer(initialChecksState("s"), { type: "sync", sessionId: "s", checks: [check("a", "1"), check("w", "1", "warning")] });
    expect(state.pending).toEqual(["a"]);
    state = checksReducer(state, { type: "auto-open", sessionId: "s" });
    expect([state.open, state.active, state.pending]).toEqual([true, "checks", []]);
    state = checksReducer(state, { type: "read", sessionId: "s", id: "a", signature: "1" });
    state = checksReducer(state, { type: "sync", sessionId: "s", checks: [check("a", "1")] });
    expect(state.occurrences.get("a")?.read).toBe(true);
    expect(state.pending).toEqual([]);
    state = checksReducer(state, { type: "sync", sessionId: "s", checks: [check("a", "2")] });
    expect(state.occurrences.get("a")?.read).toBe(false);
    expect(state.pending).toEqual(["a"]);
    expect(checksReducer(state, { type: "read", sessionId: "s", id: "a", signature: "1" })).toBe(state);
    const next = checksReducer(state, { type: "sync", sessionId: "t", checks: [check("a", "2")] });
    expect([next.sessionId, next.open]).toEqual(["t", false]);
  });
});
