// What the budget page shows of one month, as plain rows: the ledger of an
// account (its entries and the transfers it receives and sends, each with its
// dated occurrences), the transfer summary of the household, and the amount a
// transfer row shows. Texts are the page's; these rows carry numbers, dates
// and flags only.

import { convertAmount, toPrimaryCurrency } from "../document";
import type { Budget, BudgetEntry, BudgetTransfer, SavingsAccountAsset, VoreviDocument } from "../document";
import { monthOfDate, occurrencesInMonth, transferOccurrencesInMonth } from "./calendar";
import { documentIndex } from "./documentIndex";
import { realEstateEntryOccurrences, resolvedEntryOf } from "./links";
import type { ResolvedBudgetEntries, ResolvedBudgetEntry } from "./links";
import { assetExpenseOccurrenceKey, roundBudgetCents } from "./model";
import { budgetAccountMonthOf } from "./month";
import type { BudgetMonth } from "./month";
import type { BudgetGoalPlanner } from "./goals";
import { compareText, ownEntry } from "./textMap";

/** The account types the budget page plans: current and joint accounts. */
export const budgetPageAccountTypes: ReadonlySet<string> = new Set(["current_account", "joint_account"]);

export function isBudgetPageAccount(account: SavingsAccountAsset | undefined): account is SavingsAccountAsset {
  return account !== undefined && budgetPageAccountTypes.has(account.accountType);
}

/**
 * The amount a transfer row shows: with k occurrences in the month of which c
 * are completed, the full month's amount x c / k plus the pending month's
 * amount (0 when k = 0).
 */
export function ledgerTransferAmount(
  transfer: BudgetTransfer,
  month: string,
  fullMonthAmount: number,
  pendingAmount: number,
): number {
  const dates = transferOccurrencesInMonth(transfer, month);
  const k = dates.length;
  if (k === 0) return 0;
  const completed = new Set(transfer.completedOccurrences ?? []);
  const c = dates.filter((date) => completed.has(date)).length;
  return roundBudgetCents((fullMonthAmount * c) / k + pendingAmount);
}

// ---------------------------------------------------------------------------
// Ledger rows

export interface LedgerOccurrence {
  /** Unique within the row: the date, or line id + ":" + date for an expense line. */
  readonly key: string;
  readonly date: string;
  readonly amount: number;
  readonly currency: string;
  readonly credit: boolean;
  readonly completed: boolean;
  /** A completed occurrence that shows its stored snapshot. */
  readonly fromSnapshot: boolean;
  /** Real-estate children: the expense line (absent for rent). */
  readonly assetExpenseId?: string;
  /** Real-estate children: the line's `type` (absent for rent and for a line without type). */
  readonly lineType?: string;
  /** Real-estate children: the line's category. */
  readonly lineCategory?: string;
  /** Goal entries that allow overrides: the stored per-occurrence amount, if any. */
  readonly override?: number;
}

export type LedgerRowKind = "entry" | "transfer";

export interface LedgerRow {
  /** The entry's or transfer's id (the row element is "budget-ledger-entry-" + id). */
  readonly id: string;
  readonly kind: LedgerRowKind;
  /** The budget that stores the item. */
  readonly budgetId: string;
  readonly name: string;
  readonly credit: boolean;
  /** First pending occurrence, else the last occurrence; undefined without occurrence ("—"). */
  readonly date?: string;
  readonly occurrences: readonly LedgerOccurrence[];
  readonly totalAmount: number;
  readonly currency: string;
  readonly entry?: BudgetEntry;
  readonly resolved?: ResolvedBudgetEntry;
  readonly transfer?: BudgetTransfer;
  /** Transfers: seen from this account. */
  readonly direction?: "incoming" | "outgoing";
  /** Transfers: the account at the other end. */
  readonly otherAccountId?: string;
  /** Real-estate entries: the sums of the credit and debit children, in the primary currency. */
  readonly realEstate?: { readonly creditSum: number; readonly debitSum: number; readonly currency: string };
  /** Goal entries whose occurrences may carry their own amount. */
  readonly overridesEditable: boolean;
  /** The amount of one occurrence when nothing overrides it (goal entries: the monthly investment). */
  readonly defaultAmount: number;
}

