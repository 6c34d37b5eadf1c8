// What the projection view draws from a portfolio projection: the thinned
// dates, the wealth and allocation series, the milestone groups, the
// scenario summary and the rows of the explanations dialog (search and sort).
// Pure functions; the view only lays them out.

import { downsampleDates, evolutionFamilyColors, type ChartSeries } from "../../analysis/evolution";
import type { PortfolioProjection, PortfolioProjectionOptions, ProjectionGoalDetail, ProjectionMilestone } from "../../analysis/portfolioProjection";
import type { AssetFamily, InvestmentGoalType } from "../../document/types";
import { toBcp47Locale, type Locale } from "../../i18n/locales";
import type { ProjectionTexts } from "./projectionTexts";

export const projectionColors = Object.freeze({
  wealth: "#087b49",
  reference: "#66766e",
  referenceDash: "9 7",
  milestone: { value: "#087b49", allocation: "#2f6f9f", passive_income: "#a66f16" } as Readonly<Record<InvestmentGoalType, string>>,
  mixedMilestone: "#40544a",
  guide: "#40544a",
  availableIncome: "#7b8a82",
});

export const allocationCategoryOrder: readonly string[] = ["savings", "cash_investments", "real_estate", "scpi", "securities", "crypto", "precious_metals", "other_assets", "available_income"];

/** Whether the projection projects at least one goal, asset or liability. */
export function projectsAnything(projection: PortfolioProjection): boolean {
  return projection.projectedGoalCount > 0 || projection.projectedAssetCount > 0 || projection.projectedLiabilityCount > 0;
}

/** The chart's dates: the point dates thinned, every milestone date kept. */
export function projectionChartDates(projection: PortfolioProjection): string[] {
  return downsampleDates(
    projection.points.map((point) => point.date),
    projection.milestones.map((milestone) => milestone.date),
  );
}

export function wealthSeries(projection: PortfolioProjection, dates: readonly string[], showBaseline: boolean, texts: ProjectionTexts): ChartSeries[] {
  const wanted = new Set(dates);
  const points = projection.points.filter((point) => wanted.has(point.date));
  const series: ChartSeries[] = [{ id: "projected", label: texts.projectedVorevi, color: projectionColors.wealth, points: points.map((point) => ({ date: point.date, value: point.netVorevi })) }];
  if (showBaseline) {
    series.push(
      {
        id: "baseline",
        label: texts.baseline,
        color: projectionColors.reference,
        strokeDasharray: projectionColors.referenceDash,
        hidePoints: true,
        points: points.map((point) => ({ date: point.date, value: point.referenceNetVorevi })),
      },
      {
        id: "impact",
        label: texts.contributionImpact,
        color: projectionColors.wealth,
        hideFromChart: true,
        hideFromLegend: true,
        points: points.map((point) => ({ date: point.date, value: point.netVorevi - point.referenceNetVorevi })),
      },
    );
  }
  return series;
}

/** One stacked series per category with a share above 0.0001 somewhere, in the fixed order. */
export function allocationSeries(projection: PortfolioProjection, dates: readonly string[], familyLabel: (family: string) => string, texts: ProjectionTexts): ChartSeries[] {
  const wanted = new Set(dates);
  const points = projection.points.filter((point) => wanted.has(point.date));
  return allocationCategoryOrder
    .filter((category) => points.some((point) => (point.allocations[category] ?? 0) > 0.0001))
    .map((category) => ({
      id: category,
      label: category === "available_income" ? texts.availableIncome : familyLabel(category),
      color: category === "available_income" ? projectionColors.availableIncome : (evolutionFamilyColors[category as AssetFamily] ?? projectionColors.guide),
      points: points.map((point) => ({ date: point.date, value: point.allocations[category] ?? 0 })),
    }));
}

export interface MilestoneGroup {
  readonly id: string;
  readonly date: string;
  readonly label: string;
  readonly color: string;
  readonly count: number;
  readonly tooltipLabels: readonly string[];
  readonly details: readonly string[];
}

