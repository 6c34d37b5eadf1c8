// Looking forward from the current month: projected opening balances,
// what an account may spend while keeping its minimum, what the household can
// invest, the month's investment debits, and how large a minimum balance an
// account needs so that its dated flows never take it below zero.

import { convertAmount, currentMonthKey } from "../document";
import type { Budget, BudgetEntry, VoreviDocument } from "../document";
import { isBudgetMonth, monthIndex, nextMonthKey, transferOccurrencesInMonth } from "./calendar";
import { documentIndex } from "./documentIndex";
import { activeGoalPlanner } from "./goals";
import type { BudgetGoalPlanner } from "./goals";
import { realEstateEntryOccurrences, resolveAllBudgetEntries, resolveBudgetEntry, resolvedEntryOf } from "./links";
import type { ResolvedBudgetEntries, ResolvedBudgetEntry } from "./links";
import { budgetEntryLinkKind, isLinkSet, roundBudgetCents } from "./model";
import { budgetAccountMonthOf, budgetsWithAccounts, computeBudgetMonth, plannedOccurrenceAmount, resolvedEntryDates } from "./month";
import type { BudgetMonth, BudgetTotals } from "./month";
import { compareText, ownEntry, sortedTexts } from "./textMap";

export interface BudgetProjectionOptions {
  readonly goalPlanner?: BudgetGoalPlanner;
}

// ---------------------------------------------------------------------------
// Balance projection

/**
 * The farthest month, counted from the current month, to which balances are
 * projected. Each month ahead costs one full month computation, so a month
 * typed far in the future (year 9999) would otherwise freeze the interface.
 */
export const budgetProjectionHorizonMonths = 1200;

export interface AccountBalanceProjection {
  /** Projected opening balance of the month, in the account's currency. */
  readonly balance: number;
  readonly missingCurrencies: readonly string[];
  readonly hasTransferCycle: boolean;
  /**
   * Set when the month lies more than `budgetProjectionHorizonMonths` after
   * the current month: nothing was projected, `balance` is the stored one and
   * must be shown as unavailable.
   */
  readonly beyondHorizon?: true;
}

/** Whether `month` lies 0 to `budgetProjectionHorizonMonths` months after `currentMonth` (both "YYYY-MM"). */
export function isWithinProjectionHorizon(month: string, currentMonth: string): boolean {
  const target = monthIndex(month);
  const current = monthIndex(currentMonth);
  if (target === undefined || current === undefined) return false;
  const distance = target - current;
  return distance >= 0 && distance <= budgetProjectionHorizonMonths;
}

interface ProjectionStep {
  /** Balance of every savings account at the opening of this step's month. */
  readonly balances: ReadonlyMap<string, number>;
  readonly missing: ReadonlyMap<string, ReadonlySet<string>>;
  readonly cycle: ReadonlySet<string>;
}

interface ProjectionChain {
  readonly planner: BudgetGoalPlanner;
  readonly currentMonth: string;
  /** steps[k] opens the month k months after the current month. */
  readonly steps: ProjectionStep[];
}

// The chain of projected months is kept per document, so that moving one
// month further (the page's next-month button) costs one month computation,
// not a recomputation from the current month.
const chains = new WeakMap<VoreviDocument, ProjectionChain[]>();

function chainFor(document: VoreviDocument, currentMonth: string, planner: BudgetGoalPlanner): ProjectionChain {
  let list = chains.get(document);
  if (list === undefined) {
    list = [];
    chains.set(document, list);
  }
  let chain = list.find((item) => item.currentMonth === currentMonth && item.planner === planner);
  if (chain === undefined) {
    // Only budgeted accounts move; the others keep their stored balance.
    const balances = new Map<string, number>();
    const savings = documentIndex(document).savingsById;
    for (const budget of document.budgets ?? []) {
      const account = savings.get(budget.accountId);
      if (account !== undefined && !balances.has(account.id)) balances.set(account.id, account.balance);
    }
    chain = { planner, currentMonth, steps: [{ balances, missing: new Map(), cycle: new Set() }] };
    list.push(chain);
  }
  return chain;
}

/**
 * The resolved entries of a document whose savings balances were replaced by
 * projected ones. Only two links read those balances: a goal (its projection
 * values the portfolio) and the income of a savings account (interest on its
 * balance); every other entry resolves exactly as in the original document,
 * so its resolution is reused instead of recomputed for every month.
 */
