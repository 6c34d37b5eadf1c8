// The month computation: per budgeted account and for the household, what
// comes in, what goes out, what moves between accounts and what is left, for
// the calendar month (each occurrence on its date) and as a monthly average
// (each schedule at its monthly weight). Also the amount snapshots that
// completed occurrences carry.

import { convertAmount } from "../document";
import type {
  Budget,
  BudgetEntry,
  BudgetTransfer,
  ExchangeRateMap,
  OccurrenceAmount,
  SavingsAccountAsset,
  TransferOccurrenceAmount,
  VoreviDocument,
} from "../document";
import { budgetMonthlyFactor, isEntryActiveInMonth, monthOfDate, monthlyAverageAmount, occurrencesInMonth, transferOccurrencesInMonth } from "./calendar";
import { documentIndex } from "./documentIndex";
import type { BudgetGoalPlanner } from "./goals";
import { realEstateEntryOccurrences, resolvedEntryOf } from "./links";
import type { ResolvedBudgetEntries, ResolvedBudgetEntry } from "./links";
import { assetExpenseOccurrenceKey, isLinkSet, parseAssetExpenseOccurrenceKey, roundBudgetCents } from "./model";
import { ownEntry, sortedTexts, textMapFrom, textMapWith } from "./textMap";
import { computeTransferAmounts, findTransferCycles } from "./transfers";
import type { TransferAccountTotals } from "./transfers";

/** One account's totals for one period, in the account's currency. */
export interface BudgetTotals {
  readonly externalIncome: number;
  readonly expenses: number;
  readonly transferIn: number;
  readonly transferOut: number;
  /** Income + transfers in - expenses - transfers out, rounded once from the unrounded sums. */
  readonly balance: number;
  readonly partial: boolean;
  readonly missingCurrencies: readonly string[];
}

/** The household's totals for one period, in the primary currency; transfers cancel out. */
export interface BudgetGlobalTotals {
  readonly externalIncome: number;
  readonly expenses: number;
  readonly balance: number;
  readonly partial: boolean;
  readonly missingCurrencies: readonly string[];
}

export interface BudgetAccountMonth {
  readonly budgetId: string;
  readonly accountId: string;
  readonly currency: string;
  /** Transfer id -> the transfer's amount on this account's side (sent or received), in this account's currency. */
  readonly transferAmounts: ReadonlyMap<string, number>;
  readonly month: BudgetTotals;
  readonly monthlyAverage: BudgetTotals;
}

export interface BudgetMonth {
  readonly month: string;
  readonly accounts: readonly BudgetAccountMonth[];
  readonly global: {
    readonly currency: string;
    readonly month: BudgetGlobalTotals;
    readonly monthlyAverage: BudgetGlobalTotals;
  };
  readonly hasTransferCycle: boolean;
}

export interface ComputeBudgetMonthOptions {
  /** Leave completed occurrences out: they are taken to be in the account's current balance already. */
  readonly excludeCompletedOccurrences?: boolean;
  /** Entries resolved once for this document state (`resolveAllBudgetEntries`). */
  readonly resolvedEntries?: ResolvedBudgetEntries;
  /** Goal planner for entries not found in `resolvedEntries`. */
  readonly goalPlanner?: BudgetGoalPlanner;
}

// ---------------------------------------------------------------------------
// Accumulators

interface GlobalAccumulator {
  externalIncome: number;
  expenses: number;
  readonly missingCurrencies: Set<string>;
}

function newAccountTotals(): TransferAccountTotals {
  return { externalIncome: 0, expenses: 0, transferIn: 0, transferOut: 0, missingCurrencies: new Set() };
}

function newGlobalTotals(): GlobalAccumulator {
  return { externalIncome: 0, expenses: 0, missingCurrencies: new Set() };
}

