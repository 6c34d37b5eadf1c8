// Investment goals: the goal record's defaults, the asset rows a scope
// selects, the projection of one goal (where it stands, when the planned
// investment reaches the target, which monthly investment a deadline needs,
// and a status), the summary of all goals, the budget link and reordering.
// Every amount is in the primary currency except the goal's own target,
// planned and required monthly investment, which are in the goal currency.

import {
  assetKey,
  computeValuationSnapshot,
  convertAmount,
  debtAllocationByAsset,
  grossAssetsValue,
  hasIsoDateShape,
  localIsoDate,
  roundToCents,
  utcIsoDate,
} from "../document";
import type { BudgetGoalPlanner } from "../budget/goals";
import type { AssetFamily, AssetRef, InvestmentGoal, InvestmentGoalType, ValuationContext, VoreviDocument } from "../document";
import { clamp, dateParts, finiteOr0, firstDayOfMonthAfter, type DateParts } from "./internal";
import { assetIncomeRowsAt } from "./passiveIncome";

export const maximumGoalHorizonMonths = 1200;

export type GoalIssue =
  | "empty_scope"
  | "missing_scope_items"
  | "missing_value"
  | "missing_exchange_rate"
  | "scope_income_yield_unavailable"
  | "invalid_custom_income_yield"
  | "missing_gross_vorevi"
  | "missing_target";

export type GoalStatus = "reached" | "unavailable" | "paused" | "in_progress" | "late" | "on_track" | "insufficient";

/** Message keys of the statuses. */
export const goalStatusLabelKeys: Readonly<Record<GoalStatus, string>> = Object.freeze({
  reached: "investmentGoals.statusReached",
  unavailable: "investmentGoals.statusUnavailable",
  paused: "investmentGoals.statusPaused",
  in_progress: "investmentGoals.statusInProgress",
  late: "investmentGoals.statusLate",
  on_track: "investmentGoals.statusOnTrack",
  insufficient: "investmentGoals.statusInsufficient",
});

export interface GoalScopeRow {
  readonly family: AssetFamily;
  readonly id: string;
  readonly supportId: string;
  readonly countryCode: string;
  readonly currency: string;
  readonly name: string;
  readonly netValue: number;
  readonly grossValue: number;
  readonly annualIncome: number;
  readonly annualIncomeBeforeLoans: number;
}

export interface GoalProjection {
  readonly goal: InvestmentGoal;
  readonly scopeLabel: string;
  readonly currentValue: number;
  readonly scopeAssetCount: number;
  readonly currentMetric: number;
  readonly targetMetric: number;
  readonly progressPercent: number;
  readonly remaining: number;
  readonly estimatedMonthlyReinvestment: number;
  readonly effectiveAnnualReturnPercent: number | null;
  readonly trajectoryIssue: "non_positive_income_yield" | null;
  readonly monthsUntilDeadline: number;
  readonly issues: readonly GoalIssue[];
  readonly requiredMonthlyInvestment: number | null;
  readonly monthlyGap: number | null;
  readonly estimatedDate: string | null;
  readonly monthsToTarget: number | null;
  readonly status: GoalStatus;
}

export interface InvestmentGoalsSummary {
  readonly totalMonthlyEffort: number | null;
  readonly activeCount: number;
  readonly pausedCount: number;
  readonly minimumHorizonMonths: number | null;
  readonly maximumHorizonMonths: number | null;
  readonly calculableHorizonCount: number;
}

export interface GoalBudgetEntry {
  readonly budgetId: string;
  readonly accountId: string;
  readonly entryId: string;
}

/** Inputs of the monthly simulation of a goal's metric. */
export interface GoalSimulation {
  readonly type: InvestmentGoalType;
  /** Start value (scope gross value for allocation goals, else the scope value). */
  readonly startValue: number;
  /** Scope annual income. */
  readonly annualIncome: number;
  /** Income yield, percent a year. */
  readonly yieldPercent: number;
  /** Change of value, percent a year (0 for passive-income goals). */
  readonly valuationPercent: number;
  readonly reinvestIncome: boolean;
  /** Gross wealth of the document. */
  readonly grossWealth: number;
}

// ---------------------------------------------------------------------------
// Record and derived notions

