// Portfolio page benchmark, each figure against a plain React list measured
// in the same run, on the generated household document (2,000 positions):
// - the first render of the page against rendering the 2,000 names as a
//   plain list (goal: at most 4x);
// - one search keystroke on the page against filtering the plain list and
//   rendering it again (goal: at most 2x), and against its floor: the same
//   filter, then the lines on screen after the keystroke (its card headers,
//   support rows and position rows within the window's height, with their
//   texts and icons) drawn as plain rows, with no virtualiser (goal: at most
//   1.3x). Both are also printed with the layout that follows them (what the
//   frame holds before its paint).
// Rendering runs in Debian's Chromium (the page's real DOM) with React's
// production build, through react-dom's client with flushSync.
// Run: node bench/workspace/portfolio.run.mjs

import { createElement, type ReactNode } from "react";
import { flushSync } from "react-dom";
import { createRoot, type Root } from "react-dom/client";
import type { VoreviDocument } from "../../web/document/types";
import { portfolioItems, normalizeSearchQuery } from "../../web/workspace/portfolio/portfolioItems";
import { PortfolioPage } from "../../web/workspace/portfolio/PortfolioPage";
import type { WorkspaceView } from "../../web/workspace/documentStore";
import { WorkspaceContext, type WorkspaceApi } from "../../web/workspace/workspaceContext";
import { generateHouseholdDocument } from "../domain/generator";
import { benchWorkspace } from "./benchWorkspace";
import { familyCards, searchPortfolio } from "../../web/workspace/portfolio/portfolioGroups";
import { itemTypeLabels } from "../../web/workspace/portfolio/labels";
import { netVorevi } from "../../web/document/valuation";
import { Pencil } from "../../web/dialogs/icons";

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function view(document: VoreviDocument, search: string): WorkspaceView {
  return {
    document,
    hasOpenDocument: true,
    currentFile: undefined,
    isDirty: false,
    status: { kind: "saved" },
    undoDepth: 0,
    activePage: "portfolio",
    activeSection: "savings",
    activeRibbonTab: "home",
    dialogs: {},
    refreshRunning: false,
    portfolioSearch: search,
    expandedKeys: new Set(),
    scrollResetToken: 0,
    highlightedItemId: undefined,
  };
}

function api(document: VoreviDocument, search: string): WorkspaceApi {
  return benchWorkspace(document, view(document, search), "2026-03-10");
}

function page(document: VoreviDocument, search: string): ReactNode {
  return createElement(WorkspaceContext.Provider, { value: api(document, search) }, createElement(PortfolioPage, { document, locale: "en" }));
}

function plainList(names: readonly string[]): ReactNode {
  return createElement(
    "ul",
    null,
    names.map((name, index) => createElement("li", { key: index }, name)),
  );
}

/** A line the page shows: a position row (its title, details, value and performance), or a header's texts. */
interface ScreenLine {
  readonly position: boolean;
  readonly texts: readonly string[];
  readonly icons: number;
}

/** The lines of `element` on screen (in the window's height once laid out; the page may render more around them). */
function screenLines(element: HTMLElement): ScreenLine[] {
  const onScreen = (line: HTMLElement) => {
    const box = line.getBoundingClientRect();
    return box.bottom > 0 && box.top < window.innerHeight;
  };
  return [...element.querySelectorAll<HTMLElement>("li.asset-row, .portfolio-row-header, .section-card-header")].filter(onScreen).map((line) => ({
    position: line.matches("li.asset-row"),
    texts: line.matches("li.asset-row")
      ? [".asset-row-title", ".asset-row-details", ".asset-row-value", ".asset-row-performance"].map((selector) => line.querySelector(selector)?.textContent ?? "")
      : [...line.querySelectorAll("h2, strong, span:not(:has(*))")].map((part) => part.textContent ?? ""),
    icons: line.querySelectorAll("svg").length,
  }));
}

