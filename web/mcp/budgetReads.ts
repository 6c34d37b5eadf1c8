// Budget and goal projection reads: one budget account with its entries or
// transfers, the month projection with balances against the minimum, the
// expense categories, the month summary, the flow graph, and the goal and
// portfolio projections.

import { investmentGoalPlanner, portfolioProjectionForTool, projectInvestmentGoal } from "../analysis";
import {
  buildBudgetFlowGraph,
  computeBudgetMonth,
  isWithinProjectionHorizon,
  minimumBalanceRecommendation,
  plannedExpensesByCategory,
  projectAccountBalances,
  projectBudgetFlowView,
  resolveAllBudgetEntries,
  resolvedEntryDates,
  transferOccurrencesInMonth,
  type BudgetMonth,
} from "../budget";
import { currentMonthKey } from "../document";
import type { Budget, VoreviDocument } from "../document/types";
import { budgetInvestmentLinks } from "./budgetAccounts";
import { resolvedEntryRecord, resolvedEntrySchema, transferRecord, transferSchema, entrySchema } from "./budgetRecords";
import { pageSchema } from "./discovery";
import { goalRecord, goalRecordSchema } from "./goals";
import { inputObject, pagingInputs, reference } from "./inputSchemas";
import { paginateItems, requiredText, type Args } from "./paging";
import { jsonSchemaBuilder as s, type JsonSchema } from "./schemaBuilder";
import { throwMcpError } from "./toolError";

const planner = { goalPlanner: investmentGoalPlanner };

function savingsAccount(document: VoreviDocument, id: string) {
  return (document.savingsAccountAssets ?? []).find((asset) => asset.id === id);
}

function accountRef(document: VoreviDocument, id: string) {
  const asset = savingsAccount(document, id);
  return asset ? { id: asset.id, name: asset.name } : null;
}

export function readMonth(args: Args, name = "month"): string {
  const value = args[name];
  if (typeof value !== "string" || !/^\d{4}-\d{2}$/.test(value)) throwMcpError("INVALID_ARGUMENT", `${name} must be an ISO month.`);
  return value;
}

// --- get_budget_account ----------------------------------------------------------------------

export function budgetAccountDetail(document: VoreviDocument, budget: Budget, args: Args) {
  let relations = null;
  if (args.collection === "entries") {
    const resolved = resolveAllBudgetEntries(document, planner).get(budget);
    relations = paginateItems(
      budget.entries.map((entry) => resolvedEntryRecord(resolved?.get(entry) ?? entry)),
      args,
    );
  } else if (args.collection === "transfers") {
    relations = paginateItems(
      budget.incomingTransfers.map((transfer) => ({
        ...transferRecord(transfer),
        sourceAccount: accountRef(document, transfer.sourceAccountId),
        targetAccount: accountRef(document, budget.accountId),
      })),
      args,
    );
  }
  return {
    id: budget.id,
    accountId: budget.accountId,
    minimumBalance: typeof budget.minimumBalance === "number" ? budget.minimumBalance : 0,
    account: accountRef(document, budget.accountId),
    relationCounts: { entries: budget.entries.length, transfers: budget.incomingTransfers.length },
    investmentLinks: budgetInvestmentLinks(budget),
    relations,
  };
}

export function getBudgetAccount(document: VoreviDocument, args: Args) {
  const id = requiredText(args, "id");
  const budget = (document.budgets ?? []).find((entry) => entry.id === id);
  if (!budget) throwMcpError("NOT_FOUND", "Budget not found.");
  return budgetAccountDetail(document, budget, args);
}

// --- get_budget_projection ---------------------------------------------------------------------

function isProjectable(month: string, current: string): boolean {
  const valid = (text: string) => /^\d{4}-(0[1-9]|1[0-2])$/.test(text);
  return valid(month) && valid(current) && isWithinProjectionHorizon(month, current);
}

function totalsOf(month: BudgetMonth["accounts"][number]["month"]) {
  return { ...month, missingCurrencies: [...month.missingCurrencies] };
}