function finishAccountTotals(totals: TransferAccountTotals): BudgetTotals {
  const missingCurrencies = sortedTexts(totals.missingCurrencies);
  return {
    externalIncome: roundBudgetCents(totals.externalIncome),
    expenses: roundBudgetCents(totals.expenses),
    transferIn: roundBudgetCents(totals.transferIn),
    transferOut: roundBudgetCents(totals.transferOut),
    balance: roundBudgetCents(totals.externalIncome + totals.transferIn - totals.expenses - totals.transferOut),
    partial: missingCurrencies.length > 0,
    missingCurrencies,
  };
}

function finishGlobalTotals(totals: GlobalAccumulator): BudgetGlobalTotals {
  const missingCurrencies = sortedTexts(totals.missingCurrencies);
  const externalIncome = roundBudgetCents(totals.externalIncome);
  const expenses = roundBudgetCents(totals.expenses);
  return {
    externalIncome,
    expenses,
    balance: roundBudgetCents(externalIncome - expenses),
    partial: missingCurrencies.length > 0,
    missingCurrencies,
  };
}

interface CachedRate {
  /** The normalised source code (what a missing conversion lists). */
  readonly from: string;
  /** Units of the target for one unit of the source; undefined without a usable rate. */
  readonly rate: number | undefined;
}

/** Rate lookups of one computation, each pair looked up once (the same rule as `convertAmount`). */
function rateCache(rates: ExchangeRateMap): (from: string, to: string) => CachedRate {
  const cache = new Map<string, Map<string, CachedRate>>();
  return (from, to) => {
    let byTarget = cache.get(from);
    if (byTarget === undefined) {
      byTarget = new Map();
      cache.set(from, byTarget);
    }
    let cached = byTarget.get(to);
    if (cached === undefined) {
      const probe = convertAmount(1, from, to, rates);
      cached = { from: probe.pair.from, rate: probe.status === "available" ? probe.rate : undefined };
      byTarget.set(to, cached);
    }
    return cached;
  };
}

/** An accountable budget: its savings account exists. */
export interface BudgetWithAccount {
  readonly budget: Budget;
  readonly budgetIndex: number;
  readonly account: SavingsAccountAsset;
}

/** The budgets whose `accountId` names an existing savings account, in list order. */
export function budgetsWithAccounts(document: VoreviDocument): BudgetWithAccount[] {
  const savings = documentIndex(document).savingsById;
  const result: BudgetWithAccount[] = [];
  (document.budgets ?? []).forEach((budget, budgetIndex) => {
    const account = savings.get(budget.accountId);
    if (account !== undefined) result.push({ budget, budgetIndex, account });
  });
  return result;
}

const noKeys: ReadonlySet<string> = new Set();

/** The completed keys of a list as a set (a shared empty set for the usual empty list). */
export function completedSet(list: readonly string[] | undefined): ReadonlySet<string> {
  return list === undefined || list.length === 0 ? noKeys : new Set(list);
}

/** The amount one dated occurrence of a (non real-estate) entry counts with, before snapshots. */
export function plannedOccurrenceAmount(entry: BudgetEntry, resolved: ResolvedBudgetEntry, date: string): number {
  if (entry.allowMonthlyInvestmentOverride) {
    const override = ownEntry(entry.occurrenceAmounts, date);
    if (typeof override === "number") return override;
  }
  return resolved.amount;
}

/** The dates of a resolved (non real-estate) entry in a month: none for a paused goal, none after `endDate`. */
export function resolvedEntryDates(resolved: ResolvedBudgetEntry, month: string): string[] {
  if (resolved.goalPaused) return [];
  const dates = occurrencesInMonth(resolved, month);
  const end = resolved.endDate;
  return end ? dates.filter((date) => date <= end) : dates;
}

// ---------------------------------------------------------------------------
// The month

/**
 * Computes one month of every budget whose savings account exists. Amounts
 * without a usable rate are left out and make the totals concerned partial
 * (their currency listed); a transfer cycle suppresses every transfer amount
 * and sets `hasTransferCycle`. Never fails.
 */