export interface LedgerInput {
  /** The document the month is computed on (with projected balances in future months). */
  readonly document: VoreviDocument;
  readonly budget: Budget;
  readonly month: string;
  readonly fullMonth: BudgetMonth;
  readonly pendingMonth: BudgetMonth;
  readonly resolvedEntries?: ResolvedBudgetEntries;
  readonly goalPlanner?: BudgetGoalPlanner;
  /** Name order of the locale; text order by default. */
  readonly compareNames?: (a: string, b: string) => number;
}

function endsBeforeMonth(lastOccurrence: string | undefined, month: string): boolean {
  return typeof lastOccurrence === "string" && lastOccurrence !== "" && monthOfDate(lastOccurrence) < month;
}

function rowDate(occurrences: readonly LedgerOccurrence[]): string | undefined {
  const pending = occurrences.find((occurrence) => !occurrence.completed);
  if (pending !== undefined) return pending.date;
  return occurrences.length > 0 ? occurrences[occurrences.length - 1].date : undefined;
}

function entryRow(input: LedgerInput, entry: BudgetEntry): LedgerRow | undefined {
  const { document, budget, month } = input;
  if (endsBeforeMonth(entry.lastOccurrence, month)) return undefined;
  const resolved = resolvedEntryOf(document, budget, entry, input.resolvedEntries, { goalPlanner: input.goalPlanner });
  const snapshots = entry.completedOccurrenceAmounts ?? {};
  const realEstate = realEstateEntryOccurrences(document, entry, month);
  if (realEstate !== undefined) {
    const completedDates = new Set(entry.completedOccurrences ?? []);
    const completedKeys = new Set(entry.completedAssetExpenseOccurrences ?? []);
    const children: LedgerOccurrence[] = [];
    for (const date of realEstate.incomeOccurrences) {
      const completed = completedDates.has(date);
      const snapshot = completed ? ownEntry(snapshots, date) : undefined;
      children.push({
        key: date,
        date,
        amount: snapshot?.amount ?? realEstate.asset.rentalIncome,
        currency: snapshot?.currency ?? realEstate.asset.currency,
        credit: true,
        completed,
        fromSnapshot: snapshot !== undefined,
      });
    }
    for (const { expense, occurrences } of realEstate.expenses) {
      for (const date of occurrences) {
        const key = assetExpenseOccurrenceKey(expense.id, date);
        const completed = completedKeys.has(key);
        const snapshot = completed ? ownEntry(snapshots, key) : undefined;
        children.push({
          key,
          date,
          amount: snapshot?.amount ?? expense.amount,
          currency: snapshot?.currency ?? expense.currency,
          credit: false,
          completed,
          fromSnapshot: snapshot !== undefined,
          assetExpenseId: expense.id,
          ...(expense.type ? { lineType: expense.type } : {}),
          lineCategory: expense.category,
        });
      }
    }
    children.sort((a, b) => compareText(a.date, b.date) || Number(b.credit) - Number(a.credit));
    let creditSum = 0;
    let debitSum = 0;
    for (const child of children) {
      const value = toPrimaryCurrency(document, child.amount, child.currency);
      if (child.credit) creditSum += value;
      else debitSum += value;
    }
    const primary = document.primaryCurrency;
    const credit = realEstate.netAmount >= 0;
    return {
      id: entry.id,
      kind: "entry",
      budgetId: budget.id,
      name: resolved.name,
      credit,
      date: rowDate(children),
      occurrences: children,
      totalAmount: roundBudgetCents(Math.abs(creditSum - debitSum)),
      currency: primary,
      entry,
      resolved,
      realEstate: { creditSum: roundBudgetCents(creditSum), debitSum: roundBudgetCents(debitSum), currency: primary },
      overridesEditable: false,
      defaultAmount: 0,
    };
  }

  const end = resolved.endDate;
  const dates = occurrencesInMonth(resolved, month).filter((date) => !end || date <= end);
  if (resolved.frequency === "once" && dates.length === 0) return undefined;
  const completedDates = new Set(entry.completedOccurrences ?? []);
  const overridesEditable = entry.allowMonthlyInvestmentOverride === true && typeof entry.investmentGoalId === "string" && entry.investmentGoalId !== "";
  const occurrences = dates.map((date): LedgerOccurrence => {
    const completed = completedDates.has(date);
    const snapshot = completed ? ownEntry(snapshots, date) : undefined;
    const override = entry.allowMonthlyInvestmentOverride ? ownEntry(entry.occurrenceAmounts, date) : undefined;
    let amount = resolved.amount;
    if (resolved.goalPaused) amount = 0;
    else if (snapshot !== undefined) amount = snapshot.amount;
    else if (typeof override === "number") amount = override;
    return {
      key: date,
      date,
      amount,
      currency: snapshot?.currency ?? resolved.currency,
      credit: entry.kind === "income",
      completed,
      fromSnapshot: snapshot !== undefined && resolved.goalPaused !== true,
      ...(typeof override === "number" ? { override } : {}),
    };
  });
  return {
    id: entry.id,
    kind: "entry",
    budgetId: budget.id,
    name: resolved.name,
    credit: entry.kind === "income",
    date: rowDate(occurrences),
    occurrences,
    totalAmount: roundBudgetCents(occurrences.reduce((sum, occurrence) => sum + occurrence.amount, 0)),
    currency: resolved.currency,
    entry,
    resolved,
    overridesEditable,
    defaultAmount: resolved.goalPaused ? 0 : resolved.amount,
  };
}

