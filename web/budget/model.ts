// Budget records: vocabularies, occurrence keys, cent rounding and the small
// pure operations that edit the document's `budgets` list.
//
// The record shapes themselves (`Budget`, `BudgetEntry`, `BudgetTransfer`)
// belong to the document model; this module adds what the planner needs on
// top of them. Every operation returns new lists and records and hands the
// records it does not change on as the same values.

import { budgetFrequencies as documentBudgetFrequencies, expenseCategories, incomeCategories } from "../document";
import type {
  Budget,
  BudgetEntry,
  BudgetFrequency,
  BudgetTransfer,
  BudgetTransferMode,
  ExpenseCategory,
  IncomeCategory,
  OccurrenceAmount,
  TransferOccurrenceAmount,
} from "../document";
import { compareText, textMapWith, textMapWithout } from "./textMap";

/** One budget record of the document's `budgets` list (one per budgeted savings account). */
export type BudgetAccount = Budget;

// ---------------------------------------------------------------------------
// Vocabularies

/** The frequencies of budget entries: the document's own list. */
export const budgetFrequencies: readonly BudgetFrequency[] = documentBudgetFrequencies;

/** The income categories of budget entries: the document's own list. */
export const budgetIncomeCategories: readonly IncomeCategory[] = incomeCategories;

/** The expense categories of budget entries: the document's own list. */
export const budgetExpenseCategories: readonly ExpenseCategory[] = expenseCategories;

export const budgetTransferModes: readonly BudgetTransferMode[] = Object.freeze([
  "fixed",
  "full_balance",
  "guarantee_minimum",
]);

export type BudgetCategory = IncomeCategory | ExpenseCategory;

/** Colour of each category in the donuts and the flow diagram. */
export const budgetCategoryColors: Readonly<Record<BudgetCategory, string>> = Object.freeze({
  salary: "#2f9e72",
  pension: "#568b57",
  benefit: "#2f8f9d",
  passive_income: "#b47c16",
  other_income: "#7769a8",
  housing: "#d46a4c",
  subscriptions: "#9b66bd",
  food: "#d79a2b",
  transport: "#4d83bd",
  health: "#c94f70",
  children_education: "#d7824f",
  leisure: "#7763b4",
  taxes: "#b85b4e",
  insurance: "#438c91",
  fees: "#8a6f61",
  investment: "#477eaa",
  other_expense: "#9a7771",
});

/** English labels of the categories (the page's locale tables start from these). */
export const budgetCategoryLabels: Readonly<Record<BudgetCategory, string>> = Object.freeze({
  salary: "Salary",
  pension: "Pension",
  benefit: "Benefit",
  passive_income: "Passive income",
  other_income: "Other income",
  housing: "Housing",
  subscriptions: "Subscriptions",
  food: "Food",
  transport: "Transport",
  health: "Health",
  children_education: "Children's education",
  leisure: "Leisure",
  taxes: "Taxes",
  insurance: "Insurance",
  fees: "Fees",
  investment: "Investment",
  other_expense: "Other expense",
});

export const budgetFrequencyLabels: Readonly<Record<BudgetFrequency, string>> = Object.freeze({
  once: "Once",
  daily: "Daily",
  weekly: "Weekly",
  biweekly: "Every two weeks",
  monthly: "Monthly",
  quarterly: "Quarterly",
  semiannual: "Every six months",
  annual: "Annual",
});

export const budgetTransferModeLabels: Readonly<Record<BudgetTransferMode, string>> = Object.freeze({
  fixed: "Fixed amount",
  full_balance: "Remaining positive balance",
  guarantee_minimum: "Guarantee the minimum balance",
});

/** Colour of a category; undefined for a text that is no budget category. */
export function budgetCategoryColor(category: string): string | undefined {
  return Object.prototype.hasOwnProperty.call(budgetCategoryColors, category)
    ? budgetCategoryColors[category as BudgetCategory]
    : undefined;
}

// ---------------------------------------------------------------------------
// Link kinds

/** What an entry stands for, by the precedence goal > asset investment > support > asset > loan > free. */
export type BudgetEntryLinkKind =
  | "goal_investment"
  | "asset_investment"
  | "support_contribution"
  | "residence_expenses"
  | "asset_income"
  | "loan_payment"
  | "free";

/** A link field counts as set when it holds a non-empty text. */
export function isLinkSet(value: unknown): value is string {
  return typeof value === "string" && value !== "";
}

export function budgetEntryLinkKind(entry: BudgetEntry): BudgetEntryLinkKind {
  if (isLinkSet(entry.investmentGoalId)) return "goal_investment";
  if (isLinkSet(entry.investmentAssetId) && isLinkSet(entry.investmentAssetFamily)) return "asset_investment";
  if (isLinkSet(entry.investmentSupportId)) return "support_contribution";
  if (isLinkSet(entry.assetId) && isLinkSet(entry.assetFamily)) {
    return entry.assetFamily === "real_estate" && entry.kind === "expense" ? "residence_expenses" : "asset_income";
  }
  if (isLinkSet(entry.liabilityId) && isLinkSet(entry.liabilityFamily)) return "loan_payment";
  return "free";
}