/** A new goal with the record's defaults: a value goal on a family scope in the primary currency. */
export function createInvestmentGoal(document: VoreviDocument, now: Date = new Date()): InvestmentGoal {
  return {
    id: globalThis.crypto.randomUUID(),
    name: "",
    type: "value",
    scopeType: "family",
    supportIds: [],
    assetRefs: [],
    targetValue: 0,
    targetCurrency: document.primaryCurrency,
    targetAllocationPercent: 0,
    targetMonthlyIncome: 0,
    targetDate: "",
    contributionMode: "fixed",
    plannedMonthlyInvestment: 0,
    incomeYieldMode: "scope",
    customAnnualIncomeYieldPercent: 0,
    excludeLiabilities: false,
    includeAnnualValuation: false,
    annualValuationPercent: 0,
    reinvestIncome: false,
    state: "active",
    createdAt: now.toISOString(),
  };
}

/** Target-date mode: the mode says so, or (without a mode) a target date is set. */
export function usesTargetDateContribution(goal: InvestmentGoal): boolean {
  if (goal.contributionMode === "target_date") return true;
  return goal.contributionMode === undefined && typeof goal.targetDate === "string" && goal.targetDate !== "";
}

/** The currency of the goal's amounts: the primary currency for allocation goals, else the target currency. */
export function goalCurrency(document: VoreviDocument, goal: InvestmentGoal): string {
  return goal.type === "allocation" ? document.primaryCurrency : goal.targetCurrency;
}

/** An amount converted with the document's rates, or null when no rate exists. */
export function convertWithDocumentRates(document: VoreviDocument, amount: number, from: string, to: string): number | null {
  const conversion = convertAmount(amount, from, to, document.exchangeRates);
  return conversion.status === "available" ? conversion.value : null;
}

function usesIncome(goal: InvestmentGoal): boolean {
  return goal.type === "passive_income" || goal.reinvestIncome === true;
}

function hasTargetDate(goal: InvestmentGoal): boolean {
  return hasIsoDateShape(goal.targetDate);
}

// ---------------------------------------------------------------------------
// Scope rows

function text(value: unknown): string {
  return typeof value === "string" ? value : "";
}

const rowCache = new WeakMap<object, { readonly key: string; readonly rows: readonly GoalScopeRow[] }>();

/**
 * One row per asset of the document, family by family, with its net value
 * (from the valuation snapshot), gross value (net plus allocated debt) and
 * annual income after and before loan payments, in the primary currency.
 * Loans are evaluated at the local date of `now`.
 */
export function goalScopeAssetRows(document: VoreviDocument, now: Date = new Date()): readonly GoalScopeRow[] {
  const localDate = localIsoDate(now);
  const key = `${utcIsoDate(now)}|${localDate}`;
  const cached = rowCache.get(document);
  if (cached !== undefined && cached.key === key) return cached.rows;

  const context: ValuationContext = { ...document, historicalCalculationDate: localDate };
  const snapshot = computeValuationSnapshot(context, utcIsoDate(now));
  const netValues = new Map<string, number>();
  for (const entry of snapshot.assets) netValues.set(assetKey(entry.family, entry.id), entry.value);
  const allocation = debtAllocationByAsset(context);
  const incomes = new Map<string, { annualIncome: number; annualIncomeBeforeLoans: number }>();
  for (const row of assetIncomeRowsAt(document, context)) incomes.set(assetKey(row.family, row.id), row);
  const supports = new Map((document.supports ?? []).map((support) => [support.id, support] as const));
  const depositaries = new Map((document.depositaries ?? []).map((depositary) => [depositary.id, depositary] as const));

  const rows: GoalScopeRow[] = [];
  const add = (family: AssetFamily, asset: { id: string; supportId: string; currency: string; name: string }, name: string, ownCountry?: string): void => {
    const assetKeyText = assetKey(family, asset.id);
    const netValue = netValues.get(assetKeyText) ?? 0;
    const support = supports.get(asset.supportId);
    const depositary = support !== undefined ? depositaries.get(support.depositaryId) : undefined;
    const income = incomes.get(assetKeyText);
    rows.push({
      family,
      id: asset.id,
      supportId: text(asset.supportId),
      countryCode: ownCountry !== undefined ? ownCountry : text(depositary?.countryCode),
      currency: text(asset.currency),
      name,
      netValue,
      grossValue: netValue + (allocation.get(assetKeyText) ?? 0),
      annualIncome: income?.annualIncome ?? 0,
      annualIncomeBeforeLoans: income?.annualIncomeBeforeLoans ?? 0,
    });
  };
  for (const asset of document.realEstateAssets ?? []) add("real_estate", asset, text(asset.name), text(asset.countryCode));
  for (const asset of document.scpiAssets ?? []) add("scpi", asset, text(asset.name));
  for (const asset of document.securitiesAssets ?? []) add("securities", asset, text(asset.name));
  for (const asset of document.cryptoAssets ?? []) add("crypto", asset, text(asset.name));
  for (const asset of document.preciousMetalAssets ?? []) {
    const name = text(asset.name) !== "" ? text(asset.name) : text(asset.description) !== "" ? text(asset.description) : text(asset.metal);
    add("precious_metals", asset, name);
  }
  for (const asset of document.savingsAccountAssets ?? []) add("savings", asset, text(asset.name));
  for (const asset of document.cashInvestmentAssets ?? []) add("cash_investments", asset, text(asset.name));
  for (const asset of document.otherAssets ?? []) add("other_assets", asset, text(asset.name));
  const frozen = Object.freeze(rows);
  rowCache.set(document, { key, rows: frozen });
  return frozen;
}