function resolvedForProjectedBalances(
  original: ResolvedBudgetEntries,
  projected: VoreviDocument,
  planner: BudgetGoalPlanner,
): ResolvedBudgetEntries {
  let result: Map<Budget, ReadonlyMap<BudgetEntry, ResolvedBudgetEntry>> | undefined;
  for (const budget of projected.budgets ?? []) {
    const entries = original.get(budget);
    if (entries === undefined) continue;
    let replaced: Map<BudgetEntry, ResolvedBudgetEntry> | undefined;
    for (const entry of budget.entries) {
      const kind = budgetEntryLinkKind(entry);
      if (kind !== "goal_investment" && !(kind === "asset_income" && entry.assetFamily === "savings")) continue;
      replaced ??= new Map(entries);
      replaced.set(entry, resolveBudgetEntry(projected, entry, budgetAccountCurrencyOf(projected, budget), { goalPlanner: planner }));
    }
    if (replaced === undefined) continue;
    result ??= new Map(original);
    result.set(budget, replaced);
  }
  return result ?? original;
}

function budgetAccountCurrencyOf(document: VoreviDocument, budget: Budget): string | undefined {
  return documentIndex(document).savingsById.get(budget.accountId)?.currency;
}

function withBalances(document: VoreviDocument, balances: ReadonlyMap<string, number>): VoreviDocument {
  return {
    ...document,
    savingsAccountAssets: (document.savingsAccountAssets ?? []).map((account) => {
      const balance = balances.get(account.id);
      return balance === undefined || balance === account.balance ? account : { ...account, balance };
    }),
  };
}

function storedProjection(document: VoreviDocument, beyondHorizon: boolean): Map<string, AccountBalanceProjection> {
  const result = new Map<string, AccountBalanceProjection>();
  for (const account of document.savingsAccountAssets ?? []) {
    if (result.has(account.id)) continue;
    result.set(
      account.id,
      beyondHorizon
        ? { balance: account.balance, missingCurrencies: [], hasTransferCycle: false, beyondHorizon: true }
        : { balance: account.balance, missingCurrencies: [], hasTransferCycle: false },
    );
  }
  return result;
}

/**
 * Projected opening balances of every savings account at `month`: from the
 * current month on, each month's pending totals (completed occurrences are
 * already in the balance) are added to the balances, and each month's
 * transfers see the balances projected so far. The current month and past
 * months keep the stored balances; months beyond the projection horizon are
 * not projected (`beyondHorizon`).
 */
export function projectAccountBalances(
  document: VoreviDocument,
  month: string,
  currentMonth: string = currentMonthKey(),
  options: BudgetProjectionOptions = {},
): Map<string, AccountBalanceProjection> {
  const target = monthIndex(month);
  const current = monthIndex(currentMonth);
  if (target === undefined || current === undefined || target <= current) return storedProjection(document, false);
  if (target - current > budgetProjectionHorizonMonths) return storedProjection(document, true);

  const planner = activeGoalPlanner(options.goalPlanner);
  const chain = chainFor(document, currentMonth, planner);
  const distance = target - current;
  let monthKey = currentMonth;
  for (let step = 1; step < chain.steps.length && step <= distance; step += 1) monthKey = nextMonthKey(monthKey);
  const originalEntries = chain.steps.length <= distance ? resolveAllBudgetEntries(document, { goalPlanner: planner }) : undefined;
  while (chain.steps.length <= distance) {
    const previous = chain.steps[chain.steps.length - 1];
    const projected = withBalances(document, previous.balances);
    const result = computeBudgetMonth(projected, monthKey, {
      excludeCompletedOccurrences: true,
      goalPlanner: planner,
      resolvedEntries: resolvedForProjectedBalances(originalEntries as ResolvedBudgetEntries, projected, planner),
    });
    const balances = new Map(previous.balances);
    const missing = new Map<string, Set<string>>();
    for (const [account, codes] of previous.missing) missing.set(account, new Set(codes));
    const cycle = new Set(previous.cycle);
    for (const account of result.accounts) {
      if (account.month.missingCurrencies.length > 0) {
        let codes = missing.get(account.accountId);
        if (codes === undefined) {
          codes = new Set();
          missing.set(account.accountId, codes);
        }
        for (const code of account.month.missingCurrencies) codes.add(code);
      }
      if (result.hasTransferCycle) cycle.add(account.accountId);
      balances.set(account.accountId, (balances.get(account.accountId) ?? 0) + account.month.balance);
    }
    chain.steps.push({ balances, missing, cycle });
    monthKey = nextMonthKey(monthKey);
  }

  const step = chain.steps[distance];
  const result = new Map<string, AccountBalanceProjection>();
  for (const account of document.savingsAccountAssets ?? []) {
    if (result.has(account.id)) continue;
    result.set(account.id, {
      balance: step.balances.get(account.id) ?? account.balance,
      missingCurrencies: sortedTexts(step.missing.get(account.id) ?? []),
      hasTransferCycle: step.cycle.has(account.id),
    });
  }
  return result;
}