/** Milestones grouped by date, in the order they were reached. */
export function milestoneGroups(milestones: readonly ProjectionMilestone[], reachedLabel: string, cumulativeText: (value: number) => string): MilestoneGroup[] {
  const byDate = new Map<string, ProjectionMilestone[]>();
  for (const milestone of milestones) {
    const group = byDate.get(milestone.date);
    if (group === undefined) byDate.set(milestone.date, [milestone]);
    else group.push(milestone);
  }
  return [...byDate.entries()].map(([date, group]) => {
    const lines = group.map((milestone) => `${milestone.goalName} · ${reachedLabel}`);
    const types = new Set(group.map((milestone) => milestone.goalType));
    return {
      id: group.map((milestone) => milestone.goalId).join("-"),
      date,
      label: lines.join(" • "),
      color: types.size > 1 ? projectionColors.mixedMilestone : projectionColors.milestone[group[0]!.goalType],
      count: group.length,
      tooltipLabels: lines,
      details: [cumulativeText(group[0]!.cumulativeContributions)],
    };
  });
}

/** The scenario's settings in words, in order, only those that apply. */
export function scenarioSummary(options: PortfolioProjectionOptions, showBaseline: boolean, texts: ProjectionTexts, typeLabel: (type: InvestmentGoalType) => string): string[] {
  const lines: string[] = [];
  const order: readonly InvestmentGoalType[] = ["value", "allocation", "passive_income"];
  const included = order.filter((type) => options.includedGoalTypes.includes(type));
  if (included.length === 3) lines.push(texts.allGoalTypes);
  else if (included.length > 0) lines.push(texts.selectedGoalTypes.replace("{types}", included.map(typeLabel).join(", ")));
  if (options.includeContributions) lines.push(texts.newMoney);
  if (options.includeGoalReturns) lines.push(texts.goalReturns);
  if (options.includeNonReinvestedIncome) lines.push(texts.nonReinvestedIncome);
  if (options.includeLiabilityRepayments) lines.push(texts.liabilityOption);
  if (options.includeOtherYieldingAssets) lines.push(texts.incomeAssetOption);
  if (showBaseline) lines.push(texts.showBaseline);
  return lines;
}

export type SortDirection = "asc" | "desc";
export interface SortState<C extends string> {
  readonly column: C;
  readonly direction: SortDirection;
}

/** Pressing the active column reverses it; another column sorts by it ascending. */
export function nextSort<C extends string>(sort: SortState<C>, column: C): SortState<C> {
  return sort.column === column ? { column, direction: sort.direction === "asc" ? "desc" : "asc" } : { column, direction: "asc" };
}

export function textCollator(locale: Locale): Intl.Collator {
  return new Intl.Collator(toBcp47Locale(locale), { sensitivity: "base" });
}

/** Rows whose search text, lower-cased for the locale, contains the trimmed lower-cased query. */
export function searchRows<T>(rows: readonly T[], query: string, locale: Locale, searchText: (row: T) => string): T[] {
  const tag = toBcp47Locale(locale);
  const wanted = query.trim().toLocaleLowerCase(tag);
  if (wanted === "") return [...rows];
  return rows.filter((row) => searchText(row).toLocaleLowerCase(tag).includes(wanted));
}

export function sortRows<T, C extends string>(rows: readonly T[], sort: SortState<C>, compare: (a: T, b: T, column: C) => number): T[] {
  const sign = sort.direction === "asc" ? 1 : -1;
  return [...rows].sort((a, b) => sign * compare(a, b, sort.column));
}

/** The state text of a goal detail in the explanations dialog. */
export function goalDetailState(detail: ProjectionGoalDetail, texts: ProjectionTexts, message: (key: string) => string): string {
  if (detail.status === "included") return texts.projected;
  switch (detail.reason) {
    case "paused":
      return message("investmentGoals.statusPaused");
    case "type":
      return texts.typeExcluded;
    case "reached":
      return message("investmentGoals.statusReached");
    default:
      if (detail.issues.includes("scope_income_yield_unavailable")) return message("investmentGoals.scopeYieldProblem");
      if (detail.issues.includes("invalid_custom_income_yield")) return message("investmentGoals.customYieldProblem");
      return message("investmentGoals.statusUnavailable");
  }
}
