// The portfolio projection: the whole portfolio simulated month by month
// while the active investment goals receive their monthly contributions, with
// a second run without any planned contribution as the reference curve. It
// gives the projected net wealth, the allocation by family, the month each
// goal reaches its target, and for every goal, asset and liability whether and
// how it was projected. The scenario (options) is never stored.

import {
  evaluatePersonalLoan,
  hasIsoDateShape,
  evaluateRealEstateLoan,
  isAssetFamily,
  isIsoDate,
  localIsoDate,
  supportsAutomaticLoanTracking,
} from "../document";
import type { AssetFamily, InvestmentGoal, InvestmentGoalType, LiabilityFamily, Loan, ValuationContext, VoreviDocument } from "../document";
import {
  convertWithDocumentRates,
  goalCurrency,
  goalMonthlyContribution,
  goalScopeAssetRows,
  goalScopeRefs,
  maximumGoalHorizonMonths,
  monthsUntilDate,
  projectInvestmentGoal,
  usesTargetDateContribution,
  type GoalIssue,
  type GoalProjection,
  type GoalScopeRow,
} from "./goals";
import { compareText, dayNumber, finiteOr0, firstDayOfMonthAfter } from "./internal";

export type ProjectionHorizon = "goals" | "5_years" | "10_years" | "20_years";

export interface PortfolioProjectionOptions {
  readonly includedGoalTypes: readonly InvestmentGoalType[];
  readonly includeContributions: boolean;
  readonly includeGoalReturns: boolean;
  readonly includeLiabilityRepayments: boolean;
  readonly includeOtherYieldingAssets: boolean;
  readonly includeNonReinvestedIncome: boolean;
  readonly horizon: ProjectionHorizon;
}

export const portfolioProjectionDefaults: PortfolioProjectionOptions = Object.freeze({
  includedGoalTypes: Object.freeze(["value", "allocation", "passive_income"] as InvestmentGoalType[]),
  includeContributions: true,
  includeGoalReturns: true,
  includeLiabilityRepayments: false,
  includeOtherYieldingAssets: false,
  includeNonReinvestedIncome: false,
  horizon: "goals",
});

/** Months of the fixed horizons. */
export const projectionHorizonMonths: Readonly<Record<Exclude<ProjectionHorizon, "goals">, number>> = Object.freeze({
  "5_years": 60,
  "10_years": 120,
  "20_years": 240,
});

/** Horizon when no goal gives one. */
export const fallbackHorizonMonths = 60;

/** An allocation goal counts as reached this many percentage points below its target. */
export const allocationReachTolerance = 0.05;

export const virtualFamilyPrefix = "virtual-family:";
export const availableIncomeKey = "available_income";

export interface ProjectionPoint {
  readonly date: string;
  readonly netVorevi: number;
  readonly cumulativeContributions: number;
  /** Family code (and `available_income`) -> share of total assets in percent. */
  readonly allocations: Readonly<Record<string, number>>;
  readonly referenceNetVorevi: number;
}

export interface ProjectionMilestone {
  readonly goalId: string;
  readonly goalName: string;
  readonly goalType: InvestmentGoalType;
  readonly date: string;
  readonly netVorevi: number;
  readonly cumulativeContributions: number;
}

export interface ExcludedGoal {
  readonly id: string;
  readonly name: string;
  readonly issues: readonly GoalIssue[];
}

export interface ProjectionConflict {
  readonly assetKey: string;
  readonly assetName: string;
  /** The family of a virtual family; absent for real assets. */
  readonly assetFamily?: AssetFamily;
  readonly goals: readonly { readonly id: string; readonly name: string }[];
}

export interface AllocationGoalProjection {
  readonly goalId: string;
  readonly goalName: string;
  readonly currentPercent: number;
  readonly targetPercent: number;
  readonly gapPercent: number;
  readonly estimatedDate: string | null;
  readonly status: "reached" | "not_reached" | "unavailable";
}

export interface ProjectionGoalDetail {
  readonly id: string;
  readonly name: string;
  readonly type: InvestmentGoalType;
  readonly status: "included" | "excluded";
  readonly reason: "reached" | "unavailable" | "type" | "paused" | null;
  readonly issues: readonly GoalIssue[];
}

export interface ProjectionAssetDetail {
  readonly id: string;
  readonly name: string;
  readonly family: AssetFamily;
  readonly status: "projected" | "stable";
  readonly reason: "goal" | "income" | "stable";
  readonly currentValue: number;
  readonly finalValue: number;
}

export interface ProjectionLiabilityDetail {
  readonly id: string;
  readonly name: string;
  readonly family: LiabilityFamily;
  readonly status: "projected" | "stable";
  readonly reason: "repayment" | "not_projectable" | "stable";
  readonly currentValue: number;
  readonly finalValue: number;
}

export interface PortfolioProjection {
  readonly points: readonly ProjectionPoint[];
  readonly milestones: readonly ProjectionMilestone[];
  readonly projectedGoalCount: number;
  readonly projectedAssetCount: number;
  readonly projectedLiabilityCount: number;
  readonly excludedGoalCount: number;
  readonly excludedGoals: readonly ExcludedGoal[];
  readonly excludedAssetCount: number;
  readonly excludedLiabilityCount: number;
  readonly conflictingAssetCount: number;
  readonly conflicts: readonly ProjectionConflict[];
  readonly allocationGoals: readonly AllocationGoalProjection[];
  readonly goalDetails: readonly ProjectionGoalDetail[];
  readonly assetDetails: readonly ProjectionAssetDetail[];
  readonly liabilityDetails: readonly ProjectionLiabilityDetail[];
  readonly horizonMonths: number;
  readonly usesFallbackHorizon: boolean;
}