/** The floor's rows: each line as the page draws it, in plain elements, its icons the page's own. */
function plainLines(lines: readonly ScreenLine[]): ReactNode {
  const icons = (count: number) => Array.from({ length: count }, (_, index) => createElement(Pencil, { key: index, size: 18 }));
  return createElement(
    "ul",
    null,
    lines.map((line, index) =>
      line.position
        ? createElement(
            "li",
            { key: index, className: "asset-row" },
            createElement("span", { className: "asset-row-picture" }),
            createElement("span", { className: "asset-row-main" }, createElement("strong", null, line.texts[0]), createElement("span", null, line.texts[1])),
            createElement("span", { className: "asset-row-figures" }, createElement("strong", null, line.texts[2]), createElement("span", null, line.texts[3])),
            createElement("button", { type: "button", "aria-label": line.texts[0] }, icons(Math.max(0, line.icons - 1))),
            createElement("button", { type: "button", "aria-label": line.texts[0] }, icons(Math.min(1, line.icons))),
          )
        : createElement(
            "li",
            { key: index },
            createElement("button", { type: "button" }, icons(line.icons)),
            line.texts.map((text, part) => createElement("span", { key: part }, text)),
          ),
    ),
  );
}

function timed(run: () => void): number {
  const start = performance.now();
  run();
  return performance.now() - start;
}

function mount(): { root: Root; element: HTMLElement } {
  const element = document.createElement("div");
  document.body.appendChild(element);
  return { root: createRoot(element), element };
}

export interface PortfolioBenchmarkResult {
  readonly firstRenderMs: number;
  readonly plainRenderMs: number;
  readonly keystrokeMs: number;
  readonly plainFilterMs: number;
  /** The filter, then the lines on screen after the keystroke drawn as plain rows. */
  readonly screenFloorMs: number;
  readonly screenLines: number;
  /** The keystroke and the floor, each with the layout after it (what the frame holds before its paint). */
  readonly keystrokeFrameMs: number;
  readonly screenFloorFrameMs: number;
}

export function runPortfolioBenchmark(rounds = 9): PortfolioBenchmarkResult {
  const base = generateHouseholdDocument({ scale: 1 });
  const names = portfolioItems(base).map((item) => item.name);
  const first: number[] = [];
  const plain: number[] = [];
  const keystroke: number[] = [];
  const plainFilter: number[] = [];
  const screenFloor: number[] = [];
  const keystrokeFrame: number[] = [];
  const screenFloorFrame: number[] = [];
  let lineCount = 0;
  for (let round = 0; round < rounds; round += 1) {
    // A fresh document object each round, as after an open: nothing cached by identity.
    const document = { ...base, savingsAccountAssets: [...base.savingsAccountAssets] };
    const pageMount = mount();
    first.push(timed(() => flushSync(() => pageMount.root.render(page(document, "")))));
    keystroke.push(timed(() => flushSync(() => pageMount.root.render(page(document, "Savings 1")))));
    keystrokeFrame.push(keystroke[round] + timed(() => void pageMount.element.offsetHeight));
    const lines = screenLines(pageMount.element);
    lineCount = lines.length;
    pageMount.root.unmount();
    const floorMount = mount();
    flushSync(() => floorMount.root.render(plainLines([])));
    screenFloor.push(
      timed(() => {
        const query = normalizeSearchQuery("Savings 1", "en-US");
        names.filter((name) => normalizeSearchQuery(name, "en-US").includes(query));
        flushSync(() => floorMount.root.render(plainLines(lines)));
      }),
    );
    screenFloorFrame.push(screenFloor[round] + timed(() => void floorMount.element.offsetHeight));
    floorMount.root.unmount();
    const listMount = mount();
    plain.push(timed(() => flushSync(() => listMount.root.render(plainList(names)))));
    plainFilter.push(
      timed(() => {
        const query = normalizeSearchQuery("Savings 1", "en-US");
        const shown = names.filter((name) => normalizeSearchQuery(name, "en-US").includes(query));
        flushSync(() => listMount.root.render(plainList(shown)));
      }),
    );
    listMount.root.unmount();
  }
  return { firstRenderMs: median(first), plainRenderMs: median(plain), keystrokeMs: median(keystroke), plainFilterMs: median(plainFilter), screenFloorMs: median(screenFloor), screenLines: lineCount, keystrokeFrameMs: median(keystrokeFrame), screenFloorFrameMs: median(screenFloorFrame) };
}

