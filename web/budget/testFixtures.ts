// Small builders for the budget tests: documents, accounts, entries and
// transfers with plain defaults, frozen so that any mutation of an input throws.

import {
  createRealEstateAsset,
  createRealEstateLoan,
  createSavingsAccountAsset,
} from "../document";
import type {
  Budget,
  BudgetTransfer,
  ExchangeRate,
  IncomeExpense,
  Loan,
  RealEstateAsset,
  SavingsAccountAsset,
} from "../document";
import { budgetEntryFixture, deepFreeze, eurDocument, investmentGoal, ratesFrom } from "../document/testHelpers";

export { deepFreeze };

export function savingsAccount(id: string, overrides: Partial<SavingsAccountAsset> = {}): SavingsAccountAsset {
  return { ...createSavingsAccountAsset(), id, name: `Account ${id}`, currency: "EUR", balance: 0, ...overrides };
}

export const entry = budgetEntryFixture;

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
  return ratesFrom(entries);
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

export const goal = investmentGoal;

/** A frozen EUR document with the given parts. */
export const document = eurDocument;