// ---------------------------------------------------------------------------
// Investment capacity

export interface InvestmentCapacity {
  /** Primary currency, at least 0. */
  readonly total: number;
  readonly missingCurrencies: readonly string[];
  /** The month lies beyond the projection horizon: the balances could not be projected and `total` is unknown. */
  readonly beyondHorizon?: true;
}

/** What an account may give while keeping its minimum: max(0, balance + in - out - minimum). */
export function accountAvailableBalance(
  balance: number,
  minimumBalance: number,
  totals: Pick<BudgetTotals, "externalIncome" | "transferIn" | "expenses" | "transferOut">,
): number {
  return Math.max(
    0,
    balance + totals.externalIncome + totals.transferIn - totals.expenses - totals.transferOut - Math.max(0, minimumBalance),
  );
}

const capacityAccountTypes = new Set(["current_account", "joint_account"]);

/**
 * What the current and joint accounts can invest in `month`: for each, its
 * projected opening balance plus the month's pending flows minus its minimum,
 * converted into the primary currency and summed.
 */
export function currentInvestmentCapacity(
  document: VoreviDocument,
  month: string = currentMonthKey(),
  currentMonth: string = currentMonthKey(),
  options: BudgetProjectionOptions = {},
): InvestmentCapacity {
  const projected = projectAccountBalances(document, month, currentMonth, options);
  const future = isBudgetMonth(month) && isBudgetMonth(currentMonth) && month > currentMonth;
  const balances = new Map<string, number>();
  for (const [id, projection] of projected) balances.set(id, projection.balance);
  const effective = future ? withBalances(document, balances) : document;
  const pending = computeBudgetMonth(effective, month, {
    excludeCompletedOccurrences: true,
    resolvedEntries: resolveAllBudgetEntries(effective, options),
    goalPlanner: options.goalPlanner,
  });
  return investmentCapacityOfMonth(effective, projected, pending);
}

/**
 * The investment capacity of a month already computed: `effective` holds the
 * projected opening balances, `pending` is its month without the completed
 * occurrences (what `currentInvestmentCapacity` computes itself).
 */
export function investmentCapacityOfMonth(
  effective: VoreviDocument,
  projected: ReadonlyMap<string, AccountBalanceProjection>,
  pending: BudgetMonth,
): InvestmentCapacity {
  const missing = new Set<string>();
  let total = 0;
  const index = documentIndex(effective);
  for (const computed of pending.accounts) {
    const account = index.savingsById.get(computed.accountId);
    if (account === undefined || !capacityAccountTypes.has(account.accountType)) continue;
    const budget = (effective.budgets ?? []).find((item) => item.id === computed.budgetId);
    for (const code of computed.month.missingCurrencies) missing.add(code);
    const available = accountAvailableBalance(
      projected.get(computed.accountId)?.balance ?? account.balance,
      budget?.minimumBalance ?? 0,
      computed.month,
    );
    if (available === 0) continue;
    const converted = convertAmount(available, computed.currency, effective.primaryCurrency, effective.exchangeRates);
    if (converted.status === "available") total += converted.value;
    else missing.add(converted.pair.from);
  }
  const capacity = { total: roundBudgetCents(total), missingCurrencies: sortedTexts(missing) };
  const beyondHorizon = [...projected.values()].some((projection) => projection.beyondHorizon === true);
  return beyondHorizon ? { ...capacity, beyondHorizon: true } : capacity;
}