/** The month computation on projected opening balances, with each account's balance projection. */
export function projectBudgetBalances(document: VoreviDocument, month: string, currentMonth: string) {
  if (!isProjectable(month, currentMonth)) throw new Error("Invalid or unbounded budget balance projection month.");
  const openings = projectAccountBalances(document, month, currentMonth, planner);
  const projected: VoreviDocument = {
    ...document,
    savingsAccountAssets: (document.savingsAccountAssets ?? []).map((asset) => {
      const opening = openings.get(asset.id);
      return opening ? { ...asset, balance: opening.balance } : asset;
    }),
  };
  const monthResult = computeBudgetMonth(projected, month, { excludeCompletedOccurrences: true, ...planner });
  const missing = new Set<string>();
  let anyCycle = monthResult.hasTransferCycle;
  let openingMissing = false;
  for (const opening of openings.values()) {
    for (const code of opening.missingCurrencies) missing.add(code);
    if (opening.missingCurrencies.length > 0) openingMissing = true;
    if (opening.hasTransferCycle) anyCycle = true;
  }
  for (const account of monthResult.accounts) for (const code of account.month.missingCurrencies) missing.add(code);
  const globalMissing = [...missing].sort();
  const accounts = monthResult.accounts.map((account) => {
    const budget = (document.budgets ?? []).find((entry) => entry.id === account.budgetId);
    const opening = openings.get(account.accountId)?.balance;
    const known = typeof opening === "number" && Number.isFinite(opening) && !openingMissing && !anyCycle;
    const closing = known ? (opening as number) + account.month.balance : Number.NaN;
    const unsure = !known || globalMissing.length > 0 || anyCycle || account.month.partial || !Number.isFinite(closing);
    const stored = typeof budget?.minimumBalance === "number" ? budget.minimumBalance : 0;
    const minimumBalance = Math.max(0, stored);
    return {
      account,
      balanceProjection: {
        openingBalance: known ? (opening as number) : null,
        closingBalance: unsure ? null : closing,
        minimumBalance,
        belowMinimum: unsure ? null : closing < minimumBalance,
        shortfall: unsure ? null : Math.max(0, minimumBalance - closing),
        partial: unsure,
        missingCurrencies: globalMissing,
        hasTransferCycle: anyCycle,
      },
    };
  });
  return { monthResult, accounts };
}