// ---------------------------------------------------------------------------
// Assumptions

interface Assumption {
  readonly valuationPercent: number;
  readonly yieldPercent: number | null;
  readonly reinvest: boolean;
}

function signaturePart(value: number | null): string {
  return typeof value === "number" && Number.isFinite(value) ? value.toPrecision(12) : "invalid";
}

/** Identity of a goal assumption: valuation and yield with 12 significant digits ("invalid" when not finite), and the reinvest flag. */
export function assumptionSignature(assumption: Assumption): string {
  return [signaturePart(assumption.valuationPercent), signaturePart(assumption.yieldPercent), assumption.reinvest ? "1" : "0"].join("|");
}

// ---------------------------------------------------------------------------
// Liabilities

export interface ProjectionLiabilityItem {
  readonly loan: Loan;
  readonly family: LiabilityFamily;
  /** The loan evaluated today. */
  readonly evaluated: Loan;
  /** Remaining principal in the primary currency today. */
  readonly currentValue: number;
  readonly projectable: boolean;
}

function evaluateAt(document: VoreviDocument, family: LiabilityFamily, loan: Loan, date: string): Loan {
  // A loan's evaluation reads only the currencies, the rates and the date.
  const context: ValuationContext = {
    primaryCurrency: document.primaryCurrency,
    exchangeRates: document.exchangeRates,
    historicalCalculationDate: date,
  };
  return family === "personal_loans" ? evaluatePersonalLoan(context, loan) : evaluateRealEstateLoan(context, loan);
}

/**
 * A loan whose repayment can be projected: a manually tracked loan with a
 * remaining principal and an expected end later than today, or an automatic
 * loan of a kind that can be computed and that has a start date.
 */
export function isProjectableLiability(evaluated: Loan, today: string): boolean {
  if (evaluated.trackingMode === "manual") {
    return finiteOr0(evaluated.manualRemainingPrincipal) > 0 && isIsoDate(evaluated.manualExpectedEndDate) && evaluated.manualExpectedEndDate > today;
  }
  return supportsAutomaticLoanTracking(evaluated.loanKind, evaluated.rateKind) && typeof evaluated.startDate === "string" && evaluated.startDate !== "";
}

/** One item per loan (real-estate loans first, then personal loans) with its value today. */
export function projectionLiabilityItems(document: VoreviDocument, today: string): ProjectionLiabilityItem[] {
  const items: ProjectionLiabilityItem[] = [];
  const add = (family: LiabilityFamily, loan: Loan): void => {
    const evaluated = evaluateAt(document, family, loan, today);
    items.push({ loan, family, evaluated, currentValue: finiteOr0(evaluated.remainingPrincipalInPrimaryCurrency), projectable: isProjectableLiability(evaluated, today) });
  };
  for (const loan of document.realEstateLoanLiabilities ?? []) add("real_estate_loans", loan);
  for (const loan of document.personalLoanLiabilities ?? []) add("personal_loans", loan);
  return items;
}

/** The value of a liability on a projected date (today's value when it cannot be projected). */
export function projectionLiabilityValueAt(document: VoreviDocument, item: ProjectionLiabilityItem, date: string, today: string): number {
  if (!item.projectable) return item.currentValue;
  const evaluated = item.evaluated;
  if (evaluated.trackingMode === "manual") {
    const end = dayNumber(evaluated.manualExpectedEndDate);
    const start = dayNumber(today);
    const day = dayNumber(date);
    if (!Number.isFinite(end) || !Number.isFinite(start) || !Number.isFinite(day) || end <= start) return item.currentValue;
    if (day <= start) return item.currentValue;
    if (day >= end) return 0;
    return (item.currentValue * (end - day)) / (end - start);
  }
  if (evaluated.loanKind === "bullet") {
    // A bullet loan's end date does not depend on the valuation date.
    return isIsoDate(evaluated.estimatedEndDate) && date >= evaluated.estimatedEndDate ? 0 : item.currentValue;
  }
  return Math.max(0, finiteOr0(evaluateAt(document, item.family, item.loan, date).remainingPrincipalInPrimaryCurrency));
}

/**
 * The liability values of each projected date (dates in ascending order),
 * item by item. An amortizing loan no longer changes once its end date has
 * passed, so its value at the first date from its end on serves every later date.
 */
function liabilityValuesByDate(document: VoreviDocument, items: readonly ProjectionLiabilityItem[], dates: readonly string[], today: string): number[][] {
  return items.map((item) => {
    const end = item.evaluated.estimatedEndDate;
    const settles = item.projectable && item.evaluated.trackingMode !== "manual" && item.evaluated.loanKind !== "bullet" && isIsoDate(end);
    let settled: number | undefined;
    return dates.map((date) => {
      if (settled !== undefined) return settled;
      const value = projectionLiabilityValueAt(document, item, date, today);
      if (settles && date >= end) settled = value;
      return value;
    });
  });
}

// ---------------------------------------------------------------------------
// Projection

interface ProjectedAsset {
  readonly key: string;
  readonly name: string;
  readonly family: AssetFamily;
  readonly initialValue: number;
  readonly annualIncome: number;
  readonly row?: GoalScopeRow;
  readonly virtualFamily?: AssetFamily;
  assumption: Assumption | null;
}

