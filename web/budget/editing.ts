// The page's and the dialogs' edits of the budgets list: add, move and delete
// a budget, save an entry or a transfer, per-occurrence amounts, the transfer
// form's mode rule, which transfers an account may add, and the mode of the
// item-deletion dialog. Pure: budgets in, new budgets out.

import type { Budget, BudgetEntry, BudgetFrequency, BudgetTransfer, BudgetTransferMode } from "../document";
import { canAddTransfer } from "./transfers";
import { textMapWith, textMapWithout } from "./textMap";

/** Appends an empty budget for the account. */
export function addBudgetAccount(budgets: readonly Budget[], accountId: string, id: string): readonly Budget[] {
  return [...budgets, { id, accountId, minimumBalance: 0, entries: [], incomingTransfers: [] }];
}

/** Removes a budget and every transfer that draws from its account. */
export function deleteBudget(budgets: readonly Budget[], budgetId: string): readonly Budget[] {
  const removed = budgets.find((budget) => budget.id === budgetId);
  if (removed === undefined) return budgets;
  return budgets
    .filter((budget) => budget !== removed)
    .map((budget) =>
      budget.incomingTransfers.some((transfer) => transfer.sourceAccountId === removed.accountId)
        ? { ...budget, incomingTransfers: budget.incomingTransfers.filter((transfer) => transfer.sourceAccountId !== removed.accountId) }
        : budget,
    );
}

/** Swaps a budget with its neighbour (delta -1 up, +1 down); unchanged at either end. */
export function moveBudget(budgets: readonly Budget[], budgetId: string, delta: -1 | 1): readonly Budget[] {
  const index = budgets.findIndex((budget) => budget.id === budgetId);
  const other = index + delta;
  if (index < 0 || other < 0 || other >= budgets.length) return budgets;
  const result = [...budgets];
  [result[index], result[other]] = [result[other], result[index]];
  return result;
}

function replaceBudget(budgets: readonly Budget[], budgetId: string, change: (budget: Budget) => Budget): readonly Budget[] {
  const index = budgets.findIndex((budget) => budget.id === budgetId);
  if (index < 0) return budgets;
  const next = change(budgets[index]);
  if (next === budgets[index]) return budgets;
  const result = [...budgets];
  result[index] = next;
  return result;
}

/** Sets a budget's minimum balance (at least 0). */
export function setMinimumBalance(budgets: readonly Budget[], budgetId: string, amount: number): readonly Budget[] {
  const value = Number.isFinite(amount) ? Math.max(0, amount) : 0;
  return replaceBudget(budgets, budgetId, (budget) => (budget.minimumBalance === value ? budget : { ...budget, minimumBalance: value }));
}

/** Replaces the entry with the same id in the budget, or appends it. */
export function saveBudgetEntry(budgets: readonly Budget[], budgetId: string, entry: BudgetEntry): readonly Budget[] {
  return replaceBudget(budgets, budgetId, (budget) => {
    const index = budget.entries.findIndex((item) => item.id === entry.id);
    const entries = [...budget.entries];
    if (index < 0) entries.push(entry);
    else entries[index] = entry;
    return { ...budget, entries };
  });
}

/** Removes an entry from its budget. */
export function deleteBudgetEntry(budgets: readonly Budget[], budgetId: string, entryId: string): readonly Budget[] {
  return replaceBudget(budgets, budgetId, (budget) =>
    budget.entries.some((entry) => entry.id === entryId) ? { ...budget, entries: budget.entries.filter((entry) => entry.id !== entryId) } : budget,
  );
}

/** Removes a transfer from the budget that stores it. */
export function deleteBudgetTransfer(budgets: readonly Budget[], budgetId: string, transferId: string): readonly Budget[] {
  return replaceBudget(budgets, budgetId, (budget) =>
    budget.incomingTransfers.some((transfer) => transfer.id === transferId)
      ? { ...budget, incomingTransfers: budget.incomingTransfers.filter((transfer) => transfer.id !== transferId) }
      : budget,
  );
}

/**
 * Stores a transfer in the budget of `targetAccountId` (replacing the one with
 * the same id, else appending it). A transfer that another budget held is
 * removed from there first, keeping its id.
 */