// ---------------------------------------------------------------------------
// Rounding

const nudge = 2 ** -52;

/**
 * Rounds to cents the budget's way: x + 2^-52, times 100, rounded to the
 * nearest integer with halves going up, divided by 100. The nudge lets values
 * stored just below a half cent (1.005) round up (1.01). A non-finite value
 * counts as 0.
 */
export function roundBudgetCents(x: number): number {
  if (!Number.isFinite(x)) return 0;
  const rounded = Math.round((x + nudge) * 100) / 100;
  return rounded === 0 ? 0 : rounded; // no negative zero
}

// ---------------------------------------------------------------------------
// Occurrence keys

/** Key of one occurrence of an expense line of a linked real-estate asset: line id + ":" + date. */
export function assetExpenseOccurrenceKey(lineId: string, date: string): string {
  return `${lineId}:${date}`;
}

/** Splits an asset-expense key at its last colon; undefined for a key without colon. */
export function parseAssetExpenseOccurrenceKey(key: string): { readonly lineId: string; readonly date: string } | undefined {
  const colon = key.lastIndexOf(":");
  if (colon < 0) return undefined;
  return { lineId: key.slice(0, colon), date: key.slice(colon + 1) };
}

// ---------------------------------------------------------------------------
// Record operations

function sortedUniqueWith(list: readonly string[], key: string): string[] {
  if (list.includes(key)) return [...list];
  return [...list, key].sort(compareText);
}

function updateBudget(
  budgets: readonly Budget[],
  budgetId: string,
  change: (budget: Budget) => Budget,
): readonly Budget[] {
  const index = budgets.findIndex((budget) => budget.id === budgetId);
  if (index < 0) return budgets;
  const current = budgets[index];
  const next = change(current);
  if (next === current) return budgets;
  const result = [...budgets];
  result[index] = next;
  return result;
}

function updateEntry(
  budgets: readonly Budget[],
  budgetId: string,
  entryId: string,
  change: (entry: BudgetEntry) => BudgetEntry,
): readonly Budget[] {
  return updateBudget(budgets, budgetId, (budget) => {
    const index = budget.entries.findIndex((entry) => entry.id === entryId);
    if (index < 0) return budget;
    const entries = [...budget.entries];
    entries[index] = change(budget.entries[index]);
    return { ...budget, entries };
  });
}

function updateTransfer(
  budgets: readonly Budget[],
  budgetId: string,
  transferId: string,
  change: (transfer: BudgetTransfer) => BudgetTransfer,
): readonly Budget[] {
  return updateBudget(budgets, budgetId, (budget) => {
    const index = budget.incomingTransfers.findIndex((transfer) => transfer.id === transferId);
    if (index < 0) return budget;
    const incomingTransfers = [...budget.incomingTransfers];
    incomingTransfers[index] = change(budget.incomingTransfers[index]);
    return { ...budget, incomingTransfers };
  });
}

/**
 * Flips the completion of one occurrence of an entry. With `assetExpenseId`
 * the occurrence is that expense line's (key line id + ":" + date); otherwise
 * the entry's own occurrence on `date`. Completing stores the snapshot when
 * one is given; un-completing drops the snapshot.
 */
export function toggleEntryOccurrenceCompleted(
  budgets: readonly Budget[],
  budgetId: string,
  entryId: string,
  date: string,
  assetExpenseId?: string,
  snapshot?: OccurrenceAmount,
): readonly Budget[] {
  return updateEntry(budgets, budgetId, entryId, (entry) => {
    const lineKey = assetExpenseId !== undefined;
    const key = lineKey ? assetExpenseOccurrenceKey(assetExpenseId, date) : date;
    const list = lineKey ? entry.completedAssetExpenseOccurrences : entry.completedOccurrences;
    const listField = lineKey ? "completedAssetExpenseOccurrences" : "completedOccurrences";
    if (list.includes(key)) {
      return {
        ...entry,
        [listField]: list.filter((item) => item !== key),
        completedOccurrenceAmounts: textMapWithout(entry.completedOccurrenceAmounts, key),
      };
    }
    return {
      ...entry,
      [listField]: sortedUniqueWith(list, key),
      completedOccurrenceAmounts:
        snapshot === undefined
          ? entry.completedOccurrenceAmounts
          : textMapWith(entry.completedOccurrenceAmounts, key, { amount: snapshot.amount, currency: snapshot.currency }),
    };
  });
}

