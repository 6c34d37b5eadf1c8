// The shared side panel of the workspace (checks and assistant): which tab
// shows, how wide it is, and the currency pairs that pages report for the
// checks of the open document.

import { clampAssistantPanelWidth, maximumAssistantPanelWidth, minimumAssistantPanelWidth } from "../app/settings";
import { currencyPairKey } from "../document/money";
import type { CurrencyPair } from "../document/types";
import type { Check } from "./portfolioChecks";

export type SidePanelTab = "assistant" | "checks";

/** The tab shown: checks when open and active, else the assistant when visible, else checks. */
export function shownSidePanelTab(checksOpen: boolean, active: SidePanelTab, assistantOpen: boolean): SidePanelTab {
  if (checksOpen && active === "checks") return "checks";
  return assistantOpen ? "assistant" : "checks";
}

/** The tabs present, in their order: the assistant while visible, then checks while open. */
export function sidePanelTabs(checksOpen: boolean, assistantOpen: boolean): SidePanelTab[] {
  return [...(assistantOpen ? (["assistant"] as const) : []), ...(checksOpen ? (["checks"] as const) : [])];
}

/** The stored width clamped into 320..720, at most half the window (never under 320). */
export function appliedSidePanelWidth(stored: unknown, windowWidth: number): number {
  return Math.min(Math.max(minimumAssistantPanelWidth, Math.floor(windowWidth / 2)), clampAssistantPanelWidth(stored));
}

/** Pointer drags resize only in wide windows. */
export const sidePanelDragMinimumWindowWidth = 1180;

/** The width a key on the resize handle gives, or undefined for other keys (the panel is on the right: left widens). */
export function sidePanelWidthForKey(key: string, width: number): number | undefined {
  switch (key) {
    case "ArrowLeft":
      return clampAssistantPanelWidth(width + 20);
    case "ArrowRight":
      return clampAssistantPanelWidth(width - 20);
    case "Home":
      return minimumAssistantPanelWidth;
    case "End":
      return maximumAssistantPanelWidth;
    default:
      return undefined;
  }
}

/** The width during a pointer drag that started at `startX` with `startWidth`. */
export function draggedSidePanelWidth(startWidth: number, startX: number, currentX: number): number {
  return clampAssistantPanelWidth(startWidth + startX - currentX);
}

/** The extra pairs that pages and dialogs reported for one document. */
export interface SessionCurrencyPairs {
  readonly documentKey: string;
  readonly pairs: readonly CurrencyPair[];
}

export const noSessionCurrencyPairs: SessionCurrencyPairs = Object.freeze({ documentKey: "closed", pairs: Object.freeze([]) });

/**
 * Adds the reported pairs for the document `documentKey` (its path, or
 * "closed"): a pair whose key is already known replaces it; another document
 * key starts a new list. The same object comes back when nothing changes.
 */
export function rememberSessionCurrencyPairs(
  state: SessionCurrencyPairs,
  documentKey: string,
  reported: readonly CurrencyPair[],
): SessionCurrencyPairs {
  const base = state.documentKey === documentKey ? state.pairs : [];
  const byKey = new Map(base.map((pair) => [currencyPairKey(pair.from, pair.to), pair] as const));
  let changed = state.documentKey !== documentKey;
  for (const pair of reported) {
    const key = currencyPairKey(pair.from, pair.to);
    const known = byKey.get(key);
    if (known !== undefined && known.from === pair.from && known.to === pair.to) continue;
    byKey.set(key, { from: pair.from, to: pair.to });
    changed = true;
  }
  return changed ? { documentKey, pairs: [...byKey.values()] } : state;
}

/** What a checks link may name: the first entry of that kind concerning that account gets the focus. */
export interface ChecksTarget {
  readonly kind?: Check["kind"];
  readonly accountId?: string;
}

/** The id of the first check matching the target, or undefined. */
export function firstCheckFor(checks: readonly Check[], target: ChecksTarget): string | undefined {
  if (target.kind === undefined && target.accountId === undefined) return undefined;
  return checks.find(
    (check) =>
      (target.kind === undefined || check.kind === target.kind) && (target.accountId === undefined || check.accountIds.includes(target.accountId)),
  )?.id;
}
