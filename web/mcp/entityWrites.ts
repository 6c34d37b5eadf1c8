// Write tools for supports, assets, loans, investment goals and the budget
// (accounts, entries, transfers), the balance operations, the budget order
// and the budget's occurrences. Each handler works on the executor's private
// copy, refuses bad input with an McpToolError before anything is returned,
// and hands back the normalised new document with its result.

import { createInvestmentGoal, investmentGoalPlanner } from "../analysis";
import {
  entryOccurrenceSnapshot,
  occurrencesInMonth,
  resolveAllBudgetEntries,
  toggleEntryOccurrenceCompleted,
  toggleTransferOccurrenceCompleted,
  transferOccurrenceSnapshot,
} from "../budget";
import {
  assetFactories,
  assetFamilies,
  budgetFrequencies,
  convertAmount,
  createPersonalLoan,
  createRealEstateLoan,
  createSupport,
  currentMonthKey,
  expenseCategories,
  familyCollections,
  incomeCategories,
  loanKinds,
  loanPaymentFrequencies,
  normalizeVoreviDocument,
  recordBalanceOperation,
  supportNatures,
  todayIsoDate,
  transferBalance,
} from "../document";
import type { AnyAsset, Budget, BudgetEntry, BudgetTransfer, InvestmentGoal, Loan, Support, VoreviDocument } from "../document/types";
import { findInapplicableAssetField, assetValuesSchema } from "./assetFields";
import { assetDetail, assetDetailSchema } from "./assets";
import { convertToPrimary } from "./assetValues";
import { budgetRecord, budgetSchema, entryRecord, entrySchema, transferRecord, transferSchema } from "./budgetRecords";
import { supportRecord, supportSchema } from "./discovery";
import type { WriteOutcome } from "./executor";
import { goalRecord, goalRecordSchema } from "./goals";
import { reference } from "./inputSchemas";
import { liabilityRecord, liabilityRecordSchema } from "./liabilities";
import { requiredText, type Args } from "./paging";
import { jsonSchemaBuilder as s, type JsonSchema } from "./schemaBuilder";
import { throwMcpError } from "./toolError";
import { writeInput } from "./writes";

const planner = { goalPlanner: investmentGoalPlanner };
const nowIso = () => new Date().toISOString();
const liabilityFamilyNames = ["real_estate_loans", "personal_loans"] as const;
type LiabilityFamilyName = (typeof liabilityFamilyNames)[number];

// --- Common frame ----------------------------------------------------------------------

function readValues(args: Args): Record<string, unknown> {
  const values = args.values;
  if (typeof values !== "object" || values === null || Array.isArray(values) || Object.keys(values).length === 0) {
    throwMcpError("INVALID_ARGUMENT", "A non-empty values object is required.");
  }
  return values as Record<string, unknown>;
}

/** The members of `values` a write may set: never the identity, creation time, permissions, pictures or the listed extras. */
function writable(values: Record<string, unknown>, extra: readonly string[] = []): Record<string, unknown> {
  const skipped = new Set(["id", "createdAt", "mcpPermissions", "imageDataUrl", ...extra]);
  const out: Record<string, unknown> = {};
  for (const [key, value] of Object.entries(values)) {
    if (skipped.has(key)) continue;
    Object.defineProperty(out, key, { value, enumerable: true, writable: true, configurable: true });
  }
  return out;
}

function replaceOrAppend<T extends { id: string }>(items: readonly T[], element: T, create: boolean): T[] {
  return create ? [...items, element] : items.map((item) => (item.id === element.id ? element : item));
}

function readBack<T extends { id: string }>(items: readonly T[] | undefined, id: string): T {
  const found = (items ?? []).find((item) => item.id === id);
  if (!found) throwMcpError("INTERNAL_ERROR", "The written element could not be read back.");
  return found;
}

function findOrFail<T extends { id: string }>(items: readonly T[] | undefined, id: string, label: string): T {
  const found = (items ?? []).find((item) => item.id === id);
  if (!found) throwMcpError("NOT_FOUND", `${label} not found.`);
  return found;
}

// --- Supports ----------------------------------------------------------------------------------

function writeSupport(copy: VoreviDocument, args: Args, create: boolean): WriteOutcome {
  const values = writable(readValues(args));
  const base: Support = create ? createSupport(copy.primaryCurrency) : findOrFail(copy.supports, requiredText(args, "id"), "Support");
  const element = { ...base, ...values, updatedAt: nowIso() } as Support;
  const document = normalizeVoreviDocument({ ...copy, supports: replaceOrAppend(copy.supports ?? [], element, create) });
  return { document, result: supportRecord(readBack(document.supports, element.id)) };
}

