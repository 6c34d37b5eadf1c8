// Scaling of opening a document and showing its situation page with the
// number of records: for owners, assets and supports in turn, a document with
// n and one with 10 n of them (each owner holding a share of a support, each
// support holding one savings account) is written as a container once; the
// measured step reads the container back (`readVoreviContainer`), computes
// the situation figures and renders the situation page (its four lower parts
// included), in Debian's Chromium with React's production build. Goal: ten
// times as many records take at most 12 times as long (scaling.run.mjs).

import { createElement, type ReactNode } from "react";
import { flushSync } from "react-dom";
import { createRoot } from "react-dom/client";
import { computeSituationFigures } from "../../web/analysis/situationFigures";
import { localIsoDate } from "../../web/document/dates";
import type { VoreviDocument } from "../../web/document/types";
import { readVoreviContainer, writeVoreviContainer } from "../../web/files/container";
import type { WorkspaceView } from "../../web/workspace/documentStore";
import { AllocationGrid, EvolutionSection, VariationHistorySection } from "../../web/workspace/situation/EvolutionSections";
import { MonthlyMovementsSection } from "../../web/workspace/situation/MonthlyMovementsSection";
import { situationFormatters, situationLabels } from "../../web/workspace/situation/situationFormat";
import { SituationPageView } from "../../web/workspace/situation/SituationPage";
import { WorkspaceContext } from "../../web/workspace/workspaceContext";
import { benchWorkspace } from "./benchWorkspace";
import { scaledDocument, type ScaledKind } from "./scalingDocument";

const now = new Date(2026, 5, 15, 12);

function situationPage(document: VoreviDocument): ReactNode {
  const figures = computeSituationFigures(document, { labels: situationLabels("en"), now });
  const formatters = situationFormatters("en", document.primaryCurrency, false);
  const view = { document, hasOpenDocument: true, activePage: "situation", activeSection: "situation", dialogs: {} } as unknown as WorkspaceView;
  const nothing = () => undefined;
  return createElement(
    WorkspaceContext.Provider,
    { value: benchWorkspace(document, view, localIsoDate(now)) },
    createElement(SituationPageView, {
      document,
      locale: "en",
      figures,
      formatters,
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
    createElement(AllocationGrid, { items: figures.treemapItems, locale: "en", formatCurrency: formatters.formatCurrencyValue }),
    createElement(EvolutionSection, {
      document,
      locale: "en",
      availableViews: figures.availableEvolutionViews,
      formatCurrency: formatters.formatCurrencyValue,
      formatSignedCurrency: formatters.formatSignedCurrency,
      onChange: nothing,
      now,
    }),
    createElement(VariationHistorySection, { document, locale: "en", now }),
    createElement(MonthlyMovementsSection, { document, locale: "en", formatters, now }),
  );
}

/** Opening the container bytes and showing the situation page once, in milliseconds. */
async function openAndShow(bytes: Uint8Array): Promise<number> {
  const element = globalThis.document.createElement("div");
  globalThis.document.body.appendChild(element);
  const root = createRoot(element);
  const start = performance.now();
  const { document } = await readVoreviContainer(bytes);
  flushSync(() => root.render(situationPage(document)));
  const elapsed = performance.now() - start;
  root.unmount();
  element.remove();
  return elapsed;
}

export interface ScalingFigure {
  readonly kind: ScaledKind;
  readonly count: number;
  readonly smallMs: number;
  readonly largeMs: number;
  readonly ratio: number;
}

/** The best of `rounds` runs at n and at 10 n for each kind. */
export async function runScalingBenchmark(count = 1000, rounds = 3, kinds: readonly ScaledKind[] = ["owners", "assets", "supports"]): Promise<ScalingFigure[]> {
  const figures: ScalingFigure[] = [];
  for (const kind of kinds) {
    const small = await writeVoreviContainer(scaledDocument(kind, count));
    const large = await writeVoreviContainer(scaledDocument(kind, count * 10));
    const smallTimes: number[] = [];
    const largeTimes: number[] = [];
    for (let round = 0; round < rounds; round += 1) {
      smallTimes.push(await openAndShow(small));
      largeTimes.push(await openAndShow(large));
    }
    const smallMs = Math.min(...smallTimes);
    const largeMs = Math.min(...largeTimes);
    figures.push({ kind, count, smallMs, largeMs, ratio: largeMs / smallMs });
  }
  return figures;
}

export function formatScaling(figures: readonly ScalingFigure[]): string {
  return figures
    .map(
      (figure) =>
        `open + situation page, ${figure.kind}: ${figure.count * 10} / ${figure.count} = ${figure.largeMs.toFixed(0)} ms / ${figure.smallMs.toFixed(0)} ms = ${figure.ratio.toFixed(2)}x (goal: at most 12x)${figure.ratio <= 12 ? "" : " MISSED"}`,
    )
    .join("\n");
}

Object.assign(globalThis, { runScalingBenchmark, formatScaling });