interface ProjectedGoal {
  readonly goal: InvestmentGoal;
  readonly assets: readonly number[];
  readonly weights: readonly number[];
  readonly contribution: number;
  readonly targetMetric: number;
  readonly deadlineMonth: number | null;
  readonly valueAdjustment: number;
  readonly baseMonthlyIncome: number;
}

interface RunResult {
  readonly net: number[];
  readonly points: Omit<ProjectionPoint, "referenceNetVorevi">[];
  readonly milestones: ProjectionMilestone[];
  readonly finalValues: number[];
}

function normalizedOptions(options: Partial<PortfolioProjectionOptions> | undefined): PortfolioProjectionOptions {
  return { ...portfolioProjectionDefaults, ...(options ?? {}) };
}

/** The active goals of the included types (by id), their own projections, and those still to reach. */
interface GoalSelection {
  readonly selected: readonly InvestmentGoal[];
  readonly projections: ReadonlyMap<InvestmentGoal, GoalProjection>;
  readonly candidates: readonly InvestmentGoal[];
}

function selectGoals(document: VoreviDocument, includedTypes: ReadonlySet<string>, now: Date): GoalSelection {
  const selected = (document.investmentGoals ?? [])
    .filter((goal) => goal.state === "active" && includedTypes.has(goal.type))
    .sort((a, b) => compareText(a.id, b.id));
  const projections = new Map<InvestmentGoal, GoalProjection>();
  for (const goal of selected) projections.set(goal, projectInvestmentGoal(document, goal, now));
  const candidates = selected.filter((goal) => projections.get(goal)?.status !== "reached");
  return { selected, projections, candidates };
}

interface Horizon {
  readonly horizonMonths: number;
  readonly usesFallbackHorizon: boolean;
}

/** A fixed horizon, or the furthest goal end (target date, else months to target), capped; 5 years when no goal has an end. */
function projectionHorizon(settings: PortfolioProjectionOptions, selection: GoalSelection, now: Date): Horizon {
  if (settings.horizon === "5_years" || settings.horizon === "10_years" || settings.horizon === "20_years") {
    return { horizonMonths: projectionHorizonMonths[settings.horizon], usesFallbackHorizon: false };
  }
  let largest: number | undefined;
  for (const goal of selection.candidates) {
    const projection = selection.projections.get(goal) as GoalProjection;
    const months = hasIsoDateShape(goal.targetDate) ? monthsUntilDate(now, goal.targetDate) : projection.monthsToTarget;
    if (months !== null && months !== undefined) largest = largest === undefined ? months : Math.max(largest, months);
  }
  if (largest === undefined) return { horizonMonths: fallbackHorizonMonths, usesFallbackHorizon: true };
  return { horizonMonths: Math.min(maximumGoalHorizonMonths, Math.max(1, largest)), usesFallbackHorizon: false };
}

/** The simulated assets: one per scope row, plus a virtual asset per family that a goal needs without holding any. */
interface AssetTable {
  readonly assets: ProjectedAsset[];
  readonly indexOf: ReadonlyMap<string, number>;
  virtualIndex(family: AssetFamily): number;
}

function assetTable(rows: readonly GoalScopeRow[]): AssetTable {
  const assets: ProjectedAsset[] = rows.map((row) => ({
    key: `${row.family}:${row.id}`,
    name: row.name,
    family: row.family,
    initialValue: Math.max(0, finiteOr0(row.grossValue)),
    annualIncome: finiteOr0(row.annualIncomeBeforeLoans ?? row.annualIncome),
    row,
    assumption: null,
  }));
  const indexOf = new Map(assets.map((asset, index) => [asset.key, index] as const));
  const virtualIndex = (family: AssetFamily): number => {
    const key = `${virtualFamilyPrefix}${family}`;
    const existing = indexOf.get(key);
    if (existing !== undefined) return existing;
    assets.push({ key, name: family, family, initialValue: 0, annualIncome: 0, virtualFamily: family, assumption: null });
    indexOf.set(key, assets.length - 1);
    return assets.length - 1;
  };
  return { assets, indexOf, virtualIndex };
}

type GivenAssumptions = Map<number, { goal: InvestmentGoal; assumption: Assumption }[]>;

interface ScopedGoals {
  readonly projectedGoals: readonly ProjectedGoal[];
  readonly excludedGoals: readonly ExcludedGoal[];
  /** Asset index -> the assumptions the goals holding it give (only with goal returns). */
  readonly given: GivenAssumptions;
}

/** The asset indices a goal's scope covers, each once, in scope order. */
function goalScopeIndices(table: AssetTable, refs: ReturnType<typeof goalScopeRefs>): number[] {
  const scope: number[] = [];
  const seen = new Set<number>();
  for (const reference of refs) {
    const index = table.indexOf.get(`${reference.family}:${reference.id}`);
    if (index === undefined || table.assets[index].row === undefined || seen.has(index)) continue;
    seen.add(index);
    scope.push(index);
  }
  return scope;
}

