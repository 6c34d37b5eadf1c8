// Analysis benchmark: three computations of the planning views, each timed on
// an input and on the same input doubled, the ratio showing whether the work
// grows linearly (goal: the doubled input costs at most 2.3x):
// - the projections of 20 investment goals (every type, family and asset-list
//   scopes, both contribution modes) on the large household document, then on
//   the document at scale 2 with the same goals;
// - the portfolio projection of those goals with every option on (loan
//   repayments re-evaluated each month, other yielding assets, non-reinvested
//   income) on the same two documents;
// - the wealth and passive-income series of a 36,600-day history (period
//   points, thinning, series, goal trend), then of a 73,200-day history.
// Each run starts from a new document object, so no result is reused from a
// previous run (views recompute whenever the document changes). Single and
// doubled runs alternate, and the best time of each is kept, so that the
// load of a shared machine does not decide the ratio.
//
// Run: node bench/domain/analysis.run.mjs

import type { HistoryPoint, InvestmentGoal, SnapshotAssetEntry, VoreviDocument } from "../../web/document";
import {
  estimateVoreviGoal,
  passiveIncomeEvolutionPoints,
  passiveIncomeEvolutionSeries,
  projectInvestmentGoal,
  projectPortfolio,
  voreviEvolutionPoints,
  voreviEvolutionSeries,
} from "../../web/analysis";
import { investmentGoal } from "../../web/document/testHelpers";
import { generateHouseholdDocument } from "./generator";

export interface DoublingFigure {
  readonly label: string;
  readonly singleMs: number;
  readonly doubledMs: number;
  /** doubled / single; goal at most 2.3. */
  readonly ratio: number;
}

export interface AnalysisBenchmarkResult {
  readonly goals: DoublingFigure;
  readonly portfolio: DoublingFigure;
  readonly series: DoublingFigure;
}

const now = new Date(2025, 5, 15, 12);
const goalCount = 20;
const families = ["real_estate", "scpi", "securities", "crypto", "precious_metals", "savings", "cash_investments", "other_assets"] as const;

/**
 * Times one call on the single and on the doubled input, alternating the two
 * in each round so that a change of machine load weighs on both alike; each
 * call gets a fresh input from its `prepare`, outside the timing. Gives the
 * best time of each (the least disturbed run).
 */
function measurePair<T>(
  prepareSingle: () => T,
  prepareDoubled: () => T,
  run: (input: T) => unknown,
  rounds: number,
): { readonly single: number; readonly doubled: number } {
  for (let index = 0; index < 2; index += 1) {
    run(prepareSingle());
    run(prepareDoubled());
  }
  let single = Number.POSITIVE_INFINITY;
  let doubled = Number.POSITIVE_INFINITY;
  const time = (input: T): number => {
    const start = performance.now();
    run(input);
    return performance.now() - start;
  };
  for (let round = 0; round < rounds; round += 1) {
    single = Math.min(single, time(prepareSingle()));
    doubled = Math.min(doubled, time(prepareDoubled()));
  }
  return { single, doubled };
}

let sink = 0;

export function benchmarkGoals(document: VoreviDocument): InvestmentGoal[] {
  const base = investmentGoal("", { name: "", includeAnnualValuation: true, annualValuationPercent: 2 });
  // Scopes avoid the properties, SCPI funds and other assets, whose generated loans can
  // exceed their value (a goal on such a scope cannot be projected). Targets
  // are far above the document's figures, so that no goal is reached today at
  // either scale and the same goals are projected on both documents; the
  // target-date goals ask for a contribution that exists. The last goal's
  // deadline, 100 years ahead, sets the horizon to 1,200 months.
  const scopeFamilies = ["securities", "crypto", "savings", "cash_investments", "precious_metals"] as const;
  const pool = [...document.securitiesAssets.map((asset) => ({ family: "securities" as const, id: asset.id })), ...document.savingsAccountAssets.map((asset) => ({ family: "savings" as const, id: asset.id }))];
  return Array.from({ length: goalCount }, (_, index) => {
    const id = `goal-${String(index).padStart(2, "0")}`;
    const scope: Partial<InvestmentGoal> =
      index % 2 === 0
        ? { scopeType: "family", family: scopeFamilies[index % scopeFamilies.length] }
        : { scopeType: "assets", assetRefs: pool.filter((_, position) => position % 5 === index % 5) };
    const targetDateMode = index % 4 === 3;
    const kind = index % 3;
    let targets: Partial<InvestmentGoal>;
    if (kind === 0) targets = { type: "value", targetValue: targetDateMode ? 100_000_000 : 900_000_000_000, plannedMonthlyInvestment: 20_000, reinvestIncome: index % 2 === 0 };
    else if (kind === 1) targets = { type: "allocation", targetAllocationPercent: targetDateMode ? 60 : 99.9, plannedMonthlyInvestment: 50_000 };
    else targets = { type: "passive_income", targetMonthlyIncome: targetDateMode ? 1_000_000 : 900_000_000, plannedMonthlyInvestment: 30_000, reinvestIncome: true };
    const dated: Partial<InvestmentGoal> =
      index === goalCount - 1
        ? { targetDate: "2125-06-15" }
        : targetDateMode
          ? { targetDate: `20${40 + (index % 5)}-06-15`, contributionMode: "target_date" }
          : {};
    return { ...base, id, name: `Goal ${index}`, ...scope, ...targets, ...dated };
  });
}

