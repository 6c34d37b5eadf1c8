// Situation benchmarks on the generated household document (2,000
// positions) with ten years of daily history (3,653 points):
// - `computeSituationFigures` against one valuation snapshot plus one pass
//   over the history, measured in the same run (goal: at most 3x);
// - the situation page's first render against rendering the same figures as
//   plain text (goal: at most 4x), in Chromium (situation.run.mjs).
// Each round takes a fresh document object, so nothing is reused by identity.

import { computeSituationFigures } from "../../web/analysis/situationFigures";
import { addDaysToIsoDate, localIsoDate } from "../../web/document/dates";
import type { HistoryPoint, SnapshotAssetEntry, VoreviDocument } from "../../web/document/types";
import { computeValuationSnapshot } from "../../web/document/valuation";
import { situationLabels } from "../../web/workspace/situation/situationFormat";
import { generateHouseholdDocument } from "../domain/generator";

export const now = new Date(2026, 5, 15, 12);
const historyDays = 3653;

/** The best time of the rounds: the least disturbed run, so that the load of a shared machine does not decide the ratio. */
export function best(values: number[]): number {
  return Math.min(...values);
}

export function timed(run: () => void): number {
  const start = performance.now();
  run();
  return performance.now() - start;
}

/** The household document with a daily history of ten years ending yesterday (each point with every asset's value). */
export function situationDocument(): VoreviDocument {
  const base = generateHouseholdDocument({ scale: 1 });
  const snapshot = computeValuationSnapshot(base, localIsoDate(now));
  const today = localIsoDate(now);
  const history: HistoryPoint[] = [];
  for (let day = historyDays; day >= 1; day -= 1) {
    const factor = 0.6 + (0.4 * (historyDays - day)) / historyDays;
    const assets: SnapshotAssetEntry[] = snapshot.assets.map((entry) => ({ ...entry, value: Math.round(entry.value * factor) }));
    history.push({
      date: addDaysToIsoDate(today, -day),
      totalValue: snapshot.totalValue * factor,
      passiveIncomeAnnualNet: snapshot.passiveIncomeAnnualNet,
      availability: "available",
      assets,
      liabilities: snapshot.liabilities,
      owners: snapshot.owners,
    });
  }
  return { ...base, voreviGoal: snapshot.totalValue * 1.5, history };
}

export const fresh = (document: VoreviDocument): VoreviDocument => ({ ...document, savingsAccountAssets: [...document.savingsAccountAssets] });

let sink = 0;

export interface FiguresBenchmarkResult {
  readonly figuresMs: number;
  readonly baselineMs: number;
}

export function runFiguresBenchmark(rounds = 15, document: VoreviDocument = situationDocument()): FiguresBenchmarkResult {
  const labels = situationLabels("en");
  const figures: number[] = [];
  const baseline: number[] = [];
  for (let round = 0; round < rounds; round += 1) {
    const forFigures = fresh(document);
    figures.push(timed(() => (sink += computeSituationFigures(forFigures, { labels, now }).totalVoreviValue)));
    const forBaseline = fresh(document);
    baseline.push(
      timed(() => {
        sink += computeValuationSnapshot(forBaseline, localIsoDate(now)).totalValue;
        for (const point of forBaseline.history) sink += point.totalValue;
      }),
    );
  }
  return { figuresMs: best(figures), baselineMs: best(baseline) };
}

export function formatFiguresBenchmark(result: FiguresBenchmarkResult): string {
  const ratio = result.figuresMs / result.baselineMs;
  return [
    `computeSituationFigures (2,000 positions, ${historyDays} daily points): ${result.figuresMs.toFixed(1)} ms`,
    `baseline (one valuation snapshot + one pass over the history): ${result.baselineMs.toFixed(1)} ms`,
    `ratio ${ratio.toFixed(2)}x (goal: at most 3x)${ratio <= 3 ? "" : "  MISSED"}`,
  ].join("\n");
}

export const keep = () => sink;