/** Places each candidate goal on its assets with its contribution and weights, or lists it as excluded with its issues. */
function scopeGoals(
  document: VoreviDocument,
  selection: GoalSelection,
  rows: readonly GoalScopeRow[],
  table: AssetTable,
  settings: PortfolioProjectionOptions,
  now: Date,
): ScopedGoals {
  const projectedGoals: ProjectedGoal[] = [];
  const excludedGoals: ExcludedGoal[] = [];
  const given: GivenAssumptions = new Map();
  for (const goal of selection.candidates) {
    const projection = selection.projections.get(goal) as GoalProjection;
    const refs = goalScopeRefs(document, goal, rows);
    const scope = goalScopeIndices(table, refs);
    const needsVirtual = refs.length === 0 && scope.length === 0 && goal.scopeType === "family" && isAssetFamily(goal.family);
    const contribution = convertWithDocumentRates(document, goalMonthlyContribution(document, goal, projection), goalCurrency(document, goal), document.primaryCurrency);
    const usesIncome = goal.type === "passive_income" || goal.reinvestIncome === true;
    const excluded =
      projection.issues.length > 0 ||
      (scope.length === 0 && !needsVirtual) ||
      contribution === null ||
      (usesTargetDateContribution(goal) && projection.requiredMonthlyInvestment === null) ||
      (usesIncome && projection.effectiveAnnualReturnPercent === null);
    if (excluded) {
      excludedGoals.push({ id: goal.id, name: goal.name, issues: projection.issues });
      continue;
    }
    if (needsVirtual) scope.push(table.virtualIndex(goal.family as AssetFamily));
    const values = scope.map((index) => table.assets[index].initialValue);
    const sum = values.reduce((total, value) => total + value, 0);
    const weights = sum > 0 ? values.map((value) => value / sum) : scope.map(() => 1 / scope.length);
    projectedGoals.push({
      goal,
      assets: scope,
      weights,
      contribution: Math.max(0, contribution as number),
      targetMetric: projection.targetMetric,
      deadlineMonth: hasIsoDateShape(goal.targetDate) ? Math.max(0, monthsUntilDate(now, goal.targetDate)) : null,
      valueAdjustment: projection.currentValue - sum,
      baseMonthlyIncome: goal.type === "passive_income" ? projection.currentMetric : 0,
    });
    if (settings.includeGoalReturns) {
      const assumption: Assumption = {
        valuationPercent: goal.type !== "passive_income" && goal.includeAnnualValuation === true ? finiteOr0(goal.annualValuationPercent) : 0,
        yieldPercent: projection.effectiveAnnualReturnPercent,
        reinvest: goal.reinvestIncome === true,
      };
      for (const index of scope) {
        const list = given.get(index) ?? [];
        list.push({ goal, assumption });
        given.set(index, list);
      }
    }
  }
  return { projectedGoals, excludedGoals, given };
}

/** Sets the assumption of every asset whose goals agree on one; the assets where they differ become conflicts (by asset key). */
function adoptAssumptions(assets: ProjectedAsset[], given: GivenAssumptions): ProjectionConflict[] {
  const conflicts: ProjectionConflict[] = [];
  const givenIndices = [...given.keys()].sort((a, b) => compareText(assets[a].key, assets[b].key));
  for (const index of givenIndices) {
    const list = given.get(index) as { goal: InvestmentGoal; assumption: Assumption }[];
    const signature = assumptionSignature(list[0].assumption);
    if (list.every((entry) => assumptionSignature(entry.assumption) === signature)) {
      assets[index].assumption = list[0].assumption;
      continue;
    }
    const asset = assets[index];
    conflicts.push({
      assetKey: asset.key,
      assetName: asset.name,
      ...(asset.virtualFamily !== undefined ? { assetFamily: asset.virtualFamily } : {}),
      goals: list.map((entry) => ({ id: entry.goal.id, name: entry.goal.name })).sort((a, b) => compareText(a.id, b.id)),
    });
  }
  return conflicts;
}

/** The month dates and the liabilities along them (the same for both runs). */
interface LiabilitySchedule {
  readonly liabilities: readonly ProjectionLiabilityItem[];
  readonly initialLiabilities: number;
  readonly dates: readonly string[];
  /** Total per month; filled only with liability repayments. */
  readonly liabilityTotals: readonly number[];
  readonly finalLiabilityValues: readonly number[];
}

function liabilitySchedule(document: VoreviDocument, settings: PortfolioProjectionOptions, horizonMonths: number, now: Date, today: string): LiabilitySchedule {
  const liabilities = projectionLiabilityItems(document, today);
  const initialLiabilities = liabilities.reduce((total, item) => total + item.currentValue, 0);
  const dates: string[] = [];
  for (let month = 0; month <= horizonMonths; month += 1) dates.push(month === 0 ? today : firstDayOfMonthAfter(now, month));
  const liabilityTotals: number[] = [];
  const finalLiabilityValues = liabilities.map((item) => item.currentValue);
  if (settings.includeLiabilityRepayments) {
    const byItem = liabilityValuesByDate(document, liabilities, dates, today);
    const last = dates.length - 1;
    for (let month = 0; month < dates.length; month += 1) {
      let total = 0;
      for (const values of byItem) total += values[month];
      liabilityTotals.push(total);
    }
    byItem.forEach((values, position) => {
      finalLiabilityValues[position] = values[last];
    });
  }
  return { liabilities, initialLiabilities, dates, liabilityTotals, finalLiabilityValues };
}

/** How an asset moves by itself each month. */
const enum AssetBehaviour {
  Unchanged = 0,
  /** Adopted assumption, income reinvested. */
  Reinvests = 1,
  /** Adopted assumption, income paid out. */
  PaysOut = 2,
  /** Outside every goal, its income goes to the available income. */
  OtherIncome = 3,
}

