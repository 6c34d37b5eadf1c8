// Repair rules of the stored budgets: one budget per account, entries and
// incoming transfers brought into their value sets, occurrence lists and
// amount maps reduced to well-formed dates, and the excluded occurrences
// taken out of everything that records a completion.

import { assetFamilies, budgetFrequencies, expenseCategories, incomeCategories, liabilityFamilies } from "./constants";
import { hasIsoDateShape, isIsoDate, utcIsoDate } from "./dates";
import { emptyTextMap, isRecord, newId, oneOf, ownEntries, setOwn } from "./internal";
import { normalizeCurrencyCode } from "./money";
import { currencyRule, numberRule, textRule } from "./normalizeRecords";
import type {
  AssetFamily,
  Budget,
  BudgetEntry,
  BudgetFrequency,
  BudgetTransfer,
  BudgetTransferMode,
  ExpenseCategory,
  IncomeCategory,
  OccurrenceAmount,
  TransferOccurrenceAmount,
} from "./types";

type Stored = Readonly<Record<string, unknown>>;

/** Families an entry may be linked to: every asset family but precious metals. */
const entryAssetFamilies: readonly AssetFamily[] = Object.freeze(assetFamilies.filter((family) => family !== "precious_metals"));

const assetExpenseOccurrence = /^[^:]+:\d{4}-\d{2}-\d{2}$/;

function fail(where: string): never {
  throw new Error(`Invalid wealth document: empty entry in ${where}`);
}

/** The elements of a stored list (none for anything else); a null element refuses the document. */
function elementsOf(value: unknown, where: string): readonly unknown[] {
  if (!Array.isArray(value)) return [];
  for (const element of value) if (element === null) fail(where);
  return value;
}

function mapEntries(value: unknown, where: string): [string, unknown][] {
  const entries = ownEntries(value);
  for (const [, element] of entries) if (element === null) fail(where);
  return entries;
}

function idRule(value: unknown): string {
  return typeof value === "string" && value !== "" ? value : newId();
}

function atLeastZero(value: unknown): number {
  return Math.max(0, numberRule(value));
}

function isFiniteAtLeastZero(value: unknown): value is number {
  return typeof value === "number" && Number.isFinite(value) && value >= 0;
}

function compareTexts(a: string, b: string): number {
  return a < b ? -1 : a > b ? 1 : 0;
}

/** The texts of the list that pass the test, each once, sorted. */
function sortedDistinct(value: unknown, where: string, test: (text: string) => boolean): string[] {
  const kept = new Set<string>();
  for (const element of elementsOf(value, where)) if (typeof element === "string" && test(element)) kept.add(element);
  return [...kept].sort(compareTexts);
}

function entryFrequency(value: unknown): BudgetFrequency {
  return oneOf(budgetFrequencies, value) ? value : "monthly";
}

/**
 * The stored last occurrence, kept only for a repeating entry that is not
 * linked to a goal, when it is a business date not before the stored next
 * occurrence (itself a calendar date).
 */
function lastOccurrenceRule(stored: Stored, goalLinked: boolean): string | undefined {
  const last = stored.lastOccurrence;
  if (goalLinked || stored.frequency === "once") return undefined;
  if (!isIsoDate(last)) return undefined;
  // An empty next occurrence is replaced by today's date, against which the
  // stored last occurrence could no longer be checked: it is not kept.
  if (!isIsoDate(stored.nextOccurrence)) return undefined;
  return last >= stored.nextOccurrence ? last : undefined;
}