// --- Assets --------------------------------------------------------------------------------------

function readFamily<T extends string>(args: Args, values: Record<string, unknown>, families: readonly T[], message: string): T {
  const raw = typeof args.family === "string" ? args.family : values.family;
  if (typeof raw !== "string" || !(families as readonly string[]).includes(raw)) throwMcpError("INVALID_ARGUMENT", message);
  return raw as T;
}

function writeAsset(copy: VoreviDocument, args: Args, create: boolean): WriteOutcome {
  const given = readValues(args);
  const family = readFamily(args, given, assetFamilies, "A valid asset family is required.");
  const inapplicable = findInapplicableAssetField(given, family);
  if (inapplicable !== undefined) {
    throwMcpError("INVALID_ARGUMENT", "The asset input field is not applicable to the selected family.", {
      field: `values.${inapplicable}`,
      reason: "inapplicable-field",
      family,
    });
  }
  const key = familyCollections[family];
  const items = (copy[key] ?? []) as readonly AnyAsset[];
  const base = create ? { ...assetFactories[family](), currency: copy.primaryCurrency } : findOrFail(items, requiredText(args, "id"), "Asset");
  const element = { ...base, ...writable(given, ["family"]), updatedAt: nowIso() } as AnyAsset;
  const document = normalizeVoreviDocument({ ...copy, [key]: replaceOrAppend(items, element, create) });
  const stored = readBack((document[key] ?? []) as readonly AnyAsset[], element.id);
  return { document, result: assetDetail(document, family, stored) };
}

// --- Liabilities ------------------------------------------------------------------------------------

function liabilityResult(family: LiabilityFamilyName, loan: Loan) {
  return {
    ...liabilityRecord(family, loan),
    history: (loan.history ?? []).map((point) => ({
      date: point.date,
      remainingPrincipal: point.remainingPrincipal,
      remainingPrincipalInPrimaryCurrency: point.remainingPrincipalInPrimaryCurrency,
    })),
  };
}

function writeLiability(copy: VoreviDocument, args: Args, create: boolean): WriteOutcome {
  const given = readValues(args);
  const family = readFamily(args, given, liabilityFamilyNames, "A valid liability family is required.");
  const key = familyCollections[family];
  const items = copy[key] ?? [];
  const factory = family === "real_estate_loans" ? createRealEstateLoan : createPersonalLoan;
  const base = create ? factory(copy.primaryCurrency) : findOrFail(items, requiredText(args, "id"), "Liability");
  const element = { ...base, ...writable(given, ["family"]), updatedAt: nowIso() } as Loan;
  const document = normalizeVoreviDocument({ ...copy, [key]: replaceOrAppend(items, element, create) });
  return { document, result: liabilityResult(family, readBack(document[key], element.id)) };
}

// --- Investment goals -----------------------------------------------------------------------------------

/** A goal created through the tools: the planner's new goal, scoped to the savings family until told otherwise. */
function newGoal(document: VoreviDocument): InvestmentGoal {
  return { ...createInvestmentGoal(document), family: "savings" };
}

function writeGoal(copy: VoreviDocument, args: Args, create: boolean): WriteOutcome {
  const values = writable(readValues(args));
  const base = create ? newGoal(copy) : findOrFail(copy.investmentGoals, requiredText(args, "id"), "Investment goal");
  const element = { ...base, ...values, updatedAt: nowIso() } as InvestmentGoal;
  const document = normalizeVoreviDocument({ ...copy, investmentGoals: replaceOrAppend(copy.investmentGoals ?? [], element, create) });
  return { document, result: goalRecord(readBack(document.investmentGoals, element.id)) };
}

// --- Budget accounts -------------------------------------------------------------------------------------