export function computeBudgetMonth(
  document: VoreviDocument,
  month: string,
  options: ComputeBudgetMonthOptions = {},
): BudgetMonth {
  const excluding = options.excludeCompletedOccurrences === true;
  const rates = document.exchangeRates;
  const primary = document.primaryCurrency;
  const globalMonth = newGlobalTotals();
  const globalAverage = newGlobalTotals();
  const rateTo = rateCache(rates);
  const accounts = budgetsWithAccounts(document);

  const monthTotals = new Map<Budget, TransferAccountTotals>();
  const averageTotals = new Map<Budget, TransferAccountTotals>();

  for (const { budget, account } of accounts) {
    const accountMonth = newAccountTotals();
    const accountAverage = newAccountTotals();
    monthTotals.set(budget, accountMonth);
    averageTotals.set(budget, accountAverage);
    const accountCurrency = account.currency;

    const add = (
      accountTotals: TransferAccountTotals,
      globalTotals: GlobalAccumulator,
      kind: string,
      amount: number,
      currency: string,
    ): void => {
      const local = rateTo(currency, accountCurrency);
      if (local.rate !== undefined) {
        if (kind === "income") accountTotals.externalIncome += amount * local.rate;
        else accountTotals.expenses += amount * local.rate;
      } else if (amount !== 0) accountTotals.missingCurrencies.add(local.from);
      const global = rateTo(currency, primary);
      if (global.rate !== undefined) {
        if (kind === "income") globalTotals.externalIncome += amount * global.rate;
        else globalTotals.expenses += amount * global.rate;
      } else if (amount !== 0) globalTotals.missingCurrencies.add(global.from);
    };
    const addMonth = (kind: string, amount: number, currency: string): void => add(accountMonth, globalMonth, kind, amount, currency);
    const addAverage = (kind: string, amount: number, currency: string): void => add(accountAverage, globalAverage, kind, amount, currency);

    for (const entry of budget.entries ?? []) {
      const resolved = resolvedEntryOf(document, budget, entry, options.resolvedEntries, options);
      if (resolved.currencyConversionMissing !== undefined) {
        const code = resolved.currencyConversionMissing;
        accountMonth.missingCurrencies.add(code);
        accountAverage.missingCurrencies.add(code);
        globalMonth.missingCurrencies.add(code);
        globalAverage.missingCurrencies.add(code);
      }

      const realEstate = realEstateEntryOccurrences(document, entry, month);
      if (realEstate !== undefined) {
        const { asset } = realEstate;
        const completedDates = completedSet(entry.completedOccurrences);
        for (const date of realEstate.incomeOccurrences) {
          const completed = completedDates.has(date);
          if (completed && excluding) continue;
          const snapshot = completed ? ownEntry(entry.completedOccurrenceAmounts, date) : undefined;
          if (snapshot !== undefined) addMonth("income", snapshot.amount, snapshot.currency);
          else addMonth("income", asset.rentalIncome, asset.currency);
        }
        const completedKeys = completedSet(entry.completedAssetExpenseOccurrences);
        for (const { expense, occurrences } of realEstate.expenses) {
          for (const date of occurrences) {
            const key = assetExpenseOccurrenceKey(expense.id, date);
            const completed = completedKeys.has(key);
            if (completed && excluding) continue;
            const snapshot = completed ? ownEntry(entry.completedOccurrenceAmounts, key) : undefined;
            if (snapshot !== undefined) addMonth("expense", snapshot.amount, snapshot.currency);
            else addMonth("expense", expense.amount, expense.currency);
          }
        }
        const active = isEntryActiveInMonth(resolved, month);
        if (active && !realEstate.residence) {
          addAverage("income", asset.rentalIncome * budgetMonthlyFactor(asset.incomeFrequency), asset.currency);
        }
        if (active) {
          for (const { expense } of realEstate.expenses) {
            addAverage("expense", expense.amount * budgetMonthlyFactor(expense.frequency), expense.currency);
          }
        }
        continue;
      }

      const completedDates = completedSet(entry.completedOccurrences);
      for (const date of resolvedEntryDates(resolved, month)) {
        const completed = completedDates.has(date);
        if (completed && excluding) continue;
        const snapshot = completed ? ownEntry(entry.completedOccurrenceAmounts, date) : undefined;
        if (snapshot !== undefined) addMonth(entry.kind, snapshot.amount, snapshot.currency);
        else addMonth(entry.kind, plannedOccurrenceAmount(entry, resolved, date), resolved.currency);
      }
      addAverage(entry.kind, monthlyAverageAmount(resolved, month), resolved.currency);
    }
  }

  const hasCycle = findTransferCycles(document.budgets ?? []).length > 0;
  const transferAmounts = new Map<string, Map<string, number>>();
  if (!hasCycle && accounts.length > 0) {
    const accountsById = new Map<string, SavingsAccountAsset>();
    const monthByAccount = new Map<string, TransferAccountTotals>();
    const averageByAccount = new Map<string, TransferAccountTotals>();
    for (const { budget, account } of accounts) {
      if (monthByAccount.has(budget.accountId)) continue;
      accountsById.set(budget.accountId, account);
      monthByAccount.set(budget.accountId, monthTotals.get(budget) as TransferAccountTotals);
      averageByAccount.set(budget.accountId, averageTotals.get(budget) as TransferAccountTotals);
    }
    const budgets = document.budgets ?? [];
    computeTransferAmounts(budgets, monthByAccount, accountsById, rates, month, "month", excluding, transferAmounts);
    computeTransferAmounts(budgets, averageByAccount, accountsById, rates, month, "average", excluding);
  }

  const seen = new Set<string>();
  return {
    month,
    accounts: accounts.map(({ budget, account }) => {
      // Transfer amounts belong to an account; a repeated account (never after normalisation) gets none twice.
      const amounts = seen.has(budget.accountId) ? new Map<string, number>() : transferAmounts.get(budget.accountId) ?? new Map<string, number>();
      seen.add(budget.accountId);
      return {
        budgetId: budget.id,
        accountId: budget.accountId,
        currency: account.currency,
        transferAmounts: amounts,
        month: finishAccountTotals(monthTotals.get(budget) as TransferAccountTotals),
        monthlyAverage: finishAccountTotals(averageTotals.get(budget) as TransferAccountTotals),
      };
    }),
    global: {
      currency: primary,
      month: finishGlobalTotals(globalMonth),
      monthlyAverage: finishGlobalTotals(globalAverage),
    },
    hasTransferCycle: hasCycle,
  };
}