/** The scope of a goal as asset references (an assets scope: its references as stored). */
export function goalScopeRefs(document: VoreviDocument, goal: InvestmentGoal, rows: readonly GoalScopeRow[] = goalScopeAssetRows(document)): AssetRef[] {
  const pick = (predicate: (row: GoalScopeRow) => boolean): AssetRef[] =>
    rows.filter(predicate).map((row) => ({ family: row.family, id: row.id }));
  switch (goal.scopeType) {
    case "family":
      return typeof goal.family === "string" ? pick((row) => row.family === goal.family) : [];
    case "supports": {
      const supportIds = new Set(goal.supportIds ?? []);
      return pick((row) => supportIds.has(row.supportId));
    }
    case "country":
      return typeof goal.countryCode === "string" ? pick((row) => row.countryCode === goal.countryCode) : [];
    case "currency":
      return typeof goal.scopeCurrency === "string" ? pick((row) => row.currency === goal.scopeCurrency) : [];
    case "assets":
      return (goal.assetRefs ?? []).map((reference) => ({ family: reference.family, id: reference.id }));
    default:
      return [];
  }
}

const rowIndexCache = new WeakMap<readonly GoalScopeRow[], ReadonlyMap<string, GoalScopeRow>>();

/** Rows by asset key; kept for as long as the (immutable) row list lives. */
function rowIndex(rows: readonly GoalScopeRow[]): ReadonlyMap<string, GoalScopeRow> {
  let index = rowIndexCache.get(rows);
  if (index === undefined) {
    index = new Map(rows.map((row) => [assetKey(row.family, row.id), row] as const));
    rowIndexCache.set(rows, index);
  }
  return index;
}

/** The currency a goal's target naturally uses for its scope (presets `targetCurrency`). */
export function goalScopeCurrency(document: VoreviDocument, goal: InvestmentGoal, now: Date = new Date()): string {
  const primary = document.primaryCurrency;
  if (goal.scopeType === "currency") {
    const code = text(goal.scopeCurrency).trim().toUpperCase();
    return code !== "" ? code : primary;
  }
  let currencies: string[];
  if (goal.scopeType === "supports") {
    const supports = new Map((document.supports ?? []).map((support) => [support.id, support] as const));
    currencies = (goal.supportIds ?? []).map((id) => text(supports.get(id)?.currency));
  } else if (goal.scopeType === "assets") {
    const rows = rowIndex(goalScopeAssetRows(document, now));
    currencies = (goal.assetRefs ?? []).map((reference) => text(rows.get(assetKey(reference.family, reference.id))?.currency));
  } else {
    return primary;
  }
  if (currencies.length === 0 || currencies.some((currency) => currency.trim() === "")) return primary;
  const first = currencies[0].trim().toUpperCase();
  return currencies.every((currency) => currency.trim().toUpperCase() === first) ? first : primary;
}

