// The budget's stored records as the contract publishes them (closed
// records), shared by the budget reads and the budget writes.

import { assetFamilies, budgetFrequencies, expenseCategories, incomeCategories } from "../document";
import type { Budget, BudgetEntry, BudgetTransfer } from "../document/types";
import type { ResolvedBudgetEntry } from "../budget";
import { jsonSchemaBuilder as s } from "./schemaBuilder";

const entryOptional = [
  "completedOccurrences",
  "completedAssetExpenseOccurrences",
  "excludedOccurrences",
  "excludedAssetExpenseOccurrences",
  "lastOccurrence",
  "assetId",
  "assetFamily",
  "liabilityId",
  "liabilityFamily",
  "investmentAssetId",
  "investmentAssetFamily",
  "investmentSupportId",
  "investmentGoalId",
  "allowMonthlyInvestmentOverride",
  "occurrenceAmounts",
  "completedOccurrenceAmounts",
  "updatedAt",
] as const;
const resolvedFlags = ["endDate", "assetMissing", "liabilityMissing", "investmentTargetMissing", "goalPaused", "currencyConversionMissing"] as const;

function pick(source: Readonly<Record<string, unknown>>, names: readonly string[], into: Record<string, unknown>): Record<string, unknown> {
  for (const name of names) if (source[name] !== undefined) into[name] = source[name];
  return into;
}

export function entryRecord(entry: BudgetEntry) {
  const stored = entry as unknown as Record<string, unknown>;
  return pick(stored, entryOptional, {
    id: entry.id,
    kind: entry.kind,
    name: entry.name,
    category: entry.category,
    frequency: entry.frequency,
    nextOccurrence: entry.nextOccurrence,
    currency: entry.currency,
    amount: entry.amount,
  });
}

export function resolvedEntryRecord(entry: ResolvedBudgetEntry) {
  return pick(entry as unknown as Record<string, unknown>, resolvedFlags, entryRecord(entry));
}

export function transferRecord(transfer: BudgetTransfer) {
  return pick(
    transfer as unknown as Record<string, unknown>,
    ["mode", "amount", "frequency", "nextOccurrence", "completedOccurrences", "excludedOccurrences", "lastOccurrence", "completedOccurrenceAmounts", "updatedAt"],
    { id: transfer.id, sourceAccountId: transfer.sourceAccountId },
  );
}

export function budgetRecord(budget: Budget) {
  return pick(budget as unknown as Record<string, unknown>, ["minimumBalance", "updatedAt"], {
    id: budget.id,
    accountId: budget.accountId,
    entries: budget.entries.map(entryRecord),
    incomingTransfers: budget.incomingTransfers.map(transferRecord),
  });
}

const t = s.string();
const n = s.number();
const texts = s.array(t);
const entryAssetFamilies = assetFamilies.filter((family) => family !== "precious_metals");
const entryMembers = {
  completedOccurrences: texts,
  completedAssetExpenseOccurrences: texts,
  excludedOccurrences: texts,
  excludedAssetExpenseOccurrences: texts,
  lastOccurrence: t,
  assetId: t,
  assetFamily: s.enum(entryAssetFamilies),
  liabilityId: t,
  liabilityFamily: s.enum(["real_estate_loans", "personal_loans"]),
  investmentAssetId: t,
  investmentAssetFamily: s.enum(assetFamilies),
  investmentSupportId: t,
  investmentGoalId: t,
  allowMonthlyInvestmentOverride: s.boolean(),
  occurrenceAmounts: s.record(n),
  completedOccurrenceAmounts: s.record(s.object({ amount: n, currency: t })),
  updatedAt: t,
};
const entryRequired = {
  id: t,
  kind: s.enum(["income", "expense"]),
  name: t,
  category: s.enum([...incomeCategories, ...expenseCategories]),
  frequency: s.enum(budgetFrequencies),
  nextOccurrence: t,
  currency: t,
  amount: n,
};
export const entrySchema = s.object(entryRequired, entryMembers);
export const resolvedEntrySchema = s.object(entryRequired, {
  ...entryMembers,
  endDate: t,
  assetMissing: s.boolean(),
  liabilityMissing: s.boolean(),
  investmentTargetMissing: s.boolean(),
  goalPaused: s.boolean(),
  currencyConversionMissing: t,
});
export const transferSchema = s.object(
  { id: t, sourceAccountId: t },
  {
    mode: s.enum(["fixed", "full_balance", "guarantee_minimum"]),
    amount: n,
    frequency: s.enum(budgetFrequencies),
    nextOccurrence: t,
    completedOccurrences: texts,
    excludedOccurrences: texts,
    lastOccurrence: t,
    completedOccurrenceAmounts: s.record(s.object({ sourceAmount: n, targetAmount: n })),
    updatedAt: t,
  },
);
export const budgetSchema = s.object(
  { id: t, accountId: t, entries: s.array(entrySchema), incomingTransfers: s.array(transferSchema) },
  { minimumBalance: n, updatedAt: t },
);