/** The computed account of a month result, by account id. */
export function budgetAccountMonthOf(result: BudgetMonth, accountId: string): BudgetAccountMonth | undefined {
  return result.accounts.find((account) => account.accountId === accountId);
}

// ---------------------------------------------------------------------------
// Snapshots taken when an occurrence is completed

/**
 * The amount an entry's occurrence counts with at the moment it is marked
 * completed: an expense line's amount (with `assetExpenseId`), the asset's
 * rent for a rent date of a real-estate entry, else the per-occurrence amount
 * (when allowed and present) or the resolved amount, in the resolved currency.
 * Undefined when the budget, the entry or the expense line does not exist.
 */
export function entryOccurrenceSnapshot(
  document: VoreviDocument,
  budgetId: string,
  entryId: string,
  date: string,
  assetExpenseId?: string,
  options: ComputeBudgetMonthOptions = {},
): OccurrenceAmount | undefined {
  const budget = (document.budgets ?? []).find((item) => item.id === budgetId);
  const entry = budget?.entries.find((item) => item.id === entryId);
  if (budget === undefined || entry === undefined) return undefined;
  const realEstate = realEstateEntryOccurrences(document, entry, monthOfDate(date));
  if (assetExpenseId !== undefined) {
    const line = realEstate?.asset.incomeExpenses.find((item) => item.id === assetExpenseId);
    return line === undefined ? undefined : { amount: line.amount, currency: line.currency };
  }
  if (realEstate !== undefined && realEstate.incomeOccurrences.includes(date)) {
    return { amount: realEstate.asset.rentalIncome, currency: realEstate.asset.currency };
  }
  const resolved = resolvedEntryOf(document, budget, entry, options.resolvedEntries, options);
  return { amount: plannedOccurrenceAmount(entry, resolved, date), currency: resolved.currency };
}

