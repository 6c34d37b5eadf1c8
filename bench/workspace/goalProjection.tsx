// Projection view benchmark: the first render of the goals page's projection
// view (`GoalProjectionsView`: the portfolio projection with the view's
// default scenario, the thinned chart dates, the series and milestones, the
// SVG chart, the scenario card and the end values) for the 20 goals of the
// analysis benchmark on the large generated document (2,000 positions),
// against the planner's own computation for them (`projectPortfolio` with the
// same scenario). Goal: at most 2x. Each round takes a fresh document object,
// so that nothing is reused by identity (the view recomputes whenever the
// document changes). Runs in Debian's Chromium with React's production build.
// Run: node bench/workspace/goalProjection.run.mjs

import { createElement } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { portfolioProjectionDefaults, projectPortfolio } from "../../web/analysis/portfolioProjection";
import type { VoreviDocument } from "../../web/document/types";
import { GoalProjectionsView } from "../../web/workspace/goals/GoalProjectionsView";
import { benchmarkGoals } from "../domain/analysis";
import { generateHouseholdDocument } from "../domain/generator";

const now = new Date(2025, 5, 15, 12);

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)]!;
}

function timed(run: () => void): number {
  const start = performance.now();
  run();
  return performance.now() - start;
}

export interface GoalProjectionBenchmarkResult {
  readonly viewMs: number;
  readonly plannerMs: number;
  readonly points: number;
}

export function runGoalProjectionBenchmark(rounds = 9): GoalProjectionBenchmarkResult {
  const generated = generateHouseholdDocument({ scale: 1 });
  const base: VoreviDocument = { ...generated, investmentGoals: benchmarkGoals(generated) };
  const fresh = (): VoreviDocument => ({ ...base, savingsAccountAssets: [...base.savingsAccountAssets] });
  let points = 0;
  // Warm-up of both sides (module code, formatters).
  projectPortfolio(fresh(), portfolioProjectionDefaults, now);
  const views: number[] = [];
  const planners: number[] = [];
  for (let round = 0; round < rounds; round += 1) {
    const plannerDocument = fresh();
    planners.push(timed(() => (points = projectPortfolio(plannerDocument, portfolioProjectionDefaults, now).points.length)));
    const viewDocument = fresh();
    const element = document.createElement("div");
    element.style.width = "1100px";
    document.body.appendChild(element);
    const root = createRoot(element);
    views.push(timed(() => flushSync(() => root.render(createElement(GoalProjectionsView, { document: viewDocument, locale: "en", now: () => now })))));
    root.unmount();
    element.remove();
  }
  return { viewMs: median(views), plannerMs: median(planners), points };
}

export function formatGoalProjectionBenchmark(result: GoalProjectionBenchmarkResult): string {
  const ratio = result.viewMs / result.plannerMs;
  return [
    "goal projection view benchmark (20 goals, 2,000 positions; view's first render / the planner's projectPortfolio; goal <= 2x)",
    `  ${ratio.toFixed(2)}x ${ratio <= 2 ? "(met)" : "(missed)"}`,
    `    (median on this machine: view ${result.viewMs.toFixed(1)} ms, planner ${result.plannerMs.toFixed(1)} ms, ${result.points} monthly points)`,
  ].join("\n");
}

/** Loads the texts of every locale before the page renders (chromiumBench awaits it). */
export { loadAllLocaleCatalogs as loadTexts } from "../../web/i18n/messages";
