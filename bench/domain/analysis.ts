// Analysis benchmark: three computations of the planning views, each timed on
// an input and on the same input doubled, the ratio showing whether the work
// grows linearly (goal: the doubled input costs at most 2.3x):
// - the projections of 20 investment goals (every type, scope kind and
//   contribution mode) on the large household document, then on the document
//   at scale 2 with the same goals;
// - the portfolio projection of those goals with every option on (loan
//   repayments re-evaluated each month, other yielding assets, non-reinvested
//   income) on the same two documents;
// - the wealth and passive-income series of a 36,600-day history (period
//   points, thinning, series, goal trend), then of a 73,200-day history.
// Each run starts from a new document object, so no result is reused from a
// previous run (views recompute whenever the document changes).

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

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

/** Median time of one call over `rounds` rounds; each call gets a fresh input from `prepare`, outside the timing. */
function measure<T>(prepare: () => T, run: (input: T) => unknown, rounds: number): number {
  for (let index = 0; index < 2; index += 1) run(prepare()); // warm-up
  const times: number[] = [];
  for (let round = 0; round < rounds; round += 1) {
    const input = prepare();
    const start = performance.now();
    run(input);
    times.push(performance.now() - start);
  }
  return median(times);
}

let sink = 0;

function benchmarkGoals(document: VoreviDocument): InvestmentGoal[] {
  const base: InvestmentGoal = {
    id: "",
    name: "",
    type: "value",
    scopeType: "family",
    supportIds: [],
    assetRefs: [],
    targetValue: 0,
    targetCurrency: "EUR",
    targetAllocationPercent: 0,
    targetMonthlyIncome: 0,
    targetDate: "",
    contributionMode: "fixed",
    plannedMonthlyInvestment: 0,
    incomeYieldMode: "scope",
    customAnnualIncomeYieldPercent: 0,
    excludeLiabilities: false,
    includeAnnualValuation: true,
    annualValuationPercent: 2,
    reinvestIncome: false,
    state: "active",
    createdAt: "2025-01-01T00:00:00.000Z",
  };
  return Array.from({ length: goalCount }, (_, index) => {
    const id = `goal-${String(index).padStart(2, "0")}`;
    const family = families[index % families.length];
    const scope: Partial<InvestmentGoal> =
      index % 4 === 0
        ? { scopeType: "family", family }
        : index % 4 === 1
          ? { scopeType: "supports", supportIds: document.supports.slice(index, index + 10).map((support) => support.id) }
          : index % 4 === 2
            ? { scopeType: "currency", scopeCurrency: ["EUR", "USD", "GBP"][index % 3] }
            : { scopeType: "country", countryCode: ["FR", "DE", "US"][index % 3] };
    const kind = index % 3;
    const targets: Partial<InvestmentGoal> =
      kind === 0
        ? { type: "value", targetValue: 50_000_000 + index * 1_000_000, plannedMonthlyInvestment: 20_000, reinvestIncome: index % 2 === 0 }
        : kind === 1
          ? { type: "allocation", targetAllocationPercent: 60, plannedMonthlyInvestment: 50_000 }
          : { type: "passive_income", targetMonthlyIncome: 400_000, plannedMonthlyInvestment: 30_000, reinvestIncome: true };
    const dated: Partial<InvestmentGoal> =
      index % 2 === 1 ? { targetDate: `20${40 + (index % 5)}-06-15`, contributionMode: index % 4 === 1 ? "target_date" : "fixed" } : {};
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

function figure(label: string, single: number, doubled: number): DoublingFigure {
  return { label, singleMs: single, doubledMs: doubled, ratio: doubled / single };
}

export function runAnalysisBenchmark(rounds = 9): AnalysisBenchmarkResult {
  const single = withGoals(1);
  const doubled = withGoals(2);
  const fresh = (document: VoreviDocument) => () => ({ ...document });

  const goals = figure(
    `${goalCount} goal projections, 2,000 then 4,000 positions`,
    measure(fresh(single), projectAllGoals, rounds),
    measure(fresh(doubled), projectAllGoals, rounds),
  );
  const portfolio = figure(
    "portfolio projection (repayments, other income on), 2,000 then 4,000 positions",
    measure(fresh(single), projectWholePortfolio, rounds),
    measure(fresh(doubled), projectWholePortfolio, rounds),
  );

  const empty = { ...generateHouseholdDocument({ scale: 1 }), investmentGoals: [] };
  const shortHistory = { ...empty, history: dailyHistory(36_600) };
  const longHistory = { ...empty, history: dailyHistory(73_200) };
  const series = figure(
    "wealth and income series with goal trend, 36,600 then 73,200 days",
    measure(fresh(shortHistory), drawSeries, rounds),
    measure(fresh(longHistory), drawSeries, rounds),
  );
  return { goals, portfolio, series };
}

export function formatAnalysisBenchmark(result: AnalysisBenchmarkResult): string {
  const lines = [`analysis benchmark (doubled input / single input; goal <= 2.3x)${sink === 0 ? "" : ""}`];
  for (const entry of [result.goals, result.portfolio, result.series]) {
    lines.push(`  ${entry.label}: ${entry.ratio.toFixed(2)}x`);
    lines.push(`    (absolute, this machine: ${entry.singleMs.toFixed(1)} ms, doubled ${entry.doubledMs.toFixed(1)} ms)`);
  }
  return lines.join("\n");
}