/** Where a keystroke's time goes (for investigation). */
export function keystrokeParts(): Record<string, number> {
  const base = generateHouseholdDocument({ scale: 1 });
  const labels = { typeLabels: (item: Parameters<typeof itemTypeLabels>[0]) => itemTypeLabels(item, "en"), undefinedDepositary: "U", noSupport: "N" };
  const parts: Record<string, number> = {};
  const items = portfolioItems(base);
  parts.items = timed(() => portfolioItems(base));
  parts.firstSearch = timed(() => searchPortfolio(base, items, "Savings 1", "en", labels));
  const search = searchPortfolio(base, items, "Savings 1", "en", labels);
  parts.secondSearch = timed(() => searchPortfolio(base, items, "Savings 12", "en", labels));
  parts.cards = timed(() => familyCards(base, items, search, "en", () => "T", labels));
  parts.net = timed(() => netVorevi(base));
  return parts;
}

export function formatPortfolioBenchmark(result: PortfolioBenchmarkResult): string {
  const first = result.firstRenderMs / result.plainRenderMs;
  const keystroke = result.keystrokeMs / result.plainFilterMs;
  return [
    `portfolio page, first render of 2,000 positions: ${result.firstRenderMs.toFixed(1)} ms`,
    `  plain list of the 2,000 names:                 ${result.plainRenderMs.toFixed(1)} ms`,
    `  ratio ${first.toFixed(2)}x (goal <= 4x) ${first <= 4 ? "ok" : "MISSED"}`,
    `search keystroke on the page: ${result.keystrokeMs.toFixed(1)} ms`,
    `  plain list filter and render: ${result.plainFilterMs.toFixed(1)} ms`,
    `  ratio ${keystroke.toFixed(2)}x (goal <= 2x) ${keystroke <= 2 ? "ok" : "MISSED"}`,
    `  floor, the filter then the ${result.screenLines} lines on screen drawn as plain rows: ${result.screenFloorMs.toFixed(1)} ms`,
    `  ratio to the floor ${(result.keystrokeMs / result.screenFloorMs).toFixed(2)}x (goal <= 1.3x) ${result.keystrokeMs / result.screenFloorMs <= 1.3 ? "ok" : "MISSED"}`,
    `  with the layout after each (what the frame holds): ${result.keystrokeFrameMs.toFixed(1)} ms against the floor's ${result.screenFloorFrameMs.toFixed(1)} ms, ${(result.keystrokeFrameMs / result.screenFloorFrameMs).toFixed(2)}x`,
  ].join("\n");
}

/** Loads the texts of every locale before the page renders (chromiumBench awaits it). */
export { loadAllLocaleCatalogs as loadTexts } from "../../web/i18n/messages";

/** Keystrokes alone, each on a fresh document, for a profile (`runKeystroke` holds exactly what the benchmark times). */
export function profileKeystrokes(rounds = 30): number {
  const base = generateHouseholdDocument({ scale: 1 });
  let total = 0;
  for (let round = 0; round < rounds; round += 1) {
    const document = { ...base, savingsAccountAssets: [...base.savingsAccountAssets] };
    const pageMount = mount();
    flushSync(() => pageMount.root.render(page(document, "")));
    total += timed(function runKeystroke() {
      flushSync(() => pageMount.root.render(page(document, "Savings 1")));
    });
    pageMount.root.unmount();
  }
  return total / rounds;
}