function transferRow(
  input: LedgerInput,
  storedIn: Budget,
  transfer: BudgetTransfer,
  direction: "incoming" | "outgoing",
  currency: string,
): LedgerRow | undefined {
  const { month, budget } = input;
  if (endsBeforeMonth(transfer.lastOccurrence, month)) return undefined;
  const dates = transferOccurrencesInMonth(transfer, month);
  if (transfer.frequency === "once" && dates.length === 0) return undefined;
  const full = budgetAccountMonthOf(input.fullMonth, budget.accountId)?.transferAmounts.get(transfer.id) ?? 0;
  const pending = budgetAccountMonthOf(input.pendingMonth, budget.accountId)?.transferAmounts.get(transfer.id) ?? 0;
  const total = ledgerTransferAmount(transfer, month, full, pending);
  const completedDates = new Set(transfer.completedOccurrences ?? []);
  const share = dates.length > 0 ? roundBudgetCents(total / dates.length) : 0;
  const occurrences = dates.map((date): LedgerOccurrence => {
    const completed = completedDates.has(date);
    const snapshot = completed ? ownEntry(transfer.completedOccurrenceAmounts, date) : undefined;
    const snapshotAmount = snapshot === undefined ? undefined : direction === "incoming" ? snapshot.targetAmount : snapshot.sourceAmount;
    return {
      key: date,
      date,
      amount: snapshotAmount ?? share,
      currency,
      credit: direction === "incoming",
      completed,
      fromSnapshot: snapshotAmount !== undefined,
    };
  });
  return {
    id: transfer.id,
    kind: "transfer",
    budgetId: storedIn.id,
    name: "",
    credit: direction === "incoming",
    date: rowDate(occurrences),
    occurrences,
    totalAmount: total,
    currency,
    transfer,
    direction,
    otherAccountId: direction === "incoming" ? transfer.sourceAccountId : storedIn.accountId,
    overridesEditable: false,
    defaultAmount: share,
  };
}

/**
 * The rows of one account's ledger in the month: its entries (an entry that
 * ended in an earlier month, or a one-time entry of another month, is left
 * out) and the transfers it receives and sends, sorted by date (rows without
 * occurrence last), credits before debits, then by name. Transfer rows carry
 * the other account's name.
 */
export function budgetLedgerRows(input: LedgerInput): LedgerRow[] {
  const { document, budget } = input;
  const index = documentIndex(document);
  const account = index.savingsById.get(budget.accountId);
  const currency = account?.currency ?? document.primaryCurrency;
  const rows: LedgerRow[] = [];
  for (const entry of budget.entries) {
    const row = entryRow(input, entry);
    if (row !== undefined) rows.push(row);
  }
  const nameOf = (accountId: string | undefined) => (accountId === undefined ? "" : index.savingsById.get(accountId)?.name ?? accountId);
  for (const transfer of budget.incomingTransfers) {
    const row = transferRow(input, budget, transfer, "incoming", currency);
    if (row !== undefined) rows.push({ ...row, name: nameOf(row.otherAccountId) });
  }
  for (const other of document.budgets ?? []) {
    if (other === budget) continue;
    for (const transfer of other.incomingTransfers) {
      if (transfer.sourceAccountId !== budget.accountId) continue;
      const row = transferRow(input, other, transfer, "outgoing", currency);
      if (row !== undefined) rows.push({ ...row, name: nameOf(row.otherAccountId) });
    }
  }
  const compareNames = input.compareNames ?? compareText;
  return rows.sort((a, b) => {
    if (a.date !== b.date) {
      if (a.date === undefined) return 1;
      if (b.date === undefined) return -1;
      return compareText(a.date, b.date);
    }
    if (a.credit !== b.credit) return a.credit ? -1 : 1;
    return compareNames(a.name, b.name);
  });
}