export function saveBudgetTransfer(budgets: readonly Budget[], targetAccountId: string, transfer: BudgetTransfer): readonly Budget[] {
  const target = budgets.find((budget) => budget.accountId === targetAccountId);
  if (target === undefined) return budgets;
  let result = budgets;
  for (const budget of budgets) {
    if (budget !== target && budget.incomingTransfers.some((item) => item.id === transfer.id)) {
      result = deleteBudgetTransfer(result, budget.id, transfer.id);
    }
  }
  return replaceBudget(result, target.id, (budget) => {
    const index = budget.incomingTransfers.findIndex((item) => item.id === transfer.id);
    const incomingTransfers = [...budget.incomingTransfers];
    if (index < 0) incomingTransfers.push(transfer);
    else incomingTransfers[index] = transfer;
    return { ...budget, incomingTransfers };
  });
}

/** Stores max(0, amount) as the per-occurrence amount of a date; `undefined` resets it. */
export function setOccurrenceAmount(
  budgets: readonly Budget[],
  budgetId: string,
  entryId: string,
  date: string,
  amount: number | undefined,
): readonly Budget[] {
  return replaceBudget(budgets, budgetId, (budget) => {
    const index = budget.entries.findIndex((entry) => entry.id === entryId);
    if (index < 0) return budget;
    const entry = budget.entries[index];
    const occurrenceAmounts =
      amount === undefined
        ? textMapWithout(entry.occurrenceAmounts, date)
        : textMapWith(entry.occurrenceAmounts, date, Number.isFinite(amount) ? Math.max(0, amount) : 0);
    const entries = [...budget.entries];
    entries[index] = { ...entry, occurrenceAmounts };
    return { ...budget, entries };
  });
}

// ---------------------------------------------------------------------------
// Transfers an account may add

export interface TransferAvailability {
  /** Some budgeted account may send to this one. */
  readonly incoming: boolean;
  /** This account may send to some budgeted account. */
  readonly outgoing: boolean;
}

/** Budgeted accounts that may send to (`incoming`) or receive from (`outgoing`) the account without closing a cycle. */
export function transferPartnerAccounts(
  budgets: readonly Budget[],
  accountId: string,
  direction: "incoming" | "outgoing",
  candidates: readonly string[] = budgets.map((budget) => budget.accountId),
): string[] {
  return candidates.filter((other) =>
    other !== accountId && (direction === "incoming" ? canAddTransfer(budgets, other, accountId) : canAddTransfer(budgets, accountId, other)),
  );
}

export function transferAvailability(budgets: readonly Budget[], accountId: string, candidates?: readonly string[]): TransferAvailability {
  return {
    incoming: transferPartnerAccounts(budgets, accountId, "incoming", candidates).length > 0,
    outgoing: transferPartnerAccounts(budgets, accountId, "outgoing", candidates).length > 0,
  };
}

/** The frequencies a transfer mode offers: all for `fixed`, else "once" and "monthly". */
export function transferModeFrequencies(mode: BudgetTransferMode, all: readonly BudgetFrequency[]): readonly BudgetFrequency[] {
  return mode === "fixed" ? all : all.filter((frequency) => frequency === "once" || frequency === "monthly");
}

/** The frequency after choosing a mode: a variable mode turns anything but "once" and "monthly" into "monthly". */
export function frequencyForTransferMode(mode: BudgetTransferMode, frequency: BudgetFrequency): BudgetFrequency {
  if (mode === "fixed" || frequency === "once" || frequency === "monthly") return frequency;
  return "monthly";
}

// ---------------------------------------------------------------------------
// Deletion dialog

export type BudgetItemDeleteMode = "occurrence" | "series" | "one-time";

/** Occurrence mode for a recurring item with occurrences in the month, series mode without, one-time mode for `once`. */
export function budgetItemDeleteMode(frequency: BudgetFrequency | string, occurrenceCount: number): BudgetItemDeleteMode {
  if (frequency === "once") return "one-time";
  return occurrenceCount > 0 ? "occurrence" : "series";
}
