// Situation page render benchmark (see situationFigures.ts for the document):
// the page's first render against rendering the same figures as plain text
// (goal: at most 4x), in Debian's Chromium with React's production build.

import { createElement, type ReactNode } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { computeSituationFigures, type SituationFigures } from "../../web/analysis/situationFigures";
import { localIsoDate } from "../../web/document/dates";
import type { VoreviDocument } from "../../web/document/types";
import type { WorkspaceView } from "../../web/workspace/documentStore";
import { situationFormatters, situationLabels } from "../../web/workspace/situation/situationFormat";
import { SituationPageView } from "../../web/workspace/situation/SituationPage";
import { AllocationGrid, EvolutionSection, VariationHistorySection } from "../../web/workspace/situation/EvolutionSections";
import { MonthlyMovementsSection } from "../../web/workspace/situation/MonthlyMovementsSection";
import { WorkspaceContext, type WorkspaceApi } from "../../web/workspace/workspaceContext";
import { benchWorkspace } from "./benchWorkspace";
import { best, fresh, now, situationDocument, timed } from "./situationFigures";

function api(document: VoreviDocument): WorkspaceApi {
  const view = { document, hasOpenDocument: true, activePage: "situation", activeSection: "situation", dialogs: {} } as unknown as WorkspaceView;
  return benchWorkspace(document, view, localIsoDate(now));
}

function situationPage(document: VoreviDocument, figures: SituationFigures): ReactNode {
  const nothing = () => undefined;
  return createElement(
    WorkspaceContext.Provider,
    { value: api(document) },
    createElement(SituationPageView, {
      document,
      locale: "en",
      figures,
      formatters: situationFormatters("en", document.primaryCurrency, false),
      showGettingStarted: false,
      onShowChecks: nothing,
      onOpenVoreviGoal: nothing,
      onChangeAllocationView: nothing,
      onChangeEvolution: nothing,
      onHideGettingStarted: nothing,
      onStartSavings: nothing,
      onStartRealEstate: nothing,
      onStartInvestments: nothing,
      onStartOtherAssets: nothing,
      now,
    }),
  );
}

/** The same figures as plain text: one line per figure and per tile. */
function plainFigures(figures: SituationFigures): ReactNode {
  const lines = [
    `net ${figures.totalVoreviValue}`,
    `gross ${figures.grossVoreviValue}`,
    `gain ${figures.voreviPerformance?.amount ?? ""}`,
    `progress ${figures.voreviGoalProgress}`,
    `remaining ${figures.remainingToGoal}`,
    ...figures.voreviHistoryStats.map((stat) => `${stat.key} ${stat.performance?.amount ?? ""}`),
    `record ${figures.displayedHighestVoreviValue}`,
    ...figures.treemapItems.map((item) => `${item.label} ${item.detail} ${item.value}`),
  ];
  return createElement(
    "ul",
    null,
    lines.map((line, index) => createElement("li", { key: index }, line)),
  );
}

/** A React root in an element of its own inside `parent`. */
function pageRoot(parent: HTMLElement): { readonly root: ReturnType<typeof createRoot> } {
  const element = globalThis.document.createElement("div");
  parent.appendChild(element);
  return { root: createRoot(element) };
}

/** The parts the page mounts after its first render, as it mounts them. */
function stagedSections(document: VoreviDocument, figures: SituationFigures): Record<string, ReactNode> {
  const formatters = situationFormatters("en", document.primaryCurrency, false);
  return {
    allocation: createElement(AllocationGrid, { items: figures.treemapItems, locale: "en", formatCurrency: formatters.formatCurrencyValue }),
    evolution: createElement(EvolutionSection, {
      document,
      locale: "en",
      availableViews: figures.availableEvolutionViews,
      formatCurrency: formatters.formatCurrencyValue,
      formatSignedCurrency: formatters.formatSignedCurrency,
      onChange: () => undefined,
      now,
    }),
    variations: createElement(VariationHistorySection, { document, locale: "en", now }),
    movements: createElement(MonthlyMovementsSection, { document, locale: "en", formatters, now }),
  };
}

export interface RenderBenchmarkResult {
  readonly pageMs: number;
  readonly plainMs: number;
}

export function runRenderBenchmark(rounds = 11): RenderBenchmarkResult {
  const document = situationDocument();
  const pageTimes: number[] = [];
  const plainTimes: number[] = [];
  for (let round = 0; round < rounds; round += 1) {
    const forPage = fresh(document);
    const figures = computeSituationFigures(forPage, { labels: situationLabels("en"), now });
    // The page renders its top first and mounts its four lower parts in the
    // tasks after it: the top and each part are rendered here at once, each in
    // a root of its own, and their times add up to the page's.
    const pageElement = globalThis.document.createElement("div");
    globalThis.document.body.appendChild(pageElement);
    const roots = [pageRoot(pageElement)];
    let pageMs = timed(() => flushSync(() => roots[0]!.root.render(situationPage(forPage, figures))));
    for (const part of Object.values(stagedSections(forPage, figures))) {
      const partRoot = pageRoot(pageElement);
      roots.push(partRoot);
      pageMs += timed(() => flushSync(() => partRoot.root.render(part)));
    }
    pageTimes.push(pageMs);
    const tiles = pageElement.querySelectorAll(".distribution-grid-tile").length;
    if (tiles === 0 || pageElement.querySelector("#page-section-monthly-movements") === null) throw new Error("the situation page did not render");
    for (const { root } of roots) root.unmount();
    pageElement.remove();
    const plainElement = globalThis.document.createElement("div");
    globalThis.document.body.appendChild(plainElement);
    const plainRoot = createRoot(plainElement);
    plainTimes.push(timed(() => flushSync(() => plainRoot.render(plainFigures(figures)))));
    plainRoot.unmount();
    plainElement.remove();
  }
  return { pageMs: best(pageTimes), plainMs: best(plainTimes) };
}

export function formatRenderBenchmark(result: RenderBenchmarkResult): string {
  const ratio = result.pageMs / result.plainMs;
  return [
    `situation page render, top and lower parts: ${result.pageMs.toFixed(1)} ms`,
    `same figures as plain text: ${result.plainMs.toFixed(1)} ms`,
    `ratio ${ratio.toFixed(2)}x (goal: at most 4x)${ratio <= 4 ? "" : "  MISSED"}`,
  ].join("\n");
}


/** Where the page's render time goes: each lower part rendered alone (for investigation; `--parts`). */
export function renderParts(): Record<string, number> {
  const document = situationDocument();
  const parts: Record<string, number[]> = {};
  for (let round = 0; round < 5; round += 1) {
    const forPage = fresh(document);
    const figures = computeSituationFigures(forPage, { labels: situationLabels("en"), now });
    for (const [name, node] of Object.entries(stagedSections(forPage, figures))) {
      const element = globalThis.document.createElement("div");
      globalThis.document.body.appendChild(element);
      const root = createRoot(element);
      (parts[name] ??= []).push(timed(() => flushSync(() => root.render(node))));
      root.unmount();
      element.remove();
    }
  }
  return Object.fromEntries(Object.entries(parts).map(([name, values]) => [name, best(values)]));
}

/** Loads the texts of every locale before the page renders (chromiumBench awaits it). */
export { loadAllLocaleCatalogs as loadTexts } from "../../web/i18n/messages";