const withoutGoalCache = new WeakMap<VoreviDocument, VoreviDocument>();

/** The document without the budget entries linked to an investment goal. */
export function withoutGoalEntries(document: VoreviDocument): VoreviDocument {
  const cached = withoutGoalCache.get(document);
  if (cached !== undefined) return cached;
  let changed = false;
  const budgets = (document.budgets ?? []).map((budget) => {
    if (!budget.entries.some((entry) => isLinkSet(entry.investmentGoalId))) return budget;
    changed = true;
    return { ...budget, entries: budget.entries.filter((entry) => !isLinkSet(entry.investmentGoalId)) };
  });
  const result = changed ? { ...document, budgets } : document;
  withoutGoalCache.set(document, result);
  return result;
}

/** The household's monthly-average surplus without the goal entries (at least 0). */
export function monthlyAverageInvestmentCapacity(
  document: VoreviDocument,
  month: string = currentMonthKey(),
  options: BudgetProjectionOptions = {},
): InvestmentCapacity {
  const result = computeBudgetMonth(withoutGoalEntries(document), month, { goalPlanner: options.goalPlanner });
  return {
    total: Math.max(0, result.global.monthlyAverage.balance),
    missingCurrencies: result.global.monthlyAverage.missingCurrencies,
  };
}

// ---------------------------------------------------------------------------
// Investment debits

export type BudgetInvestmentTargetKind = "goal" | "asset" | "support" | "liability" | "free";

export interface BudgetInvestmentTarget {
  readonly kind: BudgetInvestmentTargetKind;
  readonly id?: string;
  readonly family?: string;
  readonly missing: boolean;
}

export interface BudgetInvestmentDebit {
  /** budget id:entry id:date, or budget id:entry id:line id:date for an expense line. */
  readonly id: string;
  readonly date: string;
  readonly budgetId: string;
  readonly budgetIndex: number;
  readonly entryId: string;
  readonly entryIndex: number;
  readonly accountId: string;
  readonly name: string;
  readonly amount: number;
  readonly currency: string;
  readonly completed: boolean;
  readonly target: BudgetInvestmentTarget;
  readonly assetExpenseId?: string;
}

/**
 * The month's debits of the investment entries (expense entries of category
 * `investment`) of every budget whose account exists, sorted by date, then
 * budget, then entry.
 */
export function budgetInvestmentDebits(
  document: VoreviDocument,
  month: string,
  resolvedEntries?: ResolvedBudgetEntries,
  options: BudgetProjectionOptions = {},
): BudgetInvestmentDebit[] {
  const debits: BudgetInvestmentDebit[] = [];
  for (const { budget, budgetIndex } of budgetsWithAccounts(document)) {
    budget.entries.forEach((entry, entryIndex) => {
      if (entry.kind !== "expense" || entry.category !== "investment") return;
      const resolved = resolvedEntryOf(document, budget, entry, resolvedEntries, options);
      let target: BudgetInvestmentTarget;
      if (isLinkSet(entry.investmentGoalId)) {
        target = { kind: "goal", id: entry.investmentGoalId, missing: resolved.investmentTargetMissing === true };
      } else if (isLinkSet(entry.investmentAssetId) && isLinkSet(entry.investmentAssetFamily)) {
        target = { kind: "asset", id: entry.investmentAssetId, family: entry.investmentAssetFamily, missing: resolved.investmentTargetMissing === true };
      } else if (isLinkSet(entry.investmentSupportId)) {
        target = { kind: "support", id: entry.investmentSupportId, missing: resolved.investmentTargetMissing === true };
      } else if (isLinkSet(entry.assetId) && isLinkSet(entry.assetFamily)) {
        target = { kind: "asset", id: entry.assetId, family: entry.assetFamily, missing: resolved.assetMissing === true };
      } else if (isLinkSet(entry.liabilityId) && isLinkSet(entry.liabilityFamily)) {
        target = { kind: "liability", id: entry.liabilityId, family: entry.liabilityFamily, missing: resolved.liabilityMissing === true };
      } else {
        target = { kind: "free", missing: false };
      }
      const common = { budgetId: budget.id, budgetIndex, entryId: entry.id, entryIndex, accountId: budget.accountId, name: resolved.name, target };

      const realEstate = realEstateEntryOccurrences(document, entry, month);
      if (realEstate !== undefined) {
        const completedKeys = new Set(entry.completedAssetExpenseOccurrences ?? []);
        for (const { expense, occurrences } of realEstate.expenses) {
          for (const date of occurrences) {
            const key = `${expense.id}:${date}`;
            const completed = completedKeys.has(key);
            const snapshot = completed ? ownEntry(entry.completedOccurrenceAmounts, key) : undefined;
            debits.push({
              ...common,
              id: `${budget.id}:${entry.id}:${expense.id}:${date}`,
              date,
              amount: snapshot?.amount ?? expense.amount,
              currency: snapshot?.currency ?? expense.currency,
              completed,
              assetExpenseId: expense.id,
            });
          }
        }
        return;
      }
      const completedDates = new Set(entry.completedOccurrences ?? []);
      for (const date of resolvedEntryDates(resolved, month)) {
        const completed = completedDates.has(date);
        const snapshot = completed ? ownEntry(entry.completedOccurrenceAmounts, date) : undefined;
        debits.push({
          ...common,
          id: `${budget.id}:${entry.id}:${date}`,
          date,
          amount: snapshot?.amount ?? plannedOccurrenceAmount(entry, resolved, date),
          currency: snapshot?.currency ?? resolved.currency,
          completed,
        });
      }
    });
  }
  return debits.sort(
    (a, b) => compareText(a.date, b.date) || a.budgetIndex - b.budgetIndex || a.entryIndex - b.entryIndex,
  );
}