/**
 * The amounts a transfer's occurrence counts with at the moment it is marked
 * completed: the transfer's amount on each side in the pending month, shared
 * equally by its pending occurrences of that month (0 when there is none).
 * Undefined when the budget or the transfer does not exist.
 */
export function transferOccurrenceSnapshot(
  document: VoreviDocument,
  budgetId: string,
  transferId: string,
  date: string,
  options: ComputeBudgetMonthOptions = {},
): TransferOccurrenceAmount | undefined {
  const budget = (document.budgets ?? []).find((item) => item.id === budgetId);
  const transfer = budget?.incomingTransfers.find((item) => item.id === transferId);
  if (budget === undefined || transfer === undefined) return undefined;
  const month = monthOfDate(date);
  const completed = new Set(transfer.completedOccurrences ?? []);
  const pending = transferOccurrencesInMonth(transfer, month).filter((item) => !completed.has(item)).length;
  if (pending === 0) return { sourceAmount: 0, targetAmount: 0 };
  const result = computeBudgetMonth(document, month, { ...options, excludeCompletedOccurrences: true });
  const sourceSide = budgetAccountMonthOf(result, transfer.sourceAccountId)?.transferAmounts.get(transfer.id) ?? 0;
  const targetSide = budgetAccountMonthOf(result, budget.accountId)?.transferAmounts.get(transfer.id) ?? 0;
  return { sourceAmount: roundBudgetCents(sourceSide / pending), targetAmount: roundBudgetCents(targetSide / pending) };
}

// ---------------------------------------------------------------------------
// Filling snapshots that older documents lack

function validSnapshotAmount(amount: number): number {
  return Number.isFinite(amount) && amount > 0 ? amount : 0;
}

function backfillEntry(document: VoreviDocument, budget: Budget, entry: BudgetEntry, planner: BudgetGoalPlanner | undefined): BudgetEntry {
  const existing = entry.completedOccurrenceAmounts ?? {};
  const missingDates = (entry.completedOccurrences ?? []).filter((date) => ownEntry(existing, date) === undefined);
  const missingKeys = (entry.completedAssetExpenseOccurrences ?? []).filter((key) => ownEntry(existing, key) === undefined);
  if (missingDates.length === 0 && missingKeys.length === 0) return entry;

  const resolved = resolvedEntryOf(document, budget, entry, undefined, { goalPlanner: planner });
  let amounts = existing;
  for (const date of missingDates) {
    let snapshot: OccurrenceAmount;
    const realEstate = realEstateEntryOccurrences(document, entry, monthOfDate(date));
    if (realEstate !== undefined && realEstate.incomeOccurrences.includes(date)) {
      snapshot = { amount: realEstate.asset.rentalIncome, currency: realEstate.asset.currency };
    } else if (resolved.currencyConversionMissing !== undefined) {
      snapshot = { amount: entry.amount, currency: entry.currency };
    } else {
      snapshot = { amount: plannedOccurrenceAmount(entry, resolved, date), currency: resolved.currency };
    }
    amounts = textMapWith(amounts, date, { amount: validSnapshotAmount(snapshot.amount), currency: snapshot.currency });
  }
  if (missingKeys.length > 0) {
    const asset = documentIndex(document).asset(entry.assetFamily, isLinkSet(entry.assetId) ? entry.assetId : undefined) as
      | { readonly incomeExpenses?: readonly { readonly id: string; readonly amount: number; readonly currency: string }[] }
      | undefined;
    for (const key of missingKeys) {
      const lineId = parseAssetExpenseOccurrenceKey(key)?.lineId;
      const line = asset?.incomeExpenses?.find((item) => item.id === lineId);
      const snapshot = line === undefined ? { amount: entry.amount, currency: entry.currency } : { amount: line.amount, currency: line.currency };
      amounts = textMapWith(amounts, key, { amount: validSnapshotAmount(snapshot.amount), currency: snapshot.currency });
    }
  }
  return { ...entry, completedOccurrenceAmounts: amounts };
}

