// Small builders for the analysis tests: documents, assets, loans, goals and
// history points with plain defaults. Documents come back frozen so that any
// mutation of an input throws.

import {
  createCashInvestmentAsset,
  createCryptoAsset,
  createDepositary,
  createOtherAsset,
  createOwner,
  createPersonalLoan,
  createPreciousMetalAsset,
  createRealEstateAsset,
  createRealEstateLoan,
  createSavingsAccountAsset,
  createScpiAsset,
  createSecuritiesAsset,
  createSupport,
} from "../document";
import type {
  Budget,
  BudgetEntry,
  CashInvestmentAsset,
  CryptoAsset,
  Depositary,
  ExchangeRate,
  HistoryPoint,
  Loan,
  OtherAsset,
  Owner,
  PreciousMetalAsset,
  RealEstateAsset,
  SavingsAccountAsset,
  ScpiAsset,
  SecuritiesAsset,
  Support,
} from "../document";
import { budgetEntryFixture, deepFreeze, eurDocument, investmentGoal, ratesFrom } from "../document/testHelpers";

export { deepFreeze };

/** Local noon of a calendar day: a moment whose local date is that day in any time zone. */
export function at(date: string): Date {
  const [year, month, day] = date.split("-").map(Number);
  const moment = new Date(2000, 0, 1, 12);
  moment.setFullYear(year, month - 1, day);
  return moment;
}

export function rates(entries: Record<string, number>): Readonly<Record<string, ExchangeRate>> {
  return ratesFrom(entries);
}

/** A frozen EUR document with the given parts. */
export const document = eurDocument;

export function owner(id: string, name = `Owner ${id}`): Owner {
  return { ...createOwner(name), id };
}

export function depositary(id: string, overrides: Partial<Depositary> = {}): Depositary {
  return { ...createDepositary(), id, name: `Bank ${id}`, ...overrides };
}

export function support(id: string, overrides: Partial<Support> = {}): Support {
  return { ...createSupport("EUR"), id, name: `Support ${id}`, ...overrides };
}

export function savings(id: string, balance: number, overrides: Partial<SavingsAccountAsset> = {}): SavingsAccountAsset {
  return { ...createSavingsAccountAsset(), id, name: `Savings ${id}`, currency: "EUR", balance, ...overrides };
}

export function cash(id: string, balance: number, overrides: Partial<CashInvestmentAsset> = {}): CashInvestmentAsset {
  return { ...createCashInvestmentAsset(), id, name: `Cash ${id}`, currency: "EUR", balance, ...overrides };
}

export function realEstate(id: string, currentValue: number, overrides: Partial<RealEstateAsset> = {}): RealEstateAsset {
  return { ...createRealEstateAsset(), id, name: `Property ${id}`, currency: "EUR", category: "rental", currentValue, ...overrides };
}

export function scpi(id: string, shareCount: number, resaleValuePerShare: number, overrides: Partial<ScpiAsset> = {}): ScpiAsset {
  return { ...createScpiAsset(), id, name: `Fund ${id}`, currency: "EUR", shareCount, resaleValuePerShare, ...overrides };
}

export function security(id: string, quantity: number, currentValue: number, overrides: Partial<SecuritiesAsset> = {}): SecuritiesAsset {
  return { ...createSecuritiesAsset(), id, name: `Security ${id}`, currency: "EUR", quantity, currentValue, ...overrides };
}

export function crypto(id: string, quantity: number, currentValue: number, overrides: Partial<CryptoAsset> = {}): CryptoAsset {
  return { ...createCryptoAsset(), id, name: `Coin ${id}`, currency: "EUR", quantity, currentValue, ...overrides };
}

export function metal(id: string, overrides: Partial<PreciousMetalAsset> = {}): PreciousMetalAsset {
  return { ...createPreciousMetalAsset(), id, name: `Bar ${id}`, currency: "EUR", ...overrides };
}

export function other(id: string, quantity: number, currentValue: number, overrides: Partial<OtherAsset> = {}): OtherAsset {
  return { ...createOtherAsset(), id, name: `Item ${id}`, currency: "EUR", quantity, currentValue, ...overrides };
}

/** A manually tracked loan: its remaining principal and payment are what the user entered. */
export function manualLoan(id: string, remaining: number, overrides: Partial<Loan> = {}): Loan {
  return {
    ...createRealEstateLoan("EUR"),
    id,
    name: `Loan ${id}`,
    trackingMode: "manual",
    valuationDate: "2025-01-01",
    initialPrincipal: remaining,
    manualRemainingPrincipal: remaining,
    ...overrides,
  };
}

export function personalLoan(id: string, overrides: Partial<Loan> = {}): Loan {
  return { ...createPersonalLoan("EUR"), id, name: `Personal ${id}`, ...overrides };
}

export const goal = investmentGoal;

/** A monthly EUR income entry "Salary" of 0, next due 1 January 2025. */
export function budgetEntry(overrides: Partial<BudgetEntry> = {}): BudgetEntry {
  return budgetEntryFixture({ kind: "income", name: "Salary", category: "salary", ...overrides });
}

export function budget(accountId: string, entries: BudgetEntry[], overrides: Partial<Budget> = {}): Budget {
  return { id: `b-${accountId}`, accountId, minimumBalance: 0, entries, incomingTransfers: [], ...overrides };
}

export function historyPoint(date: string, overrides: Partial<HistoryPoint> = {}): HistoryPoint {
  return { date, availability: "available", totalValue: 0, passiveIncomeAnnualNet: 0, assets: [], liabilities: [], owners: [], ...overrides };
}