/** The per-asset constants of the simulation, in typed arrays indexed like the asset table. */
interface SimulationModel {
  readonly assets: readonly ProjectedAsset[];
  readonly familyCodes: readonly string[];
  readonly familySlot: Int32Array;
  readonly growth: Float64Array;
  readonly monthlyYield: Float64Array;
  readonly behaviour: Uint8Array;
  readonly initialValues: Float64Array;
  readonly goals: readonly ProjectedGoal[];
  readonly scopeIndices: readonly Int32Array[];
  /** Per goal: its monthly contribution split over its scope by weight. */
  readonly scopeShares: readonly Float64Array[];
}

function simulationModel(assets: readonly ProjectedAsset[], inScope: ReadonlySet<number>, goals: readonly ProjectedGoal[]): SimulationModel {
  const assetCount = assets.length;
  const familyCodes: string[] = [];
  const familySlot = new Int32Array(assetCount);
  const growth = new Float64Array(assetCount);
  const monthlyYield = new Float64Array(assetCount);
  const behaviour = new Uint8Array(assetCount);
  assets.forEach((asset, index) => {
    let slot = familyCodes.indexOf(asset.family);
    if (slot < 0) {
      familyCodes.push(asset.family);
      slot = familyCodes.length - 1;
    }
    familySlot[index] = slot;
    const assumption = asset.assumption;
    if (assumption !== null) {
      growth[index] = Math.max(0, 1 + assumption.valuationPercent / 100) ** (1 / 12);
      monthlyYield[index] = finiteOr0(assumption.yieldPercent) / 100 / 12;
      behaviour[index] = assumption.reinvest ? AssetBehaviour.Reinvests : AssetBehaviour.PaysOut;
    } else if (!inScope.has(index) && asset.annualIncome !== 0) {
      behaviour[index] = AssetBehaviour.OtherIncome;
    }
  });
  return {
    assets,
    familyCodes,
    familySlot,
    growth,
    monthlyYield,
    behaviour,
    initialValues: Float64Array.from(assets, (asset) => asset.initialValue),
    goals,
    scopeIndices: goals.map((projected) => Int32Array.from(projected.assets)),
    scopeShares: goals.map((projected) => Float64Array.from(projected.weights, (weight) => projected.contribution * weight)),
  };
}

/** The goal's metric in a month: monthly income, allocation share (with its tolerance) or scope value. */
function goalMetric(model: SimulationModel, position: number, values: Float64Array, totalAssets: number, includeGoalReturns: boolean): number {
  const projected = model.goals[position];
  const goal = projected.goal;
  const scope = model.scopeIndices[position];
  if (goal.type === "passive_income") {
    if (!includeGoalReturns) return projected.baseMonthlyIncome;
    let change = 0;
    for (let slot = 0; slot < scope.length; slot += 1) {
      const index = scope[slot];
      change += (values[index] - model.initialValues[index]) * model.monthlyYield[index];
    }
    return projected.baseMonthlyIncome + change;
  }
  let scopeValue = 0;
  for (let slot = 0; slot < scope.length; slot += 1) scopeValue += values[scope[slot]];
  return goal.type === "allocation" ? (totalAssets > 0 ? (scopeValue / totalAssets) * 100 : 0) + allocationReachTolerance : scopeValue + projected.valueAdjustment;
}

/** One month by month run over the horizon, with or without the goals' contributions. */
function runSimulation(model: SimulationModel, schedule: LiabilitySchedule, settings: PortfolioProjectionOptions, withContributions: boolean): RunResult {
  const { assets, behaviour, growth, monthlyYield, familySlot, familyCodes } = model;
  const assetCount = assets.length;
  const goalTotal = model.goals.length;
  const otherIncome = settings.includeOtherYieldingAssets === true;
  const paidOutIncome = settings.includeNonReinvestedIncome === true;
  const values = Float64Array.from(model.initialValues);
  const familySums = new Float64Array(familyCodes.length);
  let availableIncome = 0;
  let cumulative = 0;
  const reached = new Set<number>();
  const net: number[] = [];
  const points: Omit<ProjectionPoint, "referenceNetVorevi">[] = [];
  const milestones: ProjectionMilestone[] = [];
  for (let month = 0; month < schedule.dates.length; month += 1) {
    const date = schedule.dates[month];
    if (month > 0) {
      for (let index = 0; index < assetCount; index += 1) {
        switch (behaviour[index]) {
          case AssetBehaviour.Reinvests:
            values[index] *= growth[index];
            values[index] += values[index] * monthlyYield[index];
            break;
          case AssetBehaviour.PaysOut:
            values[index] *= growth[index];
            if (paidOutIncome) availableIncome += values[index] * monthlyYield[index];
            break;
          case AssetBehaviour.OtherIncome:
            if (otherIncome) availableIncome += assets[index].annualIncome / 12;
            break;
          default:
            break;
        }
      }
      if (withContributions) {
        for (let position = 0; position < goalTotal; position += 1) {
          const projected = model.goals[position];
          if (reached.has(position)) continue;
          if (projected.deadlineMonth !== null && month > projected.deadlineMonth) continue;
          const scope = model.scopeIndices[position];
          const shares = model.scopeShares[position];
          for (let slot = 0; slot < scope.length; slot += 1) values[scope[slot]] += shares[slot];
          cumulative += projected.contribution;
        }
      }
    }
    familySums.fill(0);
    let totalAssets = availableIncome;
    for (let index = 0; index < assetCount; index += 1) {
      totalAssets += values[index];
      familySums[familySlot[index]] += values[index];
    }
    const liabilityTotal = settings.includeLiabilityRepayments ? schedule.liabilityTotals[month] : schedule.initialLiabilities;
    const netVorevi = totalAssets - liabilityTotal;
    net.push(netVorevi);
    const allocations = Object.create(null) as Record<string, number>;
    if (totalAssets > 0) {
      familyCodes.forEach((family, slot) => {
        allocations[family] = (familySums[slot] / totalAssets) * 100;
      });
      if (availableIncome !== 0) allocations[availableIncomeKey] = (availableIncome / totalAssets) * 100;
    }
    points.push({ date, netVorevi, cumulativeContributions: cumulative, allocations });

    for (let position = 0; position < goalTotal; position += 1) {
      if (reached.has(position)) continue;
      const projected = model.goals[position];
      if (goalMetric(model, position, values, totalAssets, settings.includeGoalReturns) >= projected.targetMetric) {
        reached.add(position);
        const goal = projected.goal;
        milestones.push({ goalId: goal.id, goalName: goal.name, goalType: goal.type, date, netVorevi, cumulativeContributions: cumulative });
      }
    }
  }
  return { net, points, milestones, finalValues: Array.from(values) };
}