function writeBudgetAccount(copy: VoreviDocument, args: Args, create: boolean): WriteOutcome {
  const given = readValues(args);
  const budgets = copy.budgets ?? [];
  let base: Budget;
  if (create) {
    base = {
      id: crypto.randomUUID(),
      accountId: requiredText(given, "accountId"),
      minimumBalance: typeof given.minimumBalance === "number" ? given.minimumBalance : 0,
      entries: [],
      incomingTransfers: [],
    };
  } else {
    base = findOrFail(budgets, requiredText(args, "id"), "Budget");
  }
  const element = { ...base, ...writable(given, ["entries", "incomingTransfers"]), updatedAt: nowIso() } as Budget;
  if (!(copy.savingsAccountAssets ?? []).some((asset) => asset.id === element.accountId)) {
    throwMcpError("INVALID_ARGUMENT", "The referenced discovery filter does not exist in the current document.", {
      field: "values.accountId",
      reason: "unknown-reference",
      discoveryTool: "list_assets",
    });
  }
  if (budgets.some((budget) => budget.id !== element.id && budget.accountId === element.accountId)) {
    throwMcpError("DEPENDENCY_CONFLICT", "This asset already has a budget.");
  }
  const document = normalizeVoreviDocument({ ...copy, budgets: replaceOrAppend(budgets, element, create) });
  return { document, result: budgetRecord(readBack(document.budgets, element.id)) };
}

// --- Budget entries and transfers ------------------------------------------------------------------------------

function checkLastOccurrence(item: { frequency?: string; nextOccurrence?: string; lastOccurrence?: string; investmentGoalId?: string }): void {
  if (item.lastOccurrence === undefined) return;
  if (item.frequency === "once") throwMcpError("INVALID_ARGUMENT", "A one-time item cannot have a last occurrence.");
  if (!item.nextOccurrence || item.lastOccurrence < item.nextOccurrence) {
    throwMcpError("INVALID_ARGUMENT", "The last occurrence must be on or after the next occurrence.");
  }
  if (item.investmentGoalId) {
    throwMcpError("INVALID_ARGUMENT", "Investment-goal entries are controlled by the goal and cannot have a last occurrence.");
  }
}

/** Overlays `values`, a null `lastOccurrence` clearing the stored one. */
function overlay<T extends object>(base: T, values: Record<string, unknown>): T {
  const next: Record<string, unknown> = { ...base, ...values, updatedAt: nowIso() };
  if (values.lastOccurrence === null) delete next.lastOccurrence;
  return next as T;
}

function owningBudget(copy: VoreviDocument, values: Record<string, unknown>): Budget {
  return findOrFail(copy.budgets, requiredText(values, "budgetId"), "Budget");
}

function writeEntry(copy: VoreviDocument, args: Args, create: boolean): WriteOutcome {
  const given = readValues(args);
  const budget = owningBudget(copy, given);
  let base: BudgetEntry;
  if (create) {
    base = {
      id: crypto.randomUUID(),
      kind: given.kind === "income" ? "income" : "expense",
      category: (typeof given.category === "string" ? given.category : "other_expense") as BudgetEntry["category"],
      name: typeof given.name === "string" ? given.name : "",
      amount: typeof given.amount === "number" ? given.amount : 0,
      currency: typeof given.currency === "string" ? given.currency : copy.primaryCurrency,
      frequency: (typeof given.frequency === "string" ? given.frequency : "monthly") as BudgetEntry["frequency"],
      nextOccurrence: typeof given.nextOccurrence === "string" ? given.nextOccurrence : todayIsoDate(),
      completedOccurrences: [],
      completedAssetExpenseOccurrences: [],
      excludedOccurrences: [],
      excludedAssetExpenseOccurrences: [],
      completedOccurrenceAmounts: {},
      occurrenceAmounts: {},
      allowMonthlyInvestmentOverride: false,
    };
  } else {
    base = findOrFail(budget.entries, requiredText(args, "id"), "budget_entry");
  }
  const element = overlay(base, writable(given, ["budgetId"]));
  checkLastOccurrence(element);
  if (element.investmentGoalId) {
    findOrFail(copy.investmentGoals, element.investmentGoalId, "Investment goal");
    for (const other of copy.budgets ?? []) {
      for (const entry of other.entries) {
        if (entry.investmentGoalId !== element.investmentGoalId) continue;
        if (!create && other.id === budget.id && entry.id === element.id) continue;
        throwMcpError("DEPENDENCY_CONFLICT", "This investment goal is already assigned to a budget entry.", [`budgetEntry:${other.id}:${entry.id}`]);
      }
    }
  }
  const budgets = (copy.budgets ?? []).map((item) =>
    item.id === budget.id ? { ...item, entries: replaceOrAppend(item.entries, element, create) } : item,
  );
  const document = normalizeVoreviDocument({ ...copy, budgets });
  return { document, result: entryRecord(readBack(readBack(document.budgets, budget.id).entries, element.id)) };
}

