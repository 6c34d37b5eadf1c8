// Helpers and small fixtures for the tests of the document model and of the
// domains built on it (analysis, budget) and their benchmarks.

import { createVoreviDocument } from "./factories";
import type { BudgetEntry, ExchangeRate, ExchangeRateMap, InvestmentGoal, VoreviDocument } from "./types";

/** Freezes a value and everything reachable from it, so that any mutation throws in strict mode. */
export function deepFreeze<T>(value: T): T {
  if (typeof value === "object" && value !== null && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const key of Reflect.ownKeys(value)) deepFreeze((value as Record<string | symbol, unknown>)[key]);
  }
  return value;
}

/** A deep copy made through JSON, as a document read from a file would be. */
export function jsonCopy<T>(value: T): T {
  return JSON.parse(JSON.stringify(value)) as T;
}

/**
 * Exchange rates from entries keyed "FROM_TO" (`{ USD_EUR: 0.9 }`), on a map
 * without prototype, each stamped with `updatedAt`.
 */
export function ratesFrom(entries: Record<string, number>, updatedAt = "2025-01-01T00:00:00.000Z"): ExchangeRateMap {
  const map = Object.create(null) as Record<string, ExchangeRate>;
  for (const [key, rate] of Object.entries(entries)) {
    const [from, to] = key.split("_");
    map[key] = { from, to, rate, updatedAt };
  }
  return map;
}

/** A frozen EUR document with the given parts. */
export function eurDocument(overrides: Partial<VoreviDocument> = {}): VoreviDocument {
  return deepFreeze({ ...createVoreviDocument("en"), primaryCurrency: "EUR", ...overrides });
}

/** An active value goal named after its id, on a family scope in EUR, with every figure at 0. */
export function investmentGoal(id: string, overrides: Partial<InvestmentGoal> = {}): InvestmentGoal {
  return {
    id,
    name: `Goal ${id}`,
    type: "value",
    scopeType: "family",
    supportIds: [],
    assetRefs: [],
    targetValue: 0,
    targetCurrency: "EUR",
    targetAllocationPercent: 0,
    targetMonthlyIncome: 0,
    targetDate: "",
    contributionMode: "fixed",
    plannedMonthlyInvestment: 0,
    incomeYieldMode: "scope",
    customAnnualIncomeYieldPercent: 0,
    excludeLiabilities: false,
    includeAnnualValuation: false,
    annualValuationPercent: 0,
    reinvestIncome: false,
    state: "active",
    createdAt: "2025-01-01T00:00:00.000Z",
    ...overrides,
  };
}

/** A monthly EUR expense entry "Entry" of 0, next due 1 January 2025, with nothing completed or excluded. */
export function budgetEntryFixture(overrides: Partial<BudgetEntry> = {}): BudgetEntry {
  return {
    id: "e1",
    kind: "expense",
    name: "Entry",
    category: "other_expense",
    frequency: "monthly",
    nextOccurrence: "2025-01-01",
    currency: "EUR",
    amount: 0,
    completedOccurrences: [],
    completedAssetExpenseOccurrences: [],
    excludedOccurrences: [],
    excludedAssetExpenseOccurrences: [],
    completedOccurrenceAmounts: {},
    occurrenceAmounts: {},
    allowMonthlyInvestmentOverride: false,
    ...overrides,
  };
}