/** Every goal of the document: included, or excluded with its reason (paused, type, reached, unavailable). */
function goalDetailsOf(
  document: VoreviDocument,
  selection: GoalSelection,
  scoped: ScopedGoals,
  includedTypes: ReadonlySet<string>,
  now: Date,
): { readonly details: ProjectionGoalDetail[]; readonly leftOutCount: number } {
  const projectedIds = new Set(scoped.projectedGoals.map((projected) => projected.goal.id));
  const excludedById = new Map(scoped.excludedGoals.map((entry) => [entry.id, entry] as const));
  let leftOutCount = 0;
  const details = (document.investmentGoals ?? []).map((goal): ProjectionGoalDetail => {
    const detail = (status: "included" | "excluded", reason: ProjectionGoalDetail["reason"], issues: readonly GoalIssue[] = []): ProjectionGoalDetail => ({
      id: goal.id,
      name: goal.name,
      type: goal.type,
      status,
      reason,
      issues,
    });
    if (projectedIds.has(goal.id) && goal.state === "active" && includedTypes.has(goal.type)) return detail("included", null);
    if (goal.state !== "active") {
      leftOutCount += 1;
      return detail("excluded", "paused");
    }
    if (!includedTypes.has(goal.type)) {
      leftOutCount += 1;
      return detail("excluded", "type");
    }
    const projection = selection.projections.get(goal) ?? projectInvestmentGoal(document, goal, now);
    if (projection.status === "reached") return detail("excluded", "reached");
    return detail("excluded", "unavailable", excludedById.get(goal.id)?.issues ?? projection.issues);
  });
  return { details, leftOutCount };
}

function assetDetailsOf(rows: readonly GoalScopeRow[], table: AssetTable, inScope: ReadonlySet<number>, main: RunResult, settings: PortfolioProjectionOptions): ProjectionAssetDetail[] {
  return rows.map((row, index) => {
    const finalValue = main.finalValues[index] ?? row.grossValue;
    const projected = inScope.has(index);
    const income = !projected && settings.includeOtherYieldingAssets && table.assets[index].annualIncome !== 0;
    return {
      id: row.id,
      name: row.name,
      family: row.family,
      status: projected || income ? "projected" : "stable",
      reason: projected ? "goal" : income ? "income" : "stable",
      currentValue: row.grossValue,
      finalValue,
    };
  });
}

function liabilityDetailsOf(schedule: LiabilitySchedule, settings: PortfolioProjectionOptions): ProjectionLiabilityDetail[] {
  return schedule.liabilities.map((item, position) => {
    const projected = settings.includeLiabilityRepayments && item.projectable;
    return {
      id: item.loan.id,
      name: item.loan.name,
      family: item.family,
      status: projected ? "projected" : "stable",
      reason: projected ? "repayment" : settings.includeLiabilityRepayments ? "not_projectable" : "stable",
      currentValue: item.currentValue,
      finalValue: settings.includeLiabilityRepayments ? schedule.finalLiabilityValues[position] : item.currentValue,
    };
  });
}

function allocationGoalsOf(selection: GoalSelection, main: RunResult, today: string): AllocationGoalProjection[] {
  const milestoneOf = new Map(main.milestones.map((milestone) => [milestone.goalId, milestone] as const));
  return selection.selected
    .filter((goal) => goal.type === "allocation")
    .map((goal) => {
      const projection = selection.projections.get(goal) as GoalProjection;
      const milestone = milestoneOf.get(goal.id);
      const reachedNow = projection.status === "reached";
      return {
        goalId: goal.id,
        goalName: goal.name,
        currentPercent: projection.currentMetric,
        targetPercent: projection.targetMetric,
        gapPercent: Math.max(0, projection.targetMetric - projection.currentMetric),
        estimatedDate: reachedNow ? today : (milestone?.date ?? null),
        status: projection.status === "unavailable" ? "unavailable" : reachedNow || milestone !== undefined ? "reached" : "not_reached",
      };
    });
}