function joinNames(names: readonly string[]): string {
  if (names.length <= 2) return names.join(", ");
  return `${names.slice(0, 2).join(", ")} +${names.length - 2}`;
}

/** Machine label of a goal's scope: the family, country or currency code, or up to two names and "+N". */
export function goalScopeLabel(document: VoreviDocument, goal: InvestmentGoal, scopeRows?: readonly GoalScopeRow[], now: Date = new Date()): string {
  switch (goal.scopeType) {
    case "family":
      return text(goal.family);
    case "country":
      return text(goal.countryCode);
    case "currency":
      return text(goal.scopeCurrency).trim().toUpperCase();
    case "supports": {
      const supports = new Map((document.supports ?? []).map((support) => [support.id, support] as const));
      const names: string[] = [];
      for (const id of goal.supportIds ?? []) {
        const support = supports.get(id);
        if (support !== undefined) names.push(text(support.name));
      }
      return joinNames(names);
    }
    case "assets": {
      const rows = scopeRows ?? scopeRowsOf(goalScopeAssetRows(document, now), goalScopeRefs(document, goal, goalScopeAssetRows(document, now))).rows;
      return joinNames(rows.map((row) => row.name));
    }
    default:
      return "";
  }
}

/** Income yield of scope rows in percent a year (before loans when liabilities are excluded); null without a positive value. */
export function goalScopeYield(rows: readonly GoalScopeRow[], excludeLiabilities: boolean): number | null {
  let value = 0;
  let income = 0;
  for (const row of rows) {
    value += Math.max(0, finiteOr0(excludeLiabilities ? row.grossValue : row.netValue));
    income += finiteOr0(excludeLiabilities ? row.annualIncomeBeforeLoans : row.annualIncome);
  }
  return value > 0 ? (income / value) * 100 : null;
}

function scopeRowsOf(rows: readonly GoalScopeRow[], refs: readonly AssetRef[]): { rows: GoalScopeRow[]; missing: boolean } {
  const index = rowIndex(rows);
  const seen = new Set<string>();
  const matched: GoalScopeRow[] = [];
  let missing = false;
  for (const reference of refs) {
    const key = assetKey(reference.family, reference.id);
    const row = index.get(key);
    if (row === undefined) {
      missing = true;
      continue;
    }
    if (seen.has(key)) continue;
    seen.add(key);
    matched.push(row);
  }
  return { rows: matched, missing };
}

// ---------------------------------------------------------------------------
// Simulation

/** The goal's metric after `months` months with a monthly contribution (primary currency). */
export function simulateGoalMetric(simulation: GoalSimulation, contribution: number, months: number): number {
  let metric = Number.NaN;
  runGoalSimulation(simulation, contribution, months, (_, value) => {
    metric = value;
    return false;
  }, true);
  return metric;
}

/**
 * Runs the monthly simulation, reporting the metric after each month (or only
 * after the last one when `lastOnly`); a report answering true stops the run.
 */
function runGoalSimulation(
  simulation: GoalSimulation,
  contribution: number,
  months: number,
  report: (month: number, metric: number) => boolean,
  lastOnly = false,
): void {
  const { type, startValue, annualIncome, yieldPercent, valuationPercent, reinvestIncome, grossWealth } = simulation;
  if (months <= 0) {
    report(0, metricOfStart(simulation));
    return;
  }
  if (type === "passive_income") {
    let capital = 0;
    const monthlyBase = annualIncome / 12;
    for (let month = 1; month <= months; month += 1) {
      const income = monthlyBase + ((yieldPercent / 100) * capital) / 12;
      if (reinvestIncome) capital += income;
      capital += contribution;
      if ((!lastOnly || month === months) && report(month, monthlyBase + ((yieldPercent / 100) * capital) / 12)) return;
    }
    return;
  }
  const growth = Math.max(0, 1 + valuationPercent / 100) ** (1 / 12);
  const rest = Math.max(0, grossWealth - startValue);
  const reinvests = reinvestIncome && yieldPercent !== 0;
  let value = startValue;
  for (let month = 1; month <= months; month += 1) {
    value *= growth;
    if (reinvests) value += (value * yieldPercent) / 100 / 12;
    value += contribution;
    if (!lastOnly || month === months) {
      const metric = type === "allocation" ? (value + rest > 0 ? (value / (value + rest)) * 100 : 0) : value;
      if (report(month, metric)) return;
    }
  }
}