/** True when the goal has at least one investment debit in the month and all of them are completed. */
export function isGoalInvestedThisMonth(
  document: VoreviDocument,
  goalId: string,
  month: string = currentMonthKey(),
  options: BudgetProjectionOptions = {},
): boolean {
  const debits = budgetInvestmentDebits(document, month, undefined, options).filter(
    (debit) => debit.target.kind === "goal" && debit.target.id === goalId,
  );
  return debits.length > 0 && debits.every((debit) => debit.completed);
}

export interface InvestmentCapacitySummary {
  readonly investmentCapacity: number | null;
  readonly investmentCapacityMissingCurrencies: readonly string[];
  readonly currentInvestmentCapacity: number | null;
  readonly currentCapacityMissingCurrencies: readonly string[];
  readonly integratedGoalCount: number;
  readonly monthlyGoalDebits: number | null;
  readonly debitMissingCurrencies: readonly string[];
  readonly availableThisMonth: number | null;
  readonly alreadyInvestedThisMonth: number | null;
  readonly remainingToInvestThisMonth: number | null;
  readonly completedGoalCount: number;
  readonly remainingGoalCount: number;
}

/** The budget's figures that the goals page shows next to the goals. */
export function investmentCapacitySummary(
  document: VoreviDocument,
  month: string = currentMonthKey(),
  options: BudgetProjectionOptions & { readonly currentMonth?: string } = {},
): InvestmentCapacitySummary {
  const hasBudget = (document.budgets ?? []).length > 0;
  const average = monthlyAverageInvestmentCapacity(document, month, options);
  const current = currentInvestmentCapacity(withoutGoalEntries(document), month, options.currentMonth ?? currentMonthKey(), options);

  const goals = documentIndex(document).goalsById;
  const integrated = new Set<string>();
  for (const budget of document.budgets ?? []) {
    for (const entry of budget.entries) if (isLinkSet(entry.investmentGoalId) && goals.has(entry.investmentGoalId)) integrated.add(entry.investmentGoalId);
  }

  const goalDebits = budgetInvestmentDebits(document, month, undefined, options).filter(
    (debit) => debit.target.kind === "goal" && !debit.target.missing,
  );
  const debitMissing = new Set<string>();
  let completedSum = 0;
  let pendingSum = 0;
  let completedFailed = false;
  let pendingFailed = false;
  const goalStatus = new Map<string, { completed: number; pending: number }>();
  for (const debit of goalDebits) {
    const status = goalStatus.get(debit.target.id as string) ?? { completed: 0, pending: 0 };
    if (debit.completed) status.completed += 1;
    else status.pending += 1;
    goalStatus.set(debit.target.id as string, status);
    const converted = convertAmount(debit.amount, debit.currency, document.primaryCurrency, document.exchangeRates);
    if (converted.status === "unavailable") {
      debitMissing.add(converted.pair.from);
      if (debit.completed) completedFailed = true;
      else pendingFailed = true;
      continue;
    }
    if (debit.completed) completedSum += converted.value;
    else pendingSum += converted.value;
  }

  const investmentCapacity = hasBudget && average.missingCurrencies.length === 0 ? average.total : null;
  const currentCapacity =
    hasBudget && current.missingCurrencies.length === 0 && current.beyondHorizon !== true ? current.total : null;
  const alreadyInvested = completedFailed ? null : roundBudgetCents(completedSum);
  const remaining = pendingFailed ? null : roundBudgetCents(pendingSum);
  const statuses = [...goalStatus.values()];
  return {
    investmentCapacity,
    investmentCapacityMissingCurrencies: average.missingCurrencies,
    currentInvestmentCapacity: currentCapacity,
    currentCapacityMissingCurrencies: current.missingCurrencies,
    integratedGoalCount: integrated.size,
    monthlyGoalDebits: completedFailed || pendingFailed ? null : roundBudgetCents(completedSum + pendingSum),
    debitMissingCurrencies: sortedTexts(debitMissing),
    availableThisMonth: currentCapacity === null || alreadyInvested === null ? null : roundBudgetCents(currentCapacity + alreadyInvested),
    alreadyInvestedThisMonth: alreadyInvested,
    remainingToInvestThisMonth: remaining,
    completedGoalCount: statuses.filter((status) => status.completed > 0 && status.pending === 0).length,
    remainingGoalCount: statuses.filter((status) => status.pending > 0).length,
  };
}