function writeTransfer(copy: VoreviDocument, args: Args, create: boolean): WriteOutcome {
  const given = readValues(args);
  const budget = owningBudget(copy, given);
  let base: BudgetTransfer;
  if (create) {
    base = {
      id: crypto.randomUUID(),
      sourceAccountId: requiredText(given, "sourceAccountId"),
      mode: given.mode === "full_balance" || given.mode === "guarantee_minimum" ? given.mode : "fixed",
      amount: typeof given.amount === "number" ? given.amount : 0,
      frequency: (typeof given.frequency === "string" ? given.frequency : "monthly") as BudgetTransfer["frequency"],
      nextOccurrence: typeof given.nextOccurrence === "string" ? given.nextOccurrence : todayIsoDate(),
      completedOccurrences: [],
      excludedOccurrences: [],
      completedOccurrenceAmounts: {},
    };
  } else {
    base = findOrFail(budget.incomingTransfers, requiredText(args, "id"), "budget_transfer");
  }
  const element = overlay(base, writable(given, ["budgetId"]));
  // An update may name the source too; a blank one would be dropped by the normaliser.
  requiredText(element as unknown as Args, "sourceAccountId");
  checkLastOccurrence(element);
  if (element.sourceAccountId === budget.accountId) {
    throwMcpError("INVALID_ARGUMENT", "A transfer needs a source account other than the budget's own account.");
  }
  const budgets = (copy.budgets ?? []).map((item) =>
    item.id === budget.id ? { ...item, incomingTransfers: replaceOrAppend(item.incomingTransfers, element, create) } : item,
  );
  const document = normalizeVoreviDocument({ ...copy, budgets });
  return { document, result: transferRecord(readBack(readBack(document.budgets, budget.id).incomingTransfers, element.id)) };
}

// --- Balance operations -----------------------------------------------------------------------------------------

const balanceFamilies = ["savings", "cash_investments"] as const;

function balanceFamily(args: Args, name: string): (typeof balanceFamilies)[number] {
  const value = args[name];
  if (value !== "savings" && value !== "cash_investments") throwMcpError("INVALID_ARGUMENT", `${name} must identify a balance asset family.`);
  return value;
}

function positiveAmount(args: Args, name: string): number {
  const value = args[name];
  if (typeof value !== "number" || !Number.isFinite(value) || value <= 0) throwMcpError("INVALID_ARGUMENT", `${name} must be greater than zero.`);
  return value;
}

function recordOperation(copy: VoreviDocument, args: Args): WriteOutcome {
  const family = balanceFamily(args, "family");
  const assetId = requiredText(args, "assetId");
  const collection = (family === "savings" ? copy.savingsAccountAssets : copy.cashInvestmentAssets) ?? [];
  const asset = collection.find((entry) => entry.id === assetId);
  if (!asset) throwMcpError("NOT_FOUND", "Balance asset not found.");
  const amount = positiveAmount(args, "amount");
  const kind = args.kind;
  if (kind !== "deposit" && kind !== "withdrawal") throwMcpError("INVALID_ARGUMENT", "kind is invalid.");
  const currency = requiredText(args, "currency").toUpperCase();
  const converted = convertAmount(amount, currency, asset.currency, copy.exchangeRates);
  if (converted.status !== "available" || converted.value === null) {
    const target = asset.currency || copy.primaryCurrency;
    throwMcpError("MISSING_EXCHANGE_RATE", "The operation requires a known exchange rate.", {
      ...convertToPrimary({ ...copy, primaryCurrency: target }, amount, currency),
      currency: target,
    });
  }
  const stored = typeof asset.balance === "number" && Number.isFinite(asset.balance) ? asset.balance : 0;
  const finalBalance = kind === "deposit" ? stored + converted.value : stored - converted.value;
  const next = recordBalanceOperation(copy, { family, assetId, kind, currency, amount, finalBalance });
  if (next === null) throwMcpError("INVALID_ARGUMENT", "The balance operation is invalid.");
  return { document: normalizeVoreviDocument(next), result: { family, assetId, finalBalance } };
}

function transferBetweenBalances(copy: VoreviDocument, args: Args): WriteOutcome {
  const outcome = transferBalance(copy, {
    source: { family: balanceFamily(args, "sourceFamily"), assetId: requiredText(args, "sourceAssetId") },
    destination: { family: balanceFamily(args, "targetFamily"), assetId: requiredText(args, "targetAssetId") },
    currency: requiredText(args, "currency").toUpperCase(),
    amount: positiveAmount(args, "amount"),
  });
  if (!outcome.ok) {
    throwMcpError(
      outcome.error.kind === "missing-exchange-rate" ? "MISSING_EXCHANGE_RATE" : "INVALID_ARGUMENT",
      "The balance transfer cannot be applied atomically.",
      outcome.error,
    );
  }
  return { document: normalizeVoreviDocument(outcome.document), result: { transferred: true } };
}