export function readBudgetProjection(document: VoreviDocument, args: Args) {
  const month = readMonth(args);
  const current = currentMonthKey();
  if (!isProjectable(month, current)) {
    throwMcpError("INVALID_ARGUMENT", "Budget projections require a valid current or future month within 1200 months.");
  }
  const { monthResult, accounts } = projectBudgetBalances(document, month, current);
  const configured = computeBudgetMonth(document, month, planner);
  const accountId = typeof args.accountId === "string" && args.accountId.trim() !== "" ? args.accountId.trim() : undefined;
  const name = (id: string) => savingsAccount(document, id)?.name ?? null;
  const currency = (id: string) => savingsAccount(document, id)?.currency ?? null;

  const resolvedAll = resolveAllBudgetEntries(document, planner);
  const scheduledEntries = [];
  const scheduledTransfers = [];
  for (const budget of document.budgets ?? []) {
    const resolvedEntries = resolvedAll.get(budget);
    for (const entry of budget.entries) {
      const resolved = resolvedEntries?.get(entry);
      if (!resolved) continue;
      const completed = new Set(entry.completedOccurrences ?? []);
      const occurrences = resolvedEntryDates(resolved, month).filter((date) => !completed.has(date));
      if (occurrences.length === 0) continue;
      scheduledEntries.push({
        budgetId: budget.id,
        accountId: budget.accountId,
        accountName: name(budget.accountId),
        id: entry.id,
        kind: resolved.kind,
        name: resolved.name,
        amount: resolved.amount,
        currency: resolved.currency,
        occurrences,
      });
    }
    for (const transfer of budget.incomingTransfers) {
      const completed = new Set(transfer.completedOccurrences ?? []);
      const occurrences = transferOccurrencesInMonth(transfer, month).filter((date) => !completed.has(date));
      if (occurrences.length === 0) continue;
      const mode = transfer.mode ?? "fixed";
      scheduledTransfers.push({
        targetBudgetId: budget.id,
        id: transfer.id,
        sourceAccountId: transfer.sourceAccountId,
        sourceAccountName: name(transfer.sourceAccountId),
        targetAccountId: budget.accountId,
        targetAccountName: name(budget.accountId),
        mode,
        amount: mode === "fixed" ? (typeof transfer.amount === "number" ? transfer.amount : 0) : null,
        sourceCurrency: currency(transfer.sourceAccountId),
        targetCurrency: currency(budget.accountId),
        occurrences,
      });
    }
  }
  const rows = accounts.map(({ account, balanceProjection }) => ({
    budgetId: account.budgetId,
    accountId: account.accountId,
    accountName: name(account.accountId),
    currency: account.currency,
    transferAmounts: Object.fromEntries(account.transferAmounts),
    month: totalsOf(account.month),
    monthlyAverage: totalsOf(account.monthlyAverage),
    balanceProjection,
  }));
  return {
    month,
    global: {
      currency: monthResult.global.currency,
      month: monthResult.global.month,
      monthlyAverage: monthResult.global.monthlyAverage,
      configuredMonth: configured.global.month,
    },
    accounts: accountId === undefined ? rows : rows.filter((row) => row.accountId === accountId),
    hasTransferCycle: monthResult.hasTransferCycle,
    scheduledEntries: accountId === undefined ? scheduledEntries : scheduledEntries.filter((row) => row.accountId === accountId),
    scheduledTransfers:
      accountId === undefined
        ? scheduledTransfers
        : scheduledTransfers.filter((row) => row.sourceAccountId === accountId || row.targetAccountId === accountId),
  };
}

// --- Categories, summary, flow ------------------------------------------------------------------

export function readExpenseCategories(document: VoreviDocument) {
  return plannedExpensesByCategory(document, currentMonthKey(), planner);
}

export function readBudgetSummary(document: VoreviDocument, args: Args) {
  const month = readMonth(args);
  const remaining = computeBudgetMonth(document, month, { excludeCompletedOccurrences: true, ...planner });
  const configured = computeBudgetMonth(document, month, planner);
  const resolvedAll = resolveAllBudgetEntries(document, planner);
  const investments = [];
  const transfers = [];
  const recommendations = [];
  for (const budget of document.budgets ?? []) {
    const resolved = resolvedAll.get(budget);
    for (const entry of budget.entries) {
      if (entry.category !== "investment") continue;
      investments.push({ budgetId: budget.id, entry: resolvedEntryRecord(resolved?.get(entry) ?? entry) });
    }
    for (const transfer of budget.incomingTransfers) transfers.push({ targetBudgetId: budget.id, transfer: transferRecord(transfer) });
    const recommendation = minimumBalanceRecommendation(document, budget.id, month, planner);
    recommendations.push({ budgetId: budget.id, ...(recommendation ? { recommendation } : {}) });
  }
  return {
    month,
    totals: { ...remaining.global.month, configuredMonth: configured.global.month },
    configuredExpenseCategories: plannedExpensesByCategory(document, month, planner),
    investments,
    transfers,
    minimumBalanceRecommendations: recommendations,
  };
}

export function readBudgetFlow(document: VoreviDocument, args: Args) {
  const month = readMonth(args);
  const view = args.view === "summary" ? "summary" : "global";
  const budgetMonth = computeBudgetMonth(document, month, planner);
  const graph = projectBudgetFlowView(buildBudgetFlowGraph(document, month, budgetMonth, undefined, planner), view);
  return {
    graph,
    textualAlternative: graph.links.map((link) => `${link.source} -> ${link.target}: ${link.value} ${document.primaryCurrency}`),
    partial: graph.missingCurrencies.length > 0,
  };
}