function metricOfStart(simulation: GoalSimulation): number {
  if (simulation.type === "passive_income") return simulation.annualIncome / 12;
  if (simulation.type === "allocation") {
    const rest = Math.max(0, simulation.grossWealth - simulation.startValue);
    const total = simulation.startValue + rest;
    return total > 0 ? (simulation.startValue / total) * 100 : 0;
  }
  return simulation.startValue;
}

/** The first month (1 to 1200) whose simulated metric reaches the target, or null. */
export function monthsToGoalTarget(simulation: GoalSimulation, contribution: number, target: number): number | null {
  let found: number | null = null;
  runGoalSimulation(simulation, contribution, maximumGoalHorizonMonths, (month, metric) => {
    if (metric >= target) {
      found = month;
      return true;
    }
    return false;
  });
  return found;
}

const contributionCeiling = 1e9;

/** The smallest monthly contribution (rounded up to the cent) that reaches the target after `months` months, or null. */
export function requiredGoalContribution(simulation: GoalSimulation, months: number, target: number): number | null {
  if (months <= 0) return null;
  const reaches = (contribution: number): boolean => simulateGoalMetric(simulation, contribution, months) >= target;
  if (reaches(0)) return 0;
  let high = 1;
  while (high < contributionCeiling && !reaches(high)) high *= 2;
  if (high >= contributionCeiling && !reaches(high)) return null;
  let low = 0;
  for (let step = 0; step < 64; step += 1) {
    const middle = (low + high) / 2;
    if (reaches(middle)) high = middle;
    else low = middle;
  }
  return Math.ceil(high * 100) / 100;
}

// ---------------------------------------------------------------------------
// Projection

/** Whole months from the local month of `now` to a date, plus one when the date's day is later than today's; at least 0. */
export function monthsUntilDate(now: Date, date: string): number {
  const to = dateParts(date);
  if (to === undefined) return 0;
  const from = dateParts(localIsoDate(now)) as DateParts;
  const months = (to.year - from.year) * 12 + (to.month - from.month) + (to.day > from.day ? 1 : 0);
  return Math.max(0, months);
}

function converted(document: VoreviDocument, amount: number, from: string, to: string): number | null {
  return convertWithDocumentRates(document, amount, from, to);
}

/** The issues found while projecting a goal, each once, in the order found. */
class GoalIssues {
  readonly list: GoalIssue[] = [];
  add(issue: GoalIssue): void {
    if (!this.list.includes(issue)) this.list.push(issue);
  }
  get any(): boolean {
    return this.list.length > 0;
  }
}

/** The goal's scope rows and their sums (net or gross of loans as the goal says). */
interface GoalScope {
  readonly rows: readonly GoalScopeRow[];
  readonly currentValue: number;
  readonly scopeGross: number;
  readonly scopeIncome: number;
}

function goalScope(document: VoreviDocument, goal: InvestmentGoal, now: Date, excludeLiabilities: boolean, issues: GoalIssues): GoalScope {
  const allRows = goalScopeAssetRows(document, now);
  const refs = goalScopeRefs(document, goal, allRows);
  const { rows, missing } = scopeRowsOf(allRows, refs);
  const completeScope =
    (goal.scopeType === "family" && text(goal.family) !== "") ||
    (goal.scopeType === "country" && text(goal.countryCode).trim() !== "") ||
    (goal.scopeType === "currency" && text(goal.scopeCurrency).trim() !== "");
  if (refs.length === 0 && !completeScope) issues.add("empty_scope");
  if (missing) issues.add("missing_scope_items");
  if (rows.some((row) => !Number.isFinite(row.netValue) || row.netValue < 0)) issues.add("missing_value");

  let currentValue = 0;
  let scopeGross = 0;
  let scopeIncome = 0;
  for (const row of rows) {
    currentValue += Math.max(0, finiteOr0(excludeLiabilities ? row.grossValue : row.netValue));
    scopeGross += Math.max(0, finiteOr0(row.grossValue));
    scopeIncome += finiteOr0(excludeLiabilities ? row.annualIncomeBeforeLoans : row.annualIncome);
  }
  return { rows, currentValue, scopeGross, scopeIncome };
}