// --- Budget order and occurrences ------------------------------------------------------------------------------

function reorderBudgets(copy: VoreviDocument, args: Args): WriteOutcome {
  const ids = Array.isArray(args.ids) ? args.ids : [];
  const budgets = copy.budgets ?? [];
  const unique = new Set(ids);
  const complete =
    ids.length === budgets.length && unique.size === ids.length && ids.every((id) => typeof id === "string" && budgets.some((budget) => budget.id === id));
  if (!complete) throwMcpError("INVALID_ARGUMENT", "The order must contain every budget exactly once.");
  const ordered = (ids as string[]).map((id) => budgets.find((budget) => budget.id === id) as Budget);
  if (ordered.every((budget, index) => budget === budgets[index])) return { document: copy, result: { ids } };
  return { document: normalizeVoreviDocument({ ...copy, budgets: ordered }), result: { ids } };
}

function setOccurrenceStatus(copy: VoreviDocument, args: Args): WriteOutcome {
  const budgetId = requiredText(args, "budgetId");
  const itemId = requiredText(args, "itemId");
  const date = args.occurrenceDate;
  if (typeof date !== "string" || !/^\d{4}-\d{2}-\d{2}$/.test(date)) throwMcpError("INVALID_ARGUMENT", "occurrenceDate must be a local ISO date.");
  if (typeof args.completed !== "boolean") throwMcpError("INVALID_ARGUMENT", "completed must be a boolean.");
  const completed = args.completed;
  const itemType = args.itemType;
  if (itemType !== "entry" && itemType !== "transfer") throwMcpError("INVALID_ARGUMENT", "itemType is invalid.");
  if (date.slice(0, 7) !== currentMonthKey()) throwMcpError("INVALID_ARGUMENT", "Only the current month can be changed.");
  const budget = findOrFail(copy.budgets, budgetId, "Budget");
  const result = { budgetId, itemId, date, completed };
  const item =
    itemType === "entry"
      ? findOrFail(budget.entries, itemId, "budget_entry")
      : findOrFail(budget.incomingTransfers, itemId, "budget_transfer");
  if ((item.completedOccurrences ?? []).includes(date) === completed) return { document: copy, result };
  let budgets: readonly Budget[];
  if (itemType === "entry") {
    const snapshot = completed ? entryOccurrenceSnapshot(copy, budgetId, itemId, date, undefined, planner) : undefined;
    budgets = toggleEntryOccurrenceCompleted(copy.budgets, budgetId, itemId, date, undefined, snapshot);
  } else {
    const snapshot = completed ? transferOccurrenceSnapshot(copy, budgetId, itemId, date, planner) : undefined;
    budgets = toggleTransferOccurrenceCompleted(copy.budgets, budgetId, itemId, date, snapshot);
  }
  return { document: normalizeVoreviDocument({ ...copy, budgets }), result };
}

function setInvestmentOccurrenceAmount(copy: VoreviDocument, args: Args): WriteOutcome {
  const budgetId = requiredText(args, "budgetId");
  const entryId = requiredText(args, "entryId");
  const month = args.month;
  if (typeof month !== "string" || !/^\d{4}-\d{2}$/.test(month)) throwMcpError("INVALID_ARGUMENT", "month must be an ISO month.");
  const amount = args.amount;
  if (amount !== null && (typeof amount !== "number" || !Number.isFinite(amount) || amount < 0)) {
    throwMcpError("INVALID_ARGUMENT", "amount must be non-negative.");
  }
  const budget = (copy.budgets ?? []).find((item) => item.id === budgetId);
  const entry = budget?.entries.find((item) => item.id === entryId);
  if (!budget || !entry || !entry.investmentGoalId) throwMcpError("NOT_FOUND", "Investment goal budget entry not found.");
  const resolved = resolveAllBudgetEntries(copy, planner).get(budget)?.get(entry) ?? entry;
  const dates = occurrencesInMonth(resolved, month);
  const result = { budgetId, entryId, month, amount };
  if (dates.length === 0) return { document: copy, result };
  const amounts: Record<string, number> = Object.create(null);
  for (const [key, value] of Object.entries(entry.occurrenceAmounts ?? {})) amounts[key] = value;
  for (const date of dates) {
    if (amount === null) delete amounts[date];
    else amounts[date] = amount;
  }
  const written = { ...entry, occurrenceAmounts: { ...amounts }, updatedAt: nowIso() };
  const budgets = (copy.budgets ?? []).map((item) =>
    item.id === budget.id ? { ...item, entries: item.entries.map((other) => (other.id === entryId ? written : other)) } : item,
  );
  return { document: normalizeVoreviDocument({ ...copy, budgets }), result };
}