// --- Goal projections ------------------------------------------------------------------------------

export function readGoalProjection(document: VoreviDocument, args: Args) {
  const id = requiredText(args, "id");
  const goal = (document.investmentGoals ?? []).find((entry) => entry.id === id);
  if (!goal) throwMcpError("NOT_FOUND", "Investment goal not found.");
  const projection = projectInvestmentGoal(document, goal);
  return { goalId: goal.id, goalName: goal.name, goalState: goal.state, ...projection, goal: goalRecord(projection.goal), issues: [...projection.issues] };
}

export function readPortfolioProjection(document: VoreviDocument, args: Args) {
  return portfolioProjectionForTool(document, args, new Date(), paginateItems);
}

// --- Schemas -------------------------------------------------------------------------------------------

const t = s.string();
const n = s.number();
const maybe = s.nullable(n);
const texts = s.array(t);
const count = s.integer({ minimum: 0 });
const linksSchema = s.object({ assetIds: texts, supportIds: texts, goalIds: texts });
const accountRefSchema = s.nullable(s.object({ id: t, name: t }));
const transferMembers = { ...(transferSchema as { properties: Record<string, JsonSchema> }).properties };
const { id: _id, sourceAccountId: _source, ...transferOptional } = transferMembers;
const transferRelation = s.object({ id: t, sourceAccountId: t, sourceAccount: accountRefSchema, targetAccount: accountRefSchema }, transferOptional);
export const budgetAccountDetailSchema = s.object({
  id: t,
  accountId: t,
  minimumBalance: n,
  account: accountRefSchema,
  relationCounts: s.object({ entries: count, transfers: count }),
  investmentLinks: linksSchema,
  relations: s.nullable(pageSchema(s.union(resolvedEntrySchema, transferRelation))),
});
export const getBudgetAccountInput = inputObject(
  { id: reference(), collection: { type: "string", enum: ["entries", "transfers"] }, ...pagingInputs },
  ["id"],
);

const monthDescription = "Net flow over the period, not the opening or closing account balance.";
const globalTotals = s.object({
  externalIncome: n,
  expenses: n,
  balance: s.describe(n, monthDescription),
  partial: s.boolean(),
  missingCurrencies: texts,
});
const accountTotals = s.object({
  externalIncome: n,
  expenses: n,
  transferIn: n,
  transferOut: n,
  balance: s.describe(n, monthDescription),
  partial: s.boolean(),
  missingCurrencies: texts,
});
const monthInput: JsonSchema = { type: "string", pattern: "^[0-9]{4}-[0-9]{2}$", description: "Calendar month YYYY-MM; the current month when the user names none." };
export const budgetProjectionSchema = s.object({
  month: t,
  global: s.object({
    currency: t,
    month: s.describe(
      globalTotals,
      "Remaining scheduled flows in the requested calendar month. Past dates remain until marked completed; a date alone does not prove receipt or payment.",
    ),
    monthlyAverage: s.describe(globalTotals, "Normalized recurring monthly equivalent, not the total scheduled or completed in the requested calendar month."),
    configuredMonth: s.describe(
      globalTotals,
      "All scheduled flows in the requested calendar month, completed occurrences included with their recorded amount and currency snapshots. Compare with month only when both are complete.",
    ),
  }),
  accounts: s.array(
    s.object({
      budgetId: t,
      accountId: t,
      accountName: s.nullable(t),
      currency: t,
      transferAmounts: s.describe(
        s.record(n),
        "Computed remaining calendar-month totals by transfer id, in this account's currency. A complete zero is a calculated value, not an absent fixed setting. Interpret with month.partial, missingCurrencies and transfer-cycle flags.",
      ),
      month: accountTotals,
      monthlyAverage: accountTotals,
      balanceProjection: s.object({
        openingBalance: maybe,
        closingBalance: maybe,
        minimumBalance: n,
        belowMinimum: s.nullable(s.boolean()),
        shortfall: maybe,
        partial: s.boolean(),
        missingCurrencies: texts,
        hasTransferCycle: s.boolean(),
      }),
    }),
  ),
  hasTransferCycle: s.boolean(),
  scheduledEntries: s.array(
    s.object({
      budgetId: t,
      accountId: t,
      accountName: s.nullable(t),
      id: t,
      kind: s.enum(["income", "expense"]),
      name: t,
      amount: n,
      currency: t,
      occurrences: texts,
    }),
  ),
  scheduledTransfers: s.array(
    s.object({
      targetBudgetId: t,
      id: t,
      sourceAccountId: t,
      sourceAccountName: s.nullable(t),
      targetAccountId: t,
      targetAccountName: s.nullable(t),
      mode: s.enum(["fixed", "full_balance", "guarantee_minimum"]),
      amount: s.describe(
        maybe,
        "Configured fixed amount per occurrence in sourceCurrency; null for variable modes. A null setting does not mean computed transferAmounts are unavailable.",
      ),
      sourceCurrency: s.nullable(t),
      targetCurrency: s.nullable(t),
      occurrences: texts,
    }),
  ),
});
export const budgetProjectionInput = inputObject({ month: monthInput, accountId: reference() }, ["month"]);