/** The target in the primary currency (a percentage for allocation goals); the stored amount when no rate converts it. */
function goalTargetMetric(document: VoreviDocument, goal: InvestmentGoal, currency: string, issues: GoalIssues): number {
  if (goal.type === "allocation") return finiteOr0(goal.targetAllocationPercent);
  const amount = finiteOr0(goal.type === "passive_income" ? goal.targetMonthlyIncome : goal.targetValue);
  const inPrimary = converted(document, amount, currency, document.primaryCurrency);
  if (inPrimary === null) issues.add("missing_exchange_rate");
  return inPrimary ?? amount;
}

function checkIncomeYield(goal: InvestmentGoal, effectiveAnnualReturnPercent: number | null, issues: GoalIssues): void {
  if (!usesIncome(goal)) return;
  if (goal.incomeYieldMode === "custom") {
    if (!(finiteOr0(goal.customAnnualIncomeYieldPercent) > 0)) issues.add("invalid_custom_income_yield");
  } else if (effectiveAnnualReturnPercent === null) {
    issues.add("scope_income_yield_unavailable");
  }
}

/** Allocation: share of the gross wealth in percent; passive income: monthly income; value: the scope's value. */
function currentGoalMetric(goal: InvestmentGoal, scope: GoalScope, grossWealth: number): number {
  if (goal.type === "allocation") return grossWealth > 0 ? (scope.scopeGross / grossWealth) * 100 : 0;
  return goal.type === "passive_income" ? scope.scopeIncome / 12 : scope.currentValue;
}

/** What every answer of `projectInvestmentGoal` holds, whatever its status. */
type ProjectionBase = Omit<GoalProjection, "issues" | "requiredMonthlyInvestment" | "monthlyGap" | "estimatedDate" | "monthsToTarget" | "status">;

/** The monthly contribution in the primary currency: 0 in the target-date mode (the search finds it), else the planned one converted; null without a rate. */
function simulatedContribution(document: VoreviDocument, goal: InvestmentGoal, currency: string, planned: number): number | null {
  if (usesTargetDateContribution(goal)) return 0;
  return converted(document, planned, currency, document.primaryCurrency);
}

/** Status and amounts of a goal with a target date: the contribution it requires and how the plan compares. */
function deadlineOutcome(
  document: VoreviDocument,
  goal: InvestmentGoal,
  currency: string,
  simulation: GoalSimulation,
  base: ProjectionBase,
  timeline: { readonly monthsToTarget: number | null; readonly planned: number; readonly paused: boolean },
): Pick<GoalProjection, "requiredMonthlyInvestment" | "monthlyGap" | "status"> {
  const { monthsUntilDeadline, targetMetric } = base;
  const targetDateMode = usesTargetDateContribution(goal);
  const required = requiredGoalContribution(simulation, monthsUntilDeadline, targetMetric);
  const requiredMonthlyInvestment = required === null ? null : roundToCents(converted(document, required, document.primaryCurrency, currency) ?? required);
  let status: GoalStatus;
  if (timeline.paused) status = "paused";
  else if (monthsUntilDeadline <= 0) status = "late";
  else if (targetDateMode) status = requiredMonthlyInvestment === null ? "unavailable" : "on_track";
  else status = timeline.monthsToTarget === null || timeline.monthsToTarget > monthsUntilDeadline ? "insufficient" : "on_track";
  return {
    requiredMonthlyInvestment,
    monthlyGap: targetDateMode || requiredMonthlyInvestment === null ? null : timeline.planned - requiredMonthlyInvestment,
    status,
  };
}