/** Simulates the portfolio month by month with the scenario's options, and once more without contributions. */
export function projectPortfolio(
  document: VoreviDocument,
  options: Partial<PortfolioProjectionOptions> = portfolioProjectionDefaults,
  now: Date = new Date(),
): PortfolioProjection {
  const settings = normalizedOptions(options);
  const includedTypes: ReadonlySet<string> = new Set<string>(settings.includedGoalTypes ?? []);
  const today = localIsoDate(now);

  const rows = goalScopeAssetRows(document, now);
  const selection = selectGoals(document, includedTypes, now);
  const { horizonMonths, usesFallbackHorizon } = projectionHorizon(settings, selection, now);
  const table = assetTable(rows);
  const scoped = scopeGoals(document, selection, rows, table, settings, now);
  const conflicts = adoptAssumptions(table.assets, scoped.given);

  const inScope = new Set<number>();
  for (const projected of scoped.projectedGoals) for (const index of projected.assets) inScope.add(index);
  const outsideWithIncome = table.assets.filter((asset, index) => asset.row !== undefined && !inScope.has(index) && asset.annualIncome !== 0).length;

  const schedule = liabilitySchedule(document, settings, horizonMonths, now, today);
  const model = simulationModel(table.assets, inScope, scoped.projectedGoals);
  const main = runSimulation(model, schedule, settings, settings.includeContributions === true);
  const reference = settings.includeContributions === true ? runSimulation(model, schedule, settings, false) : main;
  const points: ProjectionPoint[] = main.points.map((point, index) => ({ ...point, referenceNetVorevi: reference.net[index] }));

  const goalDetails = goalDetailsOf(document, selection, scoped, includedTypes, now);
  const projectableCount = schedule.liabilities.filter((item) => item.projectable).length;
  const liabilityCount = schedule.liabilities.length;
  return {
    points,
    milestones: main.milestones,
    projectedGoalCount: scoped.projectedGoals.length,
    projectedAssetCount: settings.includeOtherYieldingAssets ? outsideWithIncome : 0,
    projectedLiabilityCount: settings.includeLiabilityRepayments ? projectableCount : 0,
    excludedGoalCount: goalDetails.leftOutCount + scoped.excludedGoals.length,
    excludedGoals: scoped.excludedGoals,
    excludedAssetCount: settings.includeOtherYieldingAssets ? 0 : outsideWithIncome,
    excludedLiabilityCount: settings.includeLiabilityRepayments ? liabilityCount - projectableCount : liabilityCount,
    conflictingAssetCount: conflicts.length,
    conflicts,
    allocationGoals: allocationGoalsOf(selection, main, today),
    goalDetails: goalDetails.details,
    assetDetails: assetDetailsOf(rows, table, inScope, main, settings),
    liabilityDetails: liabilityDetailsOf(schedule, settings),
    horizonMonths,
    usesFallbackHorizon,
  };
}

// ---------------------------------------------------------------------------
// Tool answer

export interface ProjectionPage<T> {
  readonly items: readonly T[];
  readonly total: number;
  readonly hasMore: boolean;
  readonly nextCursor: string | null;
  readonly limit: number;
}

export type ProjectionPaginator = <T>(items: readonly T[], args: Readonly<Record<string, unknown>>) => ProjectionPage<T>;

/** A failure of the tool's paging arguments, with the tool contract's code. */
export class ProjectionArgumentError extends Error {
  readonly code = "INVALID_ARGUMENT";
  readonly details: Readonly<Record<string, unknown>>;
  constructor(message: string, argument: string) {
    super(message);
    this.name = "ProjectionArgumentError";
    this.details = { argument };
  }
}

/**
 * Cuts one page from a list with the tool contract's paging arguments: `limit`
 * an integer from 1 to 100 (default 10) and `cursor` a text of digits giving
 * the start index (default 0).
 */
export function paginateProjectionItems<T>(items: readonly T[], args: Readonly<Record<string, unknown>>): ProjectionPage<T> {
  const rawLimit = Object.prototype.hasOwnProperty.call(args, "limit") ? args.limit : undefined;
  let limit = 10;
  if (rawLimit !== undefined) {
    if (typeof rawLimit !== "number" || !Number.isInteger(rawLimit) || rawLimit < 1 || rawLimit > 100) {
      throw new ProjectionArgumentError("limit must be an integer between 1 and 100.", "limit");
    }
    limit = rawLimit;
  }
  const rawCursor = Object.prototype.hasOwnProperty.call(args, "cursor") ? args.cursor : undefined;
  let start = 0;
  if (rawCursor !== undefined) {
    if (typeof rawCursor !== "string" || !/^\d+$/.test(rawCursor)) {
      throw new ProjectionArgumentError("cursor must be a non-negative integer cursor.", "cursor");
    }
    start = Number(rawCursor);
    if (!Number.isSafeInteger(start)) throw new ProjectionArgumentError("cursor must be a safe non-negative integer cursor.", "cursor");
  }
  const page = items.slice(start, start + limit);
  const next = start + page.length;
  const hasMore = next < items.length;
  return { items: page, total: items.length, hasMore, nextCursor: hasMore ? String(next) : null, limit };
}

export const projectionCollections = Object.freeze(["points", "milestones", "goals", "assets", "liabilities", "conflicts", "allocationGoals"] as const);
export type ProjectionCollectionName = (typeof projectionCollections)[number];