export const expenseCategoriesSchema = s.object({
  currency: t,
  partial: s.boolean(),
  missingCurrencies: texts,
  items: s.array(s.object({ category: t, plannedMonthlyExpenses: n })),
});
const flowKind = s.enum(["income", "expense", "transfer_in", "transfer_out"]);
const recommendationSchema = s.object(
  {
    month: t,
    currency: t,
    calculatedAmount: n,
    recommendedAmount: n,
    lowPointAmount: n,
    determiningFlows: s.array(s.object({ id: t, date: t, label: t, kind: flowKind, amount: n })),
    partial: s.boolean(),
    missingCurrencies: texts,
    hasTransferCycle: s.boolean(),
  },
  { lowPointDate: t },
);
export const budgetSummarySchema = s.object({
  month: t,
  totals: s.object({
    externalIncome: n,
    expenses: n,
    balance: s.describe(n, monthDescription),
    partial: s.boolean(),
    missingCurrencies: texts,
    configuredMonth: globalTotals,
  }),
  configuredExpenseCategories: expenseCategoriesSchema,
  investments: s.array(s.object({ budgetId: t, entry: resolvedEntrySchema })),
  transfers: s.array(s.object({ targetBudgetId: t, transfer: transferSchema })),
  minimumBalanceRecommendations: s.array(s.object({ budgetId: t }, { recommendation: recommendationSchema })),
});
export const budgetSummaryInput = inputObject({ month: monthInput }, ["month"]);

export const budgetFlowSchema = s.object({
  graph: s.object({
    currency: t,
    nodes: s.array(
      s.object(
        { id: t, kind: s.enum(["income", "budget", "account", "expense", "investment", "investment_goal", "balance_source", "balance_sink"]) },
        { category: t, accountId: t },
      ),
    ),
    links: s.array(
      s.object({
        id: t,
        source: t,
        target: t,
        value: n,
        kind: s.enum(["income", "expense", "investment", "transfer", "balance"]),
        originalAmounts: s.array(s.object({ currency: t, amount: n })),
      }),
    ),
    partial: s.boolean(),
    missingCurrencies: texts,
    hasTransferCycle: s.boolean(),
  }),
  textualAlternative: texts,
  partial: s.boolean(),
});
export const budgetFlowInput = inputObject({ month: monthInput, view: { type: "string", enum: ["global", "summary"], default: "global" } }, ["month"]);