/** Projects one goal at `now`: its metric today, the months to its target, the investment its deadline needs and its status. */
export function projectInvestmentGoal(
  document: VoreviDocument,
  goal: InvestmentGoal,
  now: Date = new Date(),
  excludeLiabilities: boolean = goal.excludeLiabilities === true,
): GoalProjection {
  const currency = goalCurrency(document, goal);
  const issues = new GoalIssues();

  const scope = goalScope(document, goal, now, excludeLiabilities, issues);
  const effectiveAnnualReturnPercent =
    goal.incomeYieldMode === "custom" ? finiteOr0(goal.customAnnualIncomeYieldPercent) : goalScopeYield(scope.rows, excludeLiabilities);
  const valuationPercent = goal.type === "passive_income" || goal.includeAnnualValuation !== true ? 0 : finiteOr0(goal.annualValuationPercent);
  const targetMetric = goalTargetMetric(document, goal, currency, issues);
  checkIncomeYield(goal, effectiveAnnualReturnPercent, issues);
  const grossWealth = finiteOr0(grossAssetsValue(document));
  if (goal.type === "allocation" && grossWealth <= 0) issues.add("missing_gross_vorevi");
  const currentMetric = currentGoalMetric(goal, scope, grossWealth);
  if (goal.type !== "passive_income" && !(targetMetric > 0)) issues.add("missing_target");

  const withDeadline = hasTargetDate(goal);
  const base: ProjectionBase = {
    goal,
    scopeLabel: goalScopeLabel(document, goal, scope.rows, now),
    currentValue: scope.currentValue,
    scopeAssetCount: scope.rows.length,
    currentMetric,
    targetMetric,
    progressPercent: targetMetric > 0 ? clamp((currentMetric / targetMetric) * 100, 0, 100) : currentMetric >= targetMetric ? 100 : 0,
    remaining: Math.max(0, targetMetric - currentMetric),
    estimatedMonthlyReinvestment: goal.reinvestIncome === true ? scope.scopeIncome / 12 : 0,
    effectiveAnnualReturnPercent,
    trajectoryIssue:
      goal.type === "passive_income" && effectiveAnnualReturnPercent !== null && effectiveAnnualReturnPercent <= 0 && currentMetric < targetMetric
        ? "non_positive_income_yield"
        : null,
    monthsUntilDeadline: withDeadline ? monthsUntilDate(now, goal.targetDate) : 0,
  };
  const planned = finiteOr0(goal.plannedMonthlyInvestment);
  const unavailable = (): GoalProjection => ({
    ...base,
    issues: issues.list,
    requiredMonthlyInvestment: null,
    monthlyGap: null,
    estimatedDate: null,
    monthsToTarget: null,
    status: "unavailable",
  });

  const reachedNow = currentMetric >= targetMetric && (targetMetric > 0 || goal.type === "passive_income") && !issues.any;
  if (reachedNow) {
    return {
      ...base,
      issues: issues.list,
      requiredMonthlyInvestment: withDeadline ? 0 : null,
      monthlyGap: withDeadline ? planned : null,
      estimatedDate: utcIsoDate(now),
      monthsToTarget: 0,
      status: "reached",
    };
  }
  if (issues.any) return unavailable();

  const contribution = simulatedContribution(document, goal, currency, planned);
  if (contribution === null) {
    issues.add("missing_exchange_rate");
    return unavailable();
  }
  const simulation: GoalSimulation = {
    type: goal.type,
    startValue: goal.type === "allocation" ? scope.scopeGross : scope.currentValue,
    annualIncome: scope.scopeIncome,
    yieldPercent: effectiveAnnualReturnPercent ?? 0,
    valuationPercent,
    reinvestIncome: goal.reinvestIncome === true,
    grossWealth,
  };
  const paused = goal.state === "paused";
  const monthsToTarget = monthsToGoalTarget(simulation, paused ? 0 : contribution, targetMetric);
  const estimatedDate = monthsToTarget === null ? null : firstDayOfMonthAfter(now, monthsToTarget);

  if (!withDeadline) {
    return {
      ...base,
      issues: issues.list,
      requiredMonthlyInvestment: null,
      monthlyGap: null,
      estimatedDate,
      monthsToTarget,
      status: paused ? "paused" : estimatedDate !== null ? "in_progress" : "unavailable",
    };
  }
  const outcome = deadlineOutcome(document, goal, currency, simulation, base, { monthsToTarget, planned, paused });
  return { ...base, issues: issues.list, estimatedDate, monthsToTarget, ...outcome };
}

/**
 * The monthly amount a goal asks for, in the goal currency: the required
 * investment in the target-date mode (0 when there is none), else the planned
 * investment. Without a projection the goal is projected now.
 */