export interface PortfolioProjectionToolAnswer {
  readonly effectiveOptions: PortfolioProjectionOptions;
  readonly resolvedHorizon: { readonly months: number; readonly endDate: string; readonly usesFallback: boolean };
  readonly counters: {
    readonly projectedGoals: number;
    readonly excludedGoals: number;
    readonly projectedAssets: number;
    readonly excludedAssets: number;
    readonly projectedLiabilities: number;
    readonly excludedLiabilities: number;
    readonly conflictingAssets: number;
  };
  readonly finalVorevi: {
    readonly withPlannedContributions: number;
    readonly withoutPlannedContributions: number;
    readonly difference: number;
  };
  readonly collection: { readonly name: ProjectionCollectionName; readonly page: ProjectionPage<unknown> } | null;
}

function booleanOption(args: Readonly<Record<string, unknown>>, key: keyof PortfolioProjectionOptions, fallback: boolean): boolean {
  const value = Object.prototype.hasOwnProperty.call(args, key) ? args[key] : undefined;
  return typeof value === "boolean" ? value : fallback;
}

/** The scenario a tool call asks for: given values where valid, defaults otherwise. */
export function effectiveProjectionOptions(args: Readonly<Record<string, unknown>>): PortfolioProjectionOptions {
  const types = Object.prototype.hasOwnProperty.call(args, "includedGoalTypes") ? args.includedGoalTypes : undefined;
  const horizon = Object.prototype.hasOwnProperty.call(args, "horizon") ? args.horizon : undefined;
  const defaults = portfolioProjectionDefaults;
  return {
    includedGoalTypes: Array.isArray(types) ? ([...types] as InvestmentGoalType[]) : [...defaults.includedGoalTypes],
    includeContributions: booleanOption(args, "includeContributions", defaults.includeContributions),
    includeGoalReturns: booleanOption(args, "includeGoalReturns", defaults.includeGoalReturns),
    includeLiabilityRepayments: booleanOption(args, "includeLiabilityRepayments", defaults.includeLiabilityRepayments),
    includeOtherYieldingAssets: booleanOption(args, "includeOtherYieldingAssets", defaults.includeOtherYieldingAssets),
    includeNonReinvestedIncome: booleanOption(args, "includeNonReinvestedIncome", defaults.includeNonReinvestedIncome),
    horizon: horizon === undefined ? "goals" : (horizon as ProjectionHorizon),
  };
}

function byId<T extends { readonly id: string }>(items: readonly T[]): T[] {
  return [...items].sort((a, b) => compareText(a.id, b.id));
}

function collectionItems(projection: PortfolioProjection, name: ProjectionCollectionName): readonly unknown[] {
  switch (name) {
    case "points":
      return [...projection.points].sort((a, b) => compareText(a.date, b.date));
    case "milestones":
      return [...projection.milestones].sort((a, b) => compareText(a.date, b.date) || compareText(a.goalId, b.goalId));
    case "goals":
      return byId(projection.goalDetails);
    case "assets":
      return byId(projection.assetDetails).map((detail) => ({ ...detail, difference: detail.finalValue - detail.currentValue }));
    case "liabilities":
      return byId(projection.liabilityDetails).map((detail) => ({ ...detail, difference: detail.finalValue - detail.currentValue }));
    case "conflicts":
      return [...projection.conflicts]
        .sort((a, b) => compareText(a.assetKey, b.assetKey))
        .map((conflict) => {
          const colon = conflict.assetKey.indexOf(":");
          const virtual = conflict.assetFamily !== undefined;
          return {
            assetId: virtual ? null : conflict.assetKey.slice(colon + 1),
            assetName: conflict.assetName,
            assetFamily: virtual ? conflict.assetFamily : conflict.assetKey.slice(0, colon),
            goals: conflict.goals,
          };
        });
    case "allocationGoals":
      return [...projection.allocationGoals].sort((a, b) => compareText(a.goalId, b.goalId));
    default:
      return [];
  }
}

/**
 * The answer of the portfolio-projection tool: the effective scenario, the
 * resolved horizon, the counters, the final net wealth with and without the
 * planned contributions, and one page of the collection the call names.
 * `paginate` is the tool contract's paging (by default the same rules here).
 */
export function portfolioProjectionForTool(
  document: VoreviDocument,
  args: Readonly<Record<string, unknown>> = {},
  now: Date = new Date(),
  paginate: ProjectionPaginator = paginateProjectionItems,
): PortfolioProjectionToolAnswer {
  const effectiveOptions = effectiveProjectionOptions(args);
  const projection = projectPortfolio(document, effectiveOptions, now);
  const last = projection.points[projection.points.length - 1];
  const requested = Object.prototype.hasOwnProperty.call(args, "collection") ? args.collection : undefined;
  const name = projectionCollections.find((entry) => entry === requested);
  return {
    effectiveOptions,
    resolvedHorizon: { months: projection.horizonMonths, endDate: last.date, usesFallback: projection.usesFallbackHorizon },
    counters: {
      projectedGoals: projection.projectedGoalCount,
      excludedGoals: projection.excludedGoalCount,
      projectedAssets: projection.projectedAssetCount,
      excludedAssets: projection.excludedAssetCount,
      projectedLiabilities: projection.projectedLiabilityCount,
      excludedLiabilities: projection.excludedLiabilityCount,
      conflictingAssets: projection.conflictingAssetCount,
    },
    finalVorevi: {
      withPlannedContributions: last.netVorevi,
      withoutPlannedContributions: last.referenceNetVorevi,
      difference: last.netVorevi - last.referenceNetVorevi,
    },
    collection: name === undefined ? null : { name, page: paginate(collectionItems(projection, name), args) },
  };
}