function withGoals(scale: number): VoreviDocument {
  const document = generateHouseholdDocument({ scale });
  return { ...document, investmentGoals: benchmarkGoals(document) };
}

function projectAllGoals(document: VoreviDocument): void {
  for (const goal of document.investmentGoals) {
    const projection = projectInvestmentGoal(document, goal, now);
    sink += projection.currentMetric;
  }
}

const portfolioOptions = {
  includeLiabilityRepayments: true,
  includeOtherYieldingAssets: true,
  includeNonReinvestedIncome: true,
} as const;

function projectWholePortfolio(document: VoreviDocument): void {
  const projection = projectPortfolio(document, portfolioOptions, now);
  sink += projection.points.length;
}

/** A daily history of `days` points ending on 2025-06-14, with one asset of each family. */
function dailyHistory(days: number): HistoryPoint[] {
  const end = Date.UTC(2025, 5, 14);
  const points: HistoryPoint[] = [];
  for (let index = 0; index < days; index += 1) {
    const date = new Date(end - (days - 1 - index) * 86_400_000).toISOString().slice(0, 10);
    const growth = 1 + index / days;
    const assets: SnapshotAssetEntry[] = families.map((family, position) =>
      family === "precious_metals"
        ? { id: `a${position}`, family, value: 1_000 * growth }
        : { id: `a${position}`, family, value: 10_000 * growth, passiveIncomeAnnualNet: 300 * growth },
    );
    points.push({
      date,
      availability: "available",
      totalValue: 71_000 * growth,
      passiveIncomeAnnualNet: 2_100 * growth,
      assets,
      liabilities: [],
      owners: [{ ownerId: "owner-0", netValue: 71_000 * growth, passiveIncomeAnnualNet: 2_100 * growth }],
    });
  }
  return points;
}

function drawSeries(document: VoreviDocument): void {
  const wealth = voreviEvolutionPoints(document, "all", "asset_types", now);
  const income = passiveIncomeEvolutionPoints(document, "all", "asset_types", now);
  sink += voreviEvolutionSeries("asset_types", wealth).length;
  sink += passiveIncomeEvolutionSeries(income, "asset_types", "Income").length;
  const estimate = estimateVoreviGoal(document.history, 150_000, 1_000_000, now);
  sink += estimate.status.length;
}

function figure(label: string, times: { readonly single: number; readonly doubled: number }): DoublingFigure {
  return { label, singleMs: times.single, doubledMs: times.doubled, ratio: times.doubled / times.single };
}

export function runAnalysisBenchmark(rounds = 15): AnalysisBenchmarkResult {
  const single = withGoals(1);
  const doubled = withGoals(2);
  const fresh = (document: VoreviDocument) => () => ({ ...document });

  const goals = figure(`${goalCount} goal projections, 2,000 then 4,000 positions`, measurePair(fresh(single), fresh(doubled), projectAllGoals, rounds));
  const portfolio = figure(
    "portfolio projection over 1,200 months (repayments, other income on), 2,000 then 4,000 positions",
    measurePair(fresh(single), fresh(doubled), projectWholePortfolio, rounds),
  );

  const empty = { ...generateHouseholdDocument({ scale: 1 }), investmentGoals: [] };
  const shortHistory = { ...empty, history: dailyHistory(36_600) };
  const longHistory = { ...empty, history: dailyHistory(73_200) };
  const series = figure(
    "wealth and income series with goal trend, 36,600 then 73,200 days",
    measurePair(fresh(shortHistory), fresh(longHistory), drawSeries, rounds),
  );
  return { goals, portfolio, series };
}

export function formatAnalysisBenchmark(result: AnalysisBenchmarkResult): string {
  const lines = [`analysis benchmark (doubled input / single input; goal <= 2.3x)${sink === 0 ? "" : ""}`];
  for (const entry of [result.goals, result.portfolio, result.series]) {
    lines.push(`  ${entry.label}: ${entry.ratio.toFixed(2)}x`);
    lines.push(`    (absolute, best of the runs on this machine: ${entry.singleMs.toFixed(1)} ms, doubled ${entry.doubledMs.toFixed(1)} ms)`);
  }
  return lines.join("\n");
}
