// Budget page benchmark: switching to the next month on a budget of 10
// current and joint accounts with 500 entries (and a chain of surplus
// transfers), against the month computation plus the flow diagram's layout
// alone for the same month, both measured in the same run (goal: at most 3x).
// Rendering runs in Debian's Chromium with React's production build: the
// click on "Next month" is a discrete event, so React commits before it
// returns; the page is then laid out (its styles loaded) for the frame's figure,
// which the ratio is taken of. Each switch goes to a month not seen before (no
// cached work), two frames after the last one, as a user's next click comes.
// Run: node bench/workspace/budget.run.mjs

import { createElement } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { addMonthsToMonthKey } from "../../web/budget/calendar";
import { buildBudgetFlowGraph, projectBudgetFlowView } from "../../web/budget/flows";
import { computeBudgetMonth } from "../../web/budget/month";
import { budgetLedgerRows } from "../../web/budget/ledger";
import { resolveAllBudgetEntries } from "../../web/budget/links";
import type { VoreviDocument } from "../../web/document/types";
import { BudgetPage } from "../../web/workspace/budget/BudgetPage";
import { layoutBudgetFlow } from "../../web/workspace/budget/flowLayout";
import { computeBudgetPageData } from "../../web/workspace/budget/pageData";
import { staticBudgetPageProps } from "../../web/workspace/budget/staticPageProps";
import { budgetBenchDocument } from "./budgetDocument";

export { budgetBenchDocument };

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

export interface BudgetBenchmark {
  readonly switchMs: number;
  /** The switch with the page laid out after it (what a frame holds). */
  readonly laidOutMs: number;
  readonly baselineMs: number;
  readonly entries: number;
  readonly accounts: number;
}

/** The month computation plus the diagram layout of one month, alone (a fresh copy of the document: nothing cached). */
function baselineOnce(document: VoreviDocument, month: string): number {
  const fresh: VoreviDocument = { ...document, budgets: document.budgets.map((budget) => ({ ...budget })) };
  const started = performance.now();
  const result = computeBudgetMonth(fresh, month, { resolvedEntries: resolveAllBudgetEntries(fresh) });
  layoutBudgetFlow(projectBudgetFlowView(buildBudgetFlowGraph(fresh, month, result, resolveAllBudgetEntries(fresh)), "global"));
  return performance.now() - started;
}

/** The page rendered on the benchmark's document, and a month switch that checks the month it shows. */
export function mountBudgetPage(): { readonly switchMonth: () => void; readonly unmount: () => void; readonly container: HTMLElement } {
  const document = budgetBenchDocument();
  const container = window.document.createElement("div");
  window.document.body.append(container);
  const root = createRoot(container);
  flushSync(() => root.render(createElement(BudgetPage, staticBudgetPageProps(document))));
  const next = container.querySelector<HTMLButtonElement>('button[aria-label="Next month"]');
  if (next === null) throw new Error("no next-month button");
  return {
    container,
    switchMonth: () => flushSync(() => next.click()),
    unmount: () => {
      root.unmount();
      container.remove();
    },
  };
}

/**
 * Resolves once the browser has rendered two frames: the page's observers (what is near the screen,
 * which parts are skipped while off it) have answered, as they have by the time a user clicks again.
 */
export function afterFrames(): Promise<void> {
  const frame = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  return frame().then(frame);
}

export async function runBudgetBenchmark(rounds = 12): Promise<BudgetBenchmark> {
  const document = budgetBenchDocument();
  const current = "2026-12";
  const { container, switchMonth, unmount } = mountBudgetPage();
  // Warm-up: two switches and two baselines.
  await afterFrames();
  switchMonth();
  await afterFrames();
  switchMonth();
  await afterFrames();
  baselineOnce(document, addMonthsToMonthKey(current, 2));
  baselineOnce(document, addMonthsToMonthKey(current, 2));
  const switches: number[] = [];
  const baselines: number[] = [];
  const laidOut: number[] = [];
  for (let round = 0; round < rounds; round += 1) {
    const month = addMonthsToMonthKey(current, 3 + round);
    baselines.push(baselineOnce(document, month));
    const started = performance.now();
    switchMonth();
    switches.push(performance.now() - started);
    void container.offsetHeight;
    laidOut.push(performance.now() - started);
    const shown = container.querySelector(".budget-month-input") as HTMLInputElement;
    if (shown.value !== month) throw new Error(`the page shows ${shown.value}, not ${month}`);
    await afterFrames();
  }
  unmount();
  return { switchMs: median(switches), laidOutMs: median(laidOut), baselineMs: median(baselines), entries: 500, accounts: 10 };
}

/** Where a switch's time goes: the page's derived data alone, for a month not seen before. */
export function budgetPageParts(): Record<string, number> {
  const document = budgetBenchDocument();
  const times: Record<string, number> = {};
  const time = (name: string, run: () => void) => {
    const started = performance.now();
    run();
    times[name] = performance.now() - started;
  };
  time("data month+1", () => computeBudgetPageData(document, "2027-01", "2026-12"));
  time("data month+2", () => computeBudgetPageData(document, "2027-02", "2026-12"));
  let data = computeBudgetPageData(document, "2027-04", "2026-12");
  time("data month+4", () => (data = computeBudgetPageData(document, "2027-05", "2026-12")));
  time("ledger rows of the 10 accounts", () => {
    for (const budget of data.effective.budgets) {
      budgetLedgerRows({ document: data.effective, budget, month: "2027-05", fullMonth: data.fullMonth, pendingMonth: data.pendingMonth, resolvedEntries: data.resolved });
    }
  });
  time("flow layout", () => layoutBudgetFlow(projectBudgetFlowView(data.graph, "global")));
  return times;
}

export function formatBudgetPageBenchmark(result: BudgetBenchmark): string {
  const ratio = result.laidOutMs / result.baselineMs;
  return [
    `budget page, ${result.accounts} accounts and ${result.entries} entries: switching to the next month, the switch and the page's layout after it (what the frame holds): ${result.laidOutMs.toFixed(1)} ms (goal: under 16 ms on an idle machine)`,
    `  of which the switch's commit: ${result.switchMs.toFixed(1)} ms`,
    `  baseline (computeBudgetMonth + flow diagram layout of the same month): ${result.baselineMs.toFixed(1)} ms`,
    `  ratio ${ratio.toFixed(2)}x (goal: at most 3x) ${ratio <= 3 ? "met" : "MISSED"}`,
  ].join("\n");
}

/** Loads the texts of every locale before the page renders (chromiumBench awaits it). */
export { loadAllLocaleCatalogs as loadTexts } from "../../web/i18n/messages";