export function goalMonthlyContribution(document: VoreviDocument, goal: InvestmentGoal, projection?: GoalProjection): number {
  if (!usesTargetDateContribution(goal)) return finiteOr0(goal.plannedMonthlyInvestment);
  return (projection ?? projectInvestmentGoal(document, goal)).requiredMonthlyInvestment ?? 0;
}

/** The goal's current metric in the goal currency (percent for allocation goals); null without a rate. */
export function goalCurrentMetricInGoalCurrency(document: VoreviDocument, goal: InvestmentGoal, projection: GoalProjection): number | null {
  if (goal.type === "allocation") return projection.currentMetric;
  return convertWithDocumentRates(document, projection.currentMetric, document.primaryCurrency, goalCurrency(document, goal));
}

/** Total monthly effort of the active goals, the counts and the horizons of the goals still in progress. */
export function investmentGoalsSummary(document: VoreviDocument, now: Date = new Date()): InvestmentGoalsSummary {
  let totalMonthlyEffort: number | null = 0;
  let activeCount = 0;
  let pausedCount = 0;
  const horizons: number[] = [];
  for (const goal of document.investmentGoals ?? []) {
    const projection = projectInvestmentGoal(document, goal, now);
    const targetDateMode = usesTargetDateContribution(goal);
    if (goal.state === "active") {
      activeCount += 1;
      const effort = targetDateMode ? projection.requiredMonthlyInvestment : finiteOr0(goal.plannedMonthlyInvestment);
      const inPrimary = effort === null ? null : convertWithDocumentRates(document, effort, goalCurrency(document, goal), document.primaryCurrency);
      totalMonthlyEffort = totalMonthlyEffort === null || inPrimary === null ? null : totalMonthlyEffort + inPrimary;
    } else {
      pausedCount += 1;
    }
    if (projection.status === "reached" || projection.status === "unavailable") continue;
    const horizon = targetDateMode ? projection.monthsUntilDeadline : projection.monthsToTarget;
    if (horizon !== null) horizons.push(Math.max(0, horizon));
  }
  return {
    totalMonthlyEffort,
    activeCount,
    pausedCount,
    minimumHorizonMonths: horizons.length > 0 ? Math.min(...horizons) : null,
    maximumHorizonMonths: horizons.length > 0 ? Math.max(...horizons) : null,
    calculableHorizonCount: horizons.length,
  };
}

/** The first budget entry linked to a goal (budgets in document order, entries in order), or null. */
export function findGoalBudgetEntry(document: VoreviDocument, goalId: string): GoalBudgetEntry | null {
  for (const budget of document.budgets ?? []) {
    for (const entry of budget.entries ?? []) {
      if (entry.investmentGoalId === goalId) return { budgetId: budget.id, accountId: budget.accountId, entryId: entry.id };
    }
  }
  return null;
}

/** The list with the moved item placed before or after the target; the same list when either id is missing or both are equal. */
export function reorderById<T extends { readonly id: string }>(
  items: readonly T[],
  movedId: string,
  targetId: string,
  placement: "before" | "after",
): readonly T[] {
  if (movedId === targetId) return items;
  const movedIndex = items.findIndex((item) => item.id === movedId);
  if (movedIndex < 0 || !items.some((item) => item.id === targetId)) return items;
  const moved = items[movedIndex];
  const rest = items.filter((_, index) => index !== movedIndex);
  const targetIndex = rest.findIndex((item) => item.id === targetId);
  rest.splice(placement === "before" ? targetIndex : targetIndex + 1, 0, moved);
  return rest;
}

/**
 * The budget's goal planner of the application: a goal-linked budget entry
 * asks for the goal's projected monthly contribution, and nothing once the
 * goal is reached. Callers pass it explicitly (`goalPlanner` in the budget's
 * options); without it the budget uses the goal's stored plan.
 */
export const investmentGoalPlanner: BudgetGoalPlanner = (document, goal) => {
  const projection = projectInvestmentGoal(document, goal);
  return {
    reached: projection.status === "reached",
    monthlyContribution: goalMonthlyContribution(document, goal, projection),
    currency: goalCurrency(document, goal),
  };
};