/** Flips the completion of one occurrence of a transfer stored in budget `budgetId` (its target). */
export function toggleTransferOccurrenceCompleted(
  budgets: readonly Budget[],
  budgetId: string,
  transferId: string,
  date: string,
  snapshot?: TransferOccurrenceAmount,
): readonly Budget[] {
  return updateTransfer(budgets, budgetId, transferId, (transfer) => {
    if (transfer.completedOccurrences.includes(date)) {
      return {
        ...transfer,
        completedOccurrences: transfer.completedOccurrences.filter((item) => item !== date),
        completedOccurrenceAmounts: textMapWithout(transfer.completedOccurrenceAmounts, date),
      };
    }
    return {
      ...transfer,
      completedOccurrences: sortedUniqueWith(transfer.completedOccurrences, date),
      completedOccurrenceAmounts:
        snapshot === undefined
          ? transfer.completedOccurrenceAmounts
          : textMapWith(transfer.completedOccurrenceAmounts, date, {
              sourceAmount: snapshot.sourceAmount,
              targetAmount: snapshot.targetAmount,
            }),
    };
  });
}

/**
 * Deletes one occurrence of an entry: the key joins the excluded list and
 * loses its completion, its snapshot and (for the entry's own dates) its
 * per-occurrence amount.
 */
export function excludeEntryOccurrence(
  budgets: readonly Budget[],
  budgetId: string,
  entryId: string,
  date: string,
  assetExpenseId?: string,
): readonly Budget[] {
  return updateEntry(budgets, budgetId, entryId, (entry) => {
    if (assetExpenseId !== undefined) {
      const key = assetExpenseOccurrenceKey(assetExpenseId, date);
      return {
        ...entry,
        excludedAssetExpenseOccurrences: sortedUniqueWith(entry.excludedAssetExpenseOccurrences, key),
        completedAssetExpenseOccurrences: entry.completedAssetExpenseOccurrences.filter((item) => item !== key),
        completedOccurrenceAmounts: textMapWithout(entry.completedOccurrenceAmounts, key),
      };
    }
    return {
      ...entry,
      excludedOccurrences: sortedUniqueWith(entry.excludedOccurrences, date),
      completedOccurrences: entry.completedOccurrences.filter((item) => item !== date),
      completedOccurrenceAmounts: textMapWithout(entry.completedOccurrenceAmounts, date),
      occurrenceAmounts: textMapWithout(entry.occurrenceAmounts, date),
    };
  });
}

/** Deletes one occurrence of a transfer: excluded, no longer completed, snapshot dropped. */
export function excludeTransferOccurrence(
  budgets: readonly Budget[],
  budgetId: string,
  transferId: string,
  date: string,
): readonly Budget[] {
  return updateTransfer(budgets, budgetId, transferId, (transfer) => ({
    ...transfer,
    excludedOccurrences: sortedUniqueWith(transfer.excludedOccurrences, date),
    completedOccurrences: transfer.completedOccurrences.filter((item) => item !== date),
    completedOccurrenceAmounts: textMapWithout(transfer.completedOccurrenceAmounts, date),
  }));
}

export const budgetAccountReassignError = "A distinct account without an existing budget is required.";

/**
 * When a savings account goes away: `delete` drops its budget and every
 * transfer drawn from it; `reassign` moves its budget and the sources of its
 * transfers to `replacementAccountId`, which must be given, differ from the
 * account and carry no budget yet (otherwise this throws and changes nothing).
 */
export function removeOrReassignBudgetAccount(
  budgets: readonly Budget[],
  accountId: string,
  mode: "delete" | "reassign",
  replacementAccountId?: string,
): readonly Budget[] {
  if (mode === "reassign") {
    if (
      typeof replacementAccountId !== "string" ||
      replacementAccountId === "" ||
      replacementAccountId === accountId ||
      budgets.some((budget) => budget.accountId === replacementAccountId)
    ) {
      throw new Error(budgetAccountReassignError);
    }
    return budgets.map((budget) => {
      const drawsFromAccount = budget.incomingTransfers.some((transfer) => transfer.sourceAccountId === accountId);
      if (budget.accountId !== accountId && !drawsFromAccount) return budget;
      return {
        ...budget,
        accountId: budget.accountId === accountId ? replacementAccountId : budget.accountId,
        incomingTransfers: drawsFromAccount
          ? budget.incomingTransfers.map((transfer) =>
              transfer.sourceAccountId === accountId ? { ...transfer, sourceAccountId: replacementAccountId } : transfer,
            )
          : budget.incomingTransfers,
      };
    });
  }
  const result: Budget[] = [];
  for (const budget of budgets) {
    if (budget.accountId === accountId) continue;
    if (!budget.incomingTransfers.some((transfer) => transfer.sourceAccountId === accountId)) {
      result.push(budget);
      continue;
    }
    result.push({
      ...budget,
      incomingTransfers: budget.incomingTransfers.filter((transfer) => transfer.sourceAccountId !== accountId),
    });
  }
  return result;
}