// ---------------------------------------------------------------------------
// Transfer summary

export interface TransferSummaryRow {
  /** budget id + ":" + transfer id + ":" + date */
  readonly id: string;
  readonly date: string;
  readonly budgetId: string;
  readonly transferId: string;
  readonly sourceAccountId: string;
  readonly targetAccountId: string;
  readonly sourceIndex: number;
  readonly targetIndex: number;
  readonly sourceAmount: number;
  readonly sourceCurrency: string;
  /** In the target currency; undefined when no rate links the two currencies. */
  readonly targetAmount: number | undefined;
  readonly targetCurrency: string;
  readonly completed: boolean;
  /** A pending occurrence whose conversion is unavailable cannot be completed. */
  readonly toggleDisabled: boolean;
}

/**
 * One row per occurrence of the month of every transfer between two budgeted
 * current or joint accounts, sorted by date, then source, then target
 * position. Completed occurrences show their snapshot (or the full month's
 * amount shared by the month's occurrences), pending ones the pending month's
 * amount shared by the pending occurrences.
 */
export function budgetTransferSummaryRows(
  document: VoreviDocument,
  month: string,
  fullMonth: BudgetMonth,
  pendingMonth: BudgetMonth,
): TransferSummaryRow[] {
  const index = documentIndex(document);
  const budgets = document.budgets ?? [];
  const positionOf = new Map<string, number>();
  budgets.forEach((budget, position) => {
    if (!positionOf.has(budget.accountId)) positionOf.set(budget.accountId, position);
  });
  const rows: TransferSummaryRow[] = [];
  budgets.forEach((budget, targetIndex) => {
    const target = index.savingsById.get(budget.accountId);
    if (!isBudgetPageAccount(target)) return;
    for (const transfer of budget.incomingTransfers) {
      const sourceIndex = positionOf.get(transfer.sourceAccountId);
      const source = index.savingsById.get(transfer.sourceAccountId);
      if (sourceIndex === undefined || !isBudgetPageAccount(source)) continue;
      const dates = transferOccurrencesInMonth(transfer, month);
      if (dates.length === 0) continue;
      const completedDates = new Set(transfer.completedOccurrences ?? []);
      const pendingCount = dates.filter((date) => !completedDates.has(date)).length;
      const side = (result: BudgetMonth, accountId: string) => budgetAccountMonthOf(result, accountId)?.transferAmounts.get(transfer.id) ?? 0;
      const linked = convertAmount(1, source.currency, target.currency, document.exchangeRates).status === "available";
      for (const date of dates) {
        const completed = completedDates.has(date);
        let sourceAmount: number;
        let targetAmount: number;
        const snapshot = completed ? ownEntry(transfer.completedOccurrenceAmounts, date) : undefined;
        if (snapshot !== undefined) {
          sourceAmount = snapshot.sourceAmount;
          targetAmount = snapshot.targetAmount;
        } else if (completed) {
          sourceAmount = side(fullMonth, source.id) / dates.length;
          targetAmount = side(fullMonth, target.id) / dates.length;
        } else {
          sourceAmount = side(pendingMonth, source.id) / pendingCount;
          targetAmount = side(pendingMonth, target.id) / pendingCount;
        }
        const sameCurrency = source.currency.toUpperCase() === target.currency.toUpperCase();
        const conversionKnown = sameCurrency || linked || snapshot !== undefined;
        rows.push({
          id: `${budget.id}:${transfer.id}:${date}`,
          date,
          budgetId: budget.id,
          transferId: transfer.id,
          sourceAccountId: source.id,
          targetAccountId: target.id,
          sourceIndex,
          targetIndex,
          sourceAmount: roundBudgetCents(sourceAmount),
          sourceCurrency: source.currency,
          targetAmount: conversionKnown ? roundBudgetCents(targetAmount) : undefined,
          targetCurrency: target.currency,
          completed,
          toggleDisabled: !completed && !conversionKnown,
        });
      }
    }
  });
  return rows.sort((a, b) => compareText(a.date, b.date) || a.sourceIndex - b.sourceIndex || a.targetIndex - b.targetIndex);
}