function backfillTransfer(
  document: VoreviDocument,
  budget: Budget,
  transfer: BudgetTransfer,
  fullMonth: (month: string) => BudgetMonth,
): BudgetTransfer {
  const existing = transfer.completedOccurrenceAmounts ?? {};
  const completed = new Set(transfer.completedOccurrences ?? []);
  const missing = (transfer.completedOccurrences ?? []).filter((date) => ownEntry(existing, date) === undefined);
  if (missing.length === 0) return transfer;

  const byMonth = new Map<string, string[]>();
  for (const date of missing) {
    const month = monthOfDate(date);
    const list = byMonth.get(month);
    if (list === undefined) byMonth.set(month, [date]);
    else list.push(date);
  }
  const added: [string, TransferOccurrenceAmount][] = [];
  for (const [month, dates] of byMonth) {
    const result = fullMonth(month);
    const sideAmount = (accountId: string): number =>
      budgetAccountMonthOf(result, accountId)?.transferAmounts.get(transfer.id) ?? transfer.amount ?? 0;
    let sourceAmount = sideAmount(transfer.sourceAccountId);
    let targetAmount = sideAmount(budget.accountId);
    // Occurrences of the month that already count with a snapshot keep it; the rest share what remains.
    let withoutSnapshot = 0;
    for (const date of transferOccurrencesInMonth(transfer, month)) {
      const snapshot = completed.has(date) ? ownEntry(existing, date) : undefined;
      if (snapshot === undefined) withoutSnapshot += 1;
      else {
        sourceAmount -= snapshot.sourceAmount;
        targetAmount -= snapshot.targetAmount;
      }
    }
    const share = Math.max(1, withoutSnapshot);
    const snapshot: TransferOccurrenceAmount = {
      sourceAmount: Math.max(0, roundBudgetCents(sourceAmount / share)),
      targetAmount: Math.max(0, roundBudgetCents(targetAmount / share)),
    };
    for (const date of dates) added.push([date, snapshot]);
  }
  return { ...transfer, completedOccurrenceAmounts: textMapFrom([...Object.entries(existing), ...added]) };
}

/**
 * Gives every completed occurrence that lacks an amount snapshot the amount
 * it counts with today. Runs on every document read or written; returns the
 * same document when nothing was missing.
 */
export function backfillCompletedOccurrenceAmounts(
  document: VoreviDocument,
  options: { readonly goalPlanner?: BudgetGoalPlanner } = {},
): VoreviDocument {
  const budgets = document.budgets ?? [];
  const months = new Map<string, BudgetMonth>();
  const fullMonth = (month: string): BudgetMonth => {
    let result = months.get(month);
    if (result === undefined) {
      result = computeBudgetMonth(document, month, { goalPlanner: options.goalPlanner });
      months.set(month, result);
    }
    return result;
  };

  let changed = false;
  const nextBudgets = budgets.map((budget) => {
    const entries = (budget.entries ?? []).map((entry) => backfillEntry(document, budget, entry, options.goalPlanner));
    const transfers = (budget.incomingTransfers ?? []).map((transfer) => backfillTransfer(document, budget, transfer, fullMonth));
    const entriesChanged = entries.some((entry, index) => entry !== budget.entries[index]);
    const transfersChanged = transfers.some((transfer, index) => transfer !== budget.incomingTransfers[index]);
    if (!entriesChanged && !transfersChanged) return budget;
    changed = true;
    return {
      ...budget,
      entries: entriesChanged ? entries : budget.entries,
      incomingTransfers: transfersChanged ? transfers : budget.incomingTransfers,
    };
  });
  return changed ? { ...document, budgets: nextBudgets } : document;
}