export const entityWriteHandlers: Readonly<Record<string, (copy: VoreviDocument, args: Args) => WriteOutcome>> = {
  create_support: (copy, args) => writeSupport(copy, args, true),
  create_asset: (copy, args) => writeAsset(copy, args, true),
  create_liability: (copy, args) => writeLiability(copy, args, true),
  create_investment_goal: (copy, args) => writeGoal(copy, args, true),
  create_budget_account: (copy, args) => writeBudgetAccount(copy, args, true),
  create_budget_entry: (copy, args) => writeEntry(copy, args, true),
  create_budget_transfer: (copy, args) => writeTransfer(copy, args, true),
  update_support: (copy, args) => writeSupport(copy, args, false),
  update_asset: (copy, args) => writeAsset(copy, args, false),
  update_liability: (copy, args) => writeLiability(copy, args, false),
  update_investment_goal: (copy, args) => writeGoal(copy, args, false),
  update_budget_account: (copy, args) => writeBudgetAccount(copy, args, false),
  update_budget_entry: (copy, args) => writeEntry(copy, args, false),
  update_budget_transfer: (copy, args) => writeTransfer(copy, args, false),
  record_balance_operation: recordOperation,
  transfer_balance: transferBetweenBalances,
  reorder_budget_accounts: reorderBudgets,
  set_budget_occurrence_status: setOccurrenceStatus,
  set_investment_occurrence_amount: setInvestmentOccurrenceAmount,
};

// --- Input schemas ---------------------------------------------------------------------------------------------------

const amount: JsonSchema = { type: "number", minimum: 0 };
const text: JsonSchema = { type: "string" };
const date: JsonSchema = { type: "string", format: "date" };
const optionalDate: JsonSchema = { anyOf: [date, { type: "string", maxLength: 0 }], description: "Optional ISO calendar date; empty means unknown." };
const currency: JsonSchema = { type: "string", pattern: "^[A-Za-z]{3}$", description: "ISO 4217 code." };
const countryCode: JsonSchema = { type: "string", pattern: "^[A-Za-z]{2}$", description: "ISO 3166-1 alpha-2 country code." };
const enumOf = (values: readonly string[]): JsonSchema => ({ type: "string", enum: [...values] });
const onlyStated =
  "Supply only what the user stated; never invent, derive or default a value, never copy the name into a description.";

function values(properties: Readonly<Record<string, JsonSchema>>, required: readonly string[], updateRequired: readonly string[] = []) {
  const build = (names: readonly string[]): JsonSchema => ({
    type: "object",
    properties,
    ...(names.length > 0 ? { required: [...names] } : {}),
    minProperties: 1,
    additionalProperties: false,
    description: onlyStated,
  });
  return { create: build(required), update: build(updateRequired) };
}

const supportValues = values(
  {
    openingDate: optionalDate,
    depositaryId: reference(),
    name: { type: "string", minLength: 1 },
    description: text,
    nature: enumOf(supportNatures),
    reference: text,
    currency,
    depositAmount: amount,
    withdrawalAmount: amount,
    performanceTrackingMode: enumOf(["disabled", "manual", "automatic"]),
    notes: text,
    ownershipMode: enumOf(["equal", "custom"]),
    ownerships: {
      type: "array",
      items: { type: "object", properties: { ownerId: reference(), percentage: { type: "number", minimum: 0, maximum: 100 } }, required: ["ownerId", "percentage"], additionalProperties: false },
      description: "Replaces the support's whole ownership list; it applies to everything the support holds.",
    },
  },
  ["name", "nature", "currency"],
);