// ---------------------------------------------------------------------------
// Minimum-balance recommendation

export type RecommendationFlowKind = "income" | "expense" | "transfer_in" | "transfer_out";

export interface RecommendationFlow {
  readonly id: string;
  readonly date: string;
  readonly label: string;
  readonly kind: RecommendationFlowKind;
  /** Signed (credits positive), in the account's currency, rounded to cents. */
  readonly amount: number;
}

export interface MinimumBalanceRecommendation {
  /** The analysed month: the one after the month asked for. */
  readonly month: string;
  readonly currency: string;
  readonly calculatedAmount: number;
  readonly recommendedAmount: number;
  readonly lowPointAmount: number;
  readonly lowPointDate?: string;
  readonly determiningFlows: readonly RecommendationFlow[];
  readonly partial: boolean;
  readonly missingCurrencies: readonly string[];
  readonly hasTransferCycle: boolean;
}

const roundingNudge = 2 ** -52;

/** The multiple of 100 at or above max(0, amount) x (1 + max(0, margin)). */
export function roundUpRecommendation(amount: number, margin = 0): number {
  const base = Number.isFinite(amount) ? Math.max(0, amount) : 0;
  const x = base * (1 + (Number.isFinite(margin) ? Math.max(0, margin) : 0));
  if (x === 0) return 0;
  return Math.ceil((x - roundingNudge) / 100) * 100;
}

function accountName(document: VoreviDocument, accountId: string): string {
  const name = documentIndex(document).savingsById.get(accountId)?.name;
  return name ? name : accountId;
}

/**
 * How large a minimum balance the account of `budgetId` needs so that the
 * dated flows of the month after `month` never take it below zero: the
 * pending flows in date order (the largest debit of a day first), walked from
 * 0; the lowest point gives the amount, rounded up to a multiple of 100.
 * Undefined when the budget or its savings account does not exist.
 */