export const goalProjectionSchema = s.object({
  goalId: t,
  goalName: t,
  goalState: s.enum(["active", "paused"]),
  goal: goalRecordSchema,
  scopeLabel: t,
  currentValue: n,
  scopeAssetCount: count,
  currentMetric: n,
  targetMetric: n,
  progressPercent: n,
  remaining: n,
  requiredMonthlyInvestment: maybe,
  monthlyGap: maybe,
  estimatedMonthlyReinvestment: n,
  effectiveAnnualReturnPercent: maybe,
  trajectoryIssue: s.nullable(s.literal("non_positive_income_yield")),
  estimatedDate: s.nullable(t),
  monthsToTarget: maybe,
  monthsUntilDeadline: n,
  status: s.enum(["reached", "in_progress", "on_track", "insufficient", "late", "paused", "unavailable"]),
  issues: texts,
});
export const goalProjectionInput = inputObject({ id: reference() }, ["id"]);

const goalTypes = ["value", "allocation", "passive_income"];
const horizons = ["goals", "5_years", "10_years", "20_years"];
const projectionRows: Record<string, JsonSchema> = {
  points: s.object({ date: t, netVorevi: n, referenceNetVorevi: n, cumulativeContributions: n, allocations: s.record(n) }),
  milestones: s.object({ goalId: t, goalName: t, goalType: t, date: t, netVorevi: n, cumulativeContributions: n }),
  goals: s.object({
    id: t,
    name: t,
    type: t,
    status: s.enum(["included", "excluded"]),
    reason: s.nullable(s.enum(["paused", "type", "reached", "unavailable"])),
    issues: texts,
  }),
  assets: s.object({
    id: t,
    name: t,
    family: t,
    status: s.enum(["projected", "stable"]),
    reason: s.enum(["goal", "income", "stable"]),
    currentValue: n,
    finalValue: n,
    difference: n,
  }),
  liabilities: s.object({
    id: t,
    name: t,
    family: t,
    status: s.enum(["projected", "stable"]),
    reason: s.enum(["repayment", "not_projectable", "stable"]),
    currentValue: n,
    finalValue: n,
    difference: n,
  }),
  conflicts: s.object({ assetId: s.nullable(t), assetName: t, assetFamily: t, goals: s.array(s.object({ id: t, name: t })) }),
  allocationGoals: s.object({
    goalId: t,
    goalName: t,
    currentPercent: n,
    targetPercent: n,
    gapPercent: n,
    estimatedDate: s.nullable(t),
    status: s.enum(["reached", "not_reached", "unavailable"]),
  }),
};
export const portfolioProjectionSchema = s.object({
  effectiveOptions: s.object({
    includedGoalTypes: s.array(s.enum(goalTypes)),
    includeContributions: s.boolean(),
    includeGoalReturns: s.boolean(),
    includeLiabilityRepayments: s.boolean(),
    includeOtherYieldingAssets: s.boolean(),
    includeNonReinvestedIncome: s.boolean(),
    horizon: s.enum(horizons),
  }),
  resolvedHorizon: s.object({ months: s.integer({ minimum: 1, maximum: 1200 }), endDate: t, usesFallback: s.boolean() }),
  counters: s.object({
    projectedGoals: count,
    excludedGoals: count,
    projectedAssets: count,
    excludedAssets: count,
    projectedLiabilities: count,
    excludedLiabilities: count,
    conflictingAssets: count,
  }),
  finalVorevi: s.object({ withPlannedContributions: n, withoutPlannedContributions: n, difference: n }),
  collection: s.nullable(
    s.union(
      ...Object.entries(projectionRows).map(([name, row]) => s.object({ name: s.literal(name), page: pageSchema(row) })),
    ),
  ),
});
export const portfolioProjectionInput = inputObject({
  includedGoalTypes: { type: "array", items: { type: "string", enum: goalTypes }, uniqueItems: true },
  includeContributions: { type: "boolean", default: true },
  includeGoalReturns: { type: "boolean", default: true },
  includeLiabilityRepayments: { type: "boolean", default: false },
  includeOtherYieldingAssets: { type: "boolean", default: false },
  includeNonReinvestedIncome: { type: "boolean", default: false },
  horizon: { type: "string", enum: horizons, default: "goals" },
  collection: { type: "string", enum: Object.keys(projectionRows) },
  ...pagingInputs,
});

export { entrySchema };