const liabilityValues = values(
  {
    family: enumOf(liabilityFamilyNames),
    supportId: reference(),
    name: { type: "string", minLength: 1 },
    description: text,
    loanKind: enumOf(loanKinds),
    rateKind: enumOf(["fixed", "variable", "mixed"]),
    trackingMode: enumOf(["automatic", "manual"]),
    currency,
    initialPrincipal: amount,
    subscriptionDate: optionalDate,
    startDate: date,
    endDate: date,
    valuationDate: date,
    manualExpectedEndDate: date,
    estimatedEndDate: date,
    durationMonths: { type: "integer", minimum: 0 },
    annualRate: { ...amount, description: "Contract rate; never duplicate a manual current rate here." },
    paymentFrequency: enumOf(loanPaymentFrequencies),
    insuranceAmount: amount,
    manualRemainingPrincipal: { ...amount, description: "Outstanding capital of a manually tracked loan." },
    manualPaymentAmount: { ...amount, description: "Only for manual tracking." },
    manualCurrentRate: amount,
    paymentAmount: { ...amount, description: "Only for automatic tracking." },
    repaidPrincipal: amount,
    paidInterest: amount,
    remainingInterest: amount,
    cumulativeInterest: amount,
    totalCreditCost: amount,
    history: {
      type: "array",
      items: {
        type: "object",
        properties: { date, remainingPrincipal: { type: "number" }, remainingPrincipalInPrimaryCurrency: { type: "number" } },
        required: ["date", "remainingPrincipal", "remainingPrincipalInPrimaryCurrency"],
        additionalProperties: false,
      },
    },
    associatedAssets: {
      type: "array",
      items: { type: "object", properties: { family: enumOf(assetFamilies), id: reference() }, required: ["family", "id"], additionalProperties: false },
    },
    notes: text,
  },
  ["family", "name"],
  ["family"],
);

const goalValues = values(
  {
    name: { type: "string", minLength: 1 },
    type: enumOf(["value", "allocation", "passive_income"]),
    scopeType: enumOf(["family", "supports", "country", "currency", "assets"]),
    family: enumOf(assetFamilies),
    supportIds: { type: "array", items: reference() },
    countryCode,
    scopeCurrency: currency,
    assetRefs: {
      type: "array",
      items: { type: "object", properties: { family: enumOf(assetFamilies), id: reference() }, required: ["family", "id"], additionalProperties: false },
    },
    targetValue: amount,
    targetCurrency: currency,
    targetAllocationPercent: { type: "number", minimum: 0, maximum: 100 },
    targetMonthlyIncome: amount,
    targetDate: date,
    contributionMode: enumOf(["fixed", "target_date"]),
    plannedMonthlyInvestment: amount,
    incomeYieldMode: enumOf(["scope", "custom"]),
    customAnnualIncomeYieldPercent: amount,
    excludeLiabilities: { type: "boolean" },
    includeAnnualValuation: { type: "boolean" },
    annualValuationPercent: { type: "number" },
    reinvestIncome: { type: "boolean" },
    state: enumOf(["active", "paused"]),
  },
  ["name", "type"],
);

const budgetAccountValues = values({ accountId: reference(), minimumBalance: amount }, ["accountId"]);
const lastOccurrence: JsonSchema = { anyOf: [date, { type: "null" }], description: "Last occurrence date; null clears it." };
const entryValues = values(
  {
    budgetId: reference(),
    kind: enumOf(["income", "expense"]),
    name: { type: "string", minLength: 1 },
    amount,
    category: enumOf([...incomeCategories, ...expenseCategories]),
    frequency: enumOf(budgetFrequencies),
    nextOccurrence: date,
    lastOccurrence,
    currency,
    completedOccurrences: { type: "array", items: date },
    completedAssetExpenseOccurrences: { type: "array", items: { type: "string", pattern: "^.+:[0-9]{4}-[0-9]{2}-[0-9]{2}$" } },
    assetId: reference(),
    assetFamily: enumOf(assetFamilies.filter((family) => family !== "precious_metals")),
    liabilityId: reference(),
    liabilityFamily: enumOf(liabilityFamilyNames),
    investmentAssetId: reference(),
    investmentAssetFamily: enumOf(assetFamilies),
    investmentSupportId: reference(),
    investmentGoalId: reference(),
    allowMonthlyInvestmentOverride: { type: "boolean" },
    occurrenceAmounts: { type: "object", additionalProperties: amount, description: "Occurrence date YYYY-MM-DD -> amount." },
  },
  ["budgetId", "kind", "name", "amount"],
  ["budgetId"],
);
const transferValues = values(
  {
    budgetId: reference(),
    sourceAccountId: reference(),
    mode: enumOf(["fixed", "full_balance", "guarantee_minimum"]),
    amount,
    frequency: enumOf(budgetFrequencies),
    nextOccurrence: date,
    lastOccurrence,
    completedOccurrences: { type: "array", items: date },
    completedOccurrenceAmounts: {
      type: "object",
      additionalProperties: {
        type: "object",
        properties: { sourceAmount: amount, targetAmount: amount },
        required: ["sourceAmount", "targetAmount"],
        additionalProperties: false,
      },
    },
  },
  ["budgetId", "sourceAccountId"],
  ["budgetId"],
);