export function minimumBalanceRecommendation(
  document: VoreviDocument,
  budgetId: string,
  month: string,
  options: BudgetProjectionOptions = {},
): MinimumBalanceRecommendation | undefined {
  const budget = (document.budgets ?? []).find((item) => item.id === budgetId);
  if (budget === undefined) return undefined;
  const account = documentIndex(document).savingsById.get(budget.accountId);
  if (account === undefined) return undefined;
  const analysed = nextMonthKey(month);
  const resolvedEntries = resolveAllBudgetEntries(document, options);
  const missing = new Set<string>();
  const flows: RecommendationFlow[] = [];

  const push = (id: string, date: string, label: string, kind: RecommendationFlowKind, amount: number, currency: string): void => {
    const converted = convertAmount(amount, currency, account.currency, document.exchangeRates);
    if (converted.status === "unavailable") {
      if (amount !== 0) missing.add(converted.pair.from);
      return;
    }
    const signed = kind === "income" || kind === "transfer_in" ? converted.value : -converted.value;
    flows.push({ id, date, label, kind, amount: roundBudgetCents(signed) });
  };

  for (const entry of budget.entries) {
    const resolved = resolvedEntryOf(document, budget, entry, resolvedEntries, options);
    if (resolved.currencyConversionMissing !== undefined) missing.add(resolved.currencyConversionMissing);
    const realEstate = realEstateEntryOccurrences(document, entry, analysed);
    if (realEstate !== undefined) {
      const completedDates = new Set(entry.completedOccurrences ?? []);
      for (const date of realEstate.incomeOccurrences) {
        if (completedDates.has(date)) continue;
        push(`${entry.id}:income:${date}`, date, realEstate.asset.name, "income", realEstate.asset.rentalIncome, realEstate.asset.currency);
      }
      const completedKeys = new Set(entry.completedAssetExpenseOccurrences ?? []);
      for (const { expense, occurrences } of realEstate.expenses) {
        for (const date of occurrences) {
          if (completedKeys.has(`${expense.id}:${date}`)) continue;
          push(`${entry.id}:${expense.id}:${date}`, date, expense.type, "expense", expense.amount, expense.currency);
        }
      }
      continue;
    }
    const completedDates = new Set(entry.completedOccurrences ?? []);
    for (const date of resolvedEntryDates(resolved, analysed)) {
      if (completedDates.has(date)) continue;
      push(`${entry.id}:${date}`, date, resolved.name, entry.kind, plannedOccurrenceAmount(entry, resolved, date), resolved.currency);
    }
  }

  const monthResult = computeBudgetMonth(document, analysed, {
    excludeCompletedOccurrences: true,
    resolvedEntries,
    goalPlanner: options.goalPlanner,
  });
  const own = budgetAccountMonthOf(monthResult, budget.accountId);
  for (const code of own?.month.missingCurrencies ?? []) missing.add(code);

  const spread = (transfer: Budget["incomingTransfers"][number], kind: "transfer_in" | "transfer_out", label: string): void => {
    const side = own?.transferAmounts.get(transfer.id);
    if (side === undefined) return;
    const completed = new Set(transfer.completedOccurrences ?? []);
    const pending = transferOccurrencesInMonth(transfer, analysed).filter((date) => !completed.has(date));
    for (const date of pending) {
      const share = side / pending.length;
      flows.push({ id: `${transfer.id}:${kind}:${date}`, date, label, kind, amount: roundBudgetCents(kind === "transfer_in" ? share : -share) });
    }
  };
  for (const transfer of budget.incomingTransfers) {
    if (transfer.mode === "fixed") spread(transfer, "transfer_in", accountName(document, transfer.sourceAccountId));
  }
  for (const other of document.budgets ?? []) {
    if (other === budget) continue;
    for (const transfer of other.incomingTransfers) {
      if (transfer.mode === "fixed" && transfer.sourceAccountId === budget.accountId) {
        spread(transfer, "transfer_out", accountName(document, other.accountId));
      }
    }
  }

  flows.sort((a, b) => compareText(a.date, b.date) || a.amount - b.amount || compareText(a.label, b.label));
  let running = 0;
  let low = 0;
  let lowIndex = -1;
  flows.forEach((flow, index) => {
    running = roundBudgetCents(running + flow.amount);
    if (running < low) {
      low = running;
      lowIndex = index;
    }
  });

  const calculatedAmount = roundBudgetCents(Math.max(0, -low));
  const missingCurrencies = sortedTexts(missing);
  const result: MinimumBalanceRecommendation = {
    month: analysed,
    currency: account.currency,
    calculatedAmount,
    recommendedAmount: roundUpRecommendation(calculatedAmount),
    lowPointAmount: low,
    determiningFlows: lowIndex < 0 ? [] : flows.slice(0, lowIndex + 1),
    partial: missingCurrencies.length > 0 || monthResult.hasTransferCycle,
    missingCurrencies,
    hasTransferCycle: monthResult.hasTransferCycle,
  };
  return lowIndex < 0 ? result : { ...result, lowPointDate: flows[lowIndex].date };
}
