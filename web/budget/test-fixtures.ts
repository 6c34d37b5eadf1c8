// Small builders for the budget tests: documents, accounts, entries and
// transfers with plain defaults, frozen so that any mutation of an input throws.

import {
  createRealEstateAsset,
  createRealEstateLoan,
  createSavingsAccountAsset,
  createVoreviDocument,
} from "../document";
import type {
  Budget,
  BudgetEntry,
  BudgetTransfer,
  ExchangeRate,
  IncomeExpense,
  InvestmentGoal,
  Loan,
  RealEstateAsset,
  SavingsAccountAsset,
  VoreviDocument,
} from "../document";
import { deepFreeze } from "../document/test-helpers";

export { deepFreeze };

export function savingsAccount(id: string, overrides: Partial<SavingsAccountAsset> = {}): SavingsAccountAsset {
  return { ...createSavingsAccountAsset(), id, name: `Account ${id}`, currency: "EUR", balance: 0, ...overrides };
}

export function entry(overrides: Partial<BudgetEntry> = {}): BudgetEntry {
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

export function transfer(overrides: Partial<BudgetTransfer> & Pick<BudgetTransfer, "sourceAccountId">): BudgetTransfer {
  return {
    id: "t1",
    mode: "fixed",
    amount: 0,
    frequency: "monthly",
    nextOccurrence: "2025-01-01",
    completedOccurrences: [],
    excludedOccurrences: [],
    completedOccurrenceAmounts: {},
    ...overrides,
  };
}

export function budget(accountId: string, overrides: Partial<Budget> = {}): Budget {
  return { id: `b-${accountId}`, accountId, minimumBalance: 0, entries: [], incomingTransfers: [], ...overrides };
}

export function rates(entries: Record<string, number>): Readonly<Record<string, ExchangeRate>> {
  const map = Object.create(null) as Record<string, ExchangeRate>;
  for (const [key, rate] of Object.entries(entries)) {
    const [from, to] = key.split("_");
    map[key] = { from, to, rate, updatedAt: "2025-01-01T00:00:00.000Z" };
  }
  return map;
}

export function incomeExpense(overrides: Partial<IncomeExpense> = {}): IncomeExpense {
  return {
    id: "line1",
    category: "housing",
    type: "Charges",
    currency: "EUR",
    amount: 0,
    frequency: "monthly",
    ...overrides,
  };
}

export function realEstate(id: string, overrides: Partial<RealEstateAsset> = {}): RealEstateAsset {
  return { ...createRealEstateAsset(), id, name: `Property ${id}`, currency: "EUR", ...overrides };
}

export function loan(id: string, overrides: Partial<Loan> = {}): Loan {
  return { ...createRealEstateLoan("EUR"), id, name: `Loan ${id}`, ...overrides };
}

export function goal(id: string, overrides: Partial<InvestmentGoal> = {}): InvestmentGoal {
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

/** A frozen EUR document with the given parts. */
export function document(overrides: Partial<VoreviDocument> = {}): VoreviDocument {
  return deepFreeze({ ...createVoreviDocument("en"), primaryCurrency: "EUR", ...overrides });
}