const createInput = (schema: JsonSchema) => writeInput({ values: schema }, ["values"]);
const updateInput = (schema: JsonSchema) => writeInput({ id: reference(), values: schema }, ["id", "values"]);

export const entityWriteInputs: Readonly<Record<string, JsonSchema>> = {
  create_support: createInput(supportValues.create),
  create_asset: createInput(assetValuesSchema(["family", "name"])),
  create_liability: createInput(liabilityValues.create),
  create_investment_goal: createInput(goalValues.create),
  create_budget_account: createInput(budgetAccountValues.create),
  create_budget_entry: createInput(entryValues.create),
  create_budget_transfer: createInput(transferValues.create),
  update_support: updateInput(supportValues.update),
  update_asset: updateInput(assetValuesSchema(["family"])),
  update_liability: updateInput(liabilityValues.update),
  update_investment_goal: updateInput(goalValues.update),
  update_budget_account: updateInput(budgetAccountValues.update),
  update_budget_entry: updateInput(entryValues.update),
  update_budget_transfer: updateInput(transferValues.update),
  record_balance_operation: writeInput(
    {
      family: enumOf(balanceFamilies),
      assetId: reference(),
      kind: enumOf(["deposit", "withdrawal"]),
      amount: { type: "number", exclusiveMinimum: 0 },
      currency,
    },
    ["family", "assetId", "kind", "amount", "currency"],
  ),
  transfer_balance: writeInput(
    {
      sourceFamily: enumOf(balanceFamilies),
      sourceAssetId: reference(),
      targetFamily: enumOf(balanceFamilies),
      targetAssetId: reference(),
      amount: { type: "number", exclusiveMinimum: 0 },
      currency,
    },
    ["sourceFamily", "sourceAssetId", "targetFamily", "targetAssetId", "amount", "currency"],
  ),
  reorder_budget_accounts: writeInput({ ids: { type: "array", items: reference(), uniqueItems: true } }, ["ids"]),
  set_budget_occurrence_status: writeInput(
    { budgetId: reference(), itemId: reference(), occurrenceDate: date, completed: { type: "boolean" }, itemType: enumOf(["entry", "transfer"]) },
    ["budgetId", "itemId", "occurrenceDate", "completed", "itemType"],
  ),
  set_investment_occurrence_amount: writeInput(
    {
      budgetId: reference(),
      entryId: reference(),
      month: { type: "string", pattern: "^[0-9]{4}-[0-9]{2}$" },
      amount: { anyOf: [amount, { type: "null" }], description: "null removes the override." },
    },
    ["budgetId", "entryId", "month", "amount"],
  ),
};

// --- Output schemas --------------------------------------------------------------------------------------------------------

const liabilityResultSchema = (() => {
  const record = liabilityRecordSchema as { properties: Record<string, JsonSchema>; required: string[] };
  return s.object({
    ...record.properties,
    history: s.array(s.object({ date: s.string(), remainingPrincipal: s.number(), remainingPrincipalInPrimaryCurrency: s.number() })),
  });
})();

export const entityWriteSchemas: Readonly<Record<string, JsonSchema>> = {
  create_support: supportSchema,
  create_asset: assetDetailSchema,
  create_liability: liabilityResultSchema,
  create_investment_goal: goalRecordSchema,
  create_budget_account: budgetSchema,
  create_budget_entry: entrySchema,
  create_budget_transfer: transferSchema,
  update_support: supportSchema,
  update_asset: assetDetailSchema,
  update_liability: liabilityResultSchema,
  update_investment_goal: goalRecordSchema,
  update_budget_account: budgetSchema,
  update_budget_entry: entrySchema,
  update_budget_transfer: transferSchema,
  record_balance_operation: s.object({ family: s.enum(balanceFamilies), assetId: s.string(), finalBalance: s.number() }),
  transfer_balance: s.object({ transferred: s.literal(true) }),
  reorder_budget_accounts: s.object({ ids: s.array(s.string()) }),
  set_budget_occurrence_status: s.object({ budgetId: s.string(), itemId: s.string(), date: s.string(), completed: s.boolean() }),
  set_investment_occurrence_amount: s.object({ budgetId: s.string(), entryId: s.string(), month: s.string(), amount: s.nullable(s.number()) }),
};