function normalizeEntry(value: unknown, primaryCurrency: string, today: string): BudgetEntry {
  const stored: Stored = isRecord(value) ? value : {};
  const kind = stored.kind === "expense" ? "expense" : "income";
  const category: IncomeCategory | ExpenseCategory =
    kind === "income"
      ? oneOf(incomeCategories, stored.category) ? stored.category : "other_income"
      : oneOf(expenseCategories, stored.category) ? stored.category : "other_expense";
  const goalLinked = typeof stored.investmentGoalId === "string";
  const excluded = sortedDistinct(stored.excludedOccurrences, "excludedOccurrences", hasIsoDateShape);
  const excludedAssetExpenses = sortedDistinct(stored.excludedAssetExpenseOccurrences, "excludedAssetExpenseOccurrences", (text) =>
    assetExpenseOccurrence.test(text),
  );
  const excludedDates = new Set(excluded);
  const excludedExpenseKeys = new Set(excludedAssetExpenses);

  const completedOccurrenceAmounts = emptyTextMap<OccurrenceAmount>();
  for (const [key, amount] of mapEntries(stored.completedOccurrenceAmounts, "completedOccurrenceAmounts")) {
    const keyForm = hasIsoDateShape(key) ? "date" : assetExpenseOccurrence.test(key) ? "expense" : undefined;
    if (keyForm === undefined || !isRecord(amount)) continue;
    if (!isFiniteAtLeastZero(amount.amount) || typeof amount.currency !== "string" || !/^[A-Za-z]{3}$/.test(amount.currency)) continue;
    if (keyForm === "date" ? excludedDates.has(key) : excludedExpenseKeys.has(key)) continue;
    setOwn(completedOccurrenceAmounts, key, { amount: amount.amount, currency: amount.currency.toUpperCase() });
  }
  const occurrenceAmounts = emptyTextMap<number>();
  for (const [key, amount] of mapEntries(stored.occurrenceAmounts, "occurrenceAmounts")) {
    if (hasIsoDateShape(key) && isFiniteAtLeastZero(amount) && !excludedDates.has(key)) setOwn(occurrenceAmounts, key, amount);
  }

  const lastOccurrence = lastOccurrenceRule(stored, goalLinked);
  const text = (field: string): string | undefined => (typeof stored[field] === "string" ? (stored[field] as string) : undefined);
  const entry: Record<string, unknown> = {
    id: idRule(stored.id),
    kind,
    name: textRule(stored.name),
    category,
    frequency: entryFrequency(stored.frequency),
    nextOccurrence: hasIsoDateShape(stored.nextOccurrence) ? stored.nextOccurrence : today,
    ...(lastOccurrence !== undefined ? { lastOccurrence } : {}),
    currency: currencyRule(stored.currency, primaryCurrency),
    amount: atLeastZero(stored.amount),
    completedOccurrences: sortedDistinct(stored.completedOccurrences, "completedOccurrences", hasIsoDateShape).filter(
      (date) => !excludedDates.has(date),
    ),
    completedAssetExpenseOccurrences: sortedDistinct(stored.completedAssetExpenseOccurrences, "completedAssetExpenseOccurrences", (t) =>
      assetExpenseOccurrence.test(t),
    ).filter((key) => !excludedExpenseKeys.has(key)),
    excludedOccurrences: excluded,
    excludedAssetExpenseOccurrences: excludedAssetExpenses,
    completedOccurrenceAmounts,
    occurrenceAmounts,
  };
  const links: [string, unknown][] = [
    ["assetId", text("assetId")],
    ["assetFamily", oneOf(entryAssetFamilies, stored.assetFamily) ? stored.assetFamily : undefined],
    ["liabilityId", text("liabilityId")],
    ["liabilityFamily", oneOf(liabilityFamilies, stored.liabilityFamily) ? stored.liabilityFamily : undefined],
    ["investmentAssetId", text("investmentAssetId")],
    ["investmentAssetFamily", oneOf(assetFamilies, stored.investmentAssetFamily) ? stored.investmentAssetFamily : undefined],
    ["investmentSupportId", text("investmentSupportId")],
    ["investmentGoalId", text("investmentGoalId")],
  ];
  for (const [field, link] of links) if (link !== undefined) entry[field] = link;
  entry.allowMonthlyInvestmentOverride =
    typeof stored.allowMonthlyInvestmentOverride === "boolean" ? stored.allowMonthlyInvestmentOverride : goalLinked;
  return entry as unknown as BudgetEntry;
}

function normalizeTransfer(stored: Stored, today: string): BudgetTransfer {
  const mode: BudgetTransferMode = stored.mode === "fixed" || stored.mode === "guarantee_minimum" ? stored.mode : "full_balance";
  const frequency: BudgetFrequency = mode === "fixed" ? entryFrequency(stored.frequency) : stored.frequency === "once" ? "once" : "monthly";
  const excluded = sortedDistinct(stored.excludedOccurrences, "excludedOccurrences", hasIsoDateShape);
  const excludedDates = new Set(excluded);
  const completedOccurrenceAmounts = emptyTextMap<TransferOccurrenceAmount>();
  for (const [key, amount] of mapEntries(stored.completedOccurrenceAmounts, "completedOccurrenceAmounts")) {
    if (!hasIsoDateShape(key) || excludedDates.has(key) || !isRecord(amount)) continue;
    if (!isFiniteAtLeastZero(amount.sourceAmount) || !isFiniteAtLeastZero(amount.targetAmount)) continue;
    setOwn(completedOccurrenceAmounts, key, { sourceAmount: amount.sourceAmount, targetAmount: amount.targetAmount });
  }
  const lastOccurrence = lastOccurrenceRule(stored, false);
  return {
    id: idRule(stored.id),
    sourceAccountId: stored.sourceAccountId as string,
    mode,
    amount: atLeastZero(stored.amount),
    frequency,
    nextOccurrence: hasIsoDateShape(stored.nextOccurrence) ? stored.nextOccurrence : today,
    ...(lastOccurrence !== undefined ? { lastOccurrence } : {}),
    completedOccurrences: sortedDistinct(stored.completedOccurrences, "completedOccurrences", hasIsoDateShape).filter(
      (date) => !excludedDates.has(date),
    ),
    excludedOccurrences: excluded,
    completedOccurrenceAmounts,
  };
}

/**
 * The budgets of a stored document. One budget per account (the first one
 * wins); budgets without an account, and transfers without a source or from
 * the budget's own account, are dropped. Missing next occurrences take the
 * calendar date of the current UTC instant.
 */
export function normalizeBudgets(value: unknown, primaryCurrency: string, now: Date = new Date()): Budget[] {
  const today = utcIsoDate(now);
  const currency = normalizeCurrencyCode(primaryCurrency);
  const accounts = new Set<string>();
  const budgets: Budget[] = [];
  for (const element of elementsOf(value, "budgets")) {
    const stored: Stored = isRecord(element) ? element : {};
    const accountId = stored.accountId;
    if (typeof accountId !== "string" || accountId === "" || accounts.has(accountId)) continue;
    accounts.add(accountId);
    const entries = elementsOf(stored.entries, "budget entries").map((entry) => normalizeEntry(entry, currency, today));
    const incomingTransfers: BudgetTransfer[] = [];
    for (const transfer of elementsOf(stored.incomingTransfers, "budget transfers")) {
      if (!isRecord(transfer)) continue;
      const source = transfer.sourceAccountId;
      if (typeof source !== "string" || source === "" || source === accountId) continue;
      incomingTransfers.push(normalizeTransfer(transfer, today));
    }
    budgets.push({
      id: idRule(stored.id),
      accountId,
      minimumBalance: atLeastZero(stored.minimumBalance),
      entries,
      incomingTransfers,
    });
  }
  return budgets;
}
