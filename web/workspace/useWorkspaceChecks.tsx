// The checks of the open document as the workspace runs them: the computed
// list (with the month and the pairs that pages report), the read state, the
// shared side panel with its width, and the ways pages open the panel.

import { Suspense, useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import type { AssistantActivity } from "../assistant/assistantPanelModel";
import type { McpApplicationContext } from "../mcp/context";
import type { LocalAiTextKey } from "../local-ai/messages";
import { updateAppSettings, type AppSettings } from "../app/settings";
import { currencyPairKey } from "../document/money";
import type { CurrencyPair, VoreviDocument } from "../document/types";
import type { Locale } from "../i18n/locales";
import { checksStateOf, type ChecksState } from "./checksTexts";
import { PortfolioChecksPanel } from "./PortfolioChecksPanel";
import { portfolioChecksOf, type Check } from "./portfolioChecks";
import {
  appliedSidePanelWidth,
  firstCheckFor,
  type ChecksTarget,
  type SidePanelTab,
} from "./sidePanel";
import { usePortfolioChecks } from "./usePortfolioChecks";
import { sidePanelTabId, WorkspaceSidePanel } from "./WorkspaceSidePanel";
import { onDemand } from "./wiring";

const AssistantSlot = onDemand(() => import("./AssistantSlot").then((module) => module.AssistantSlot));

// The local-AI texts (fourteen locales) load once the local AI is enabled, not with the page.
type LocalAiTexts = typeof import("../local-ai/messages");
let loadedLocalAiTexts: LocalAiTexts | undefined;

/** The local-AI texts once `wanted` (loaded on the first render that wants them; kept for the page's life). */
function useLocalAiTexts(wanted: boolean): LocalAiTexts | undefined {
  const [texts, setTexts] = useState(loadedLocalAiTexts);
  useEffect(() => {
    if (!wanted || texts !== undefined) return;
    let live = true;
    import("../local-ai/messages").then(
      (module) => {
        loadedLocalAiTexts = module;
        if (live) setTexts(module);
      },
      (error: unknown) => console.error("loading the local-AI texts failed", error),
    );
    return () => {
      live = false;
    };
  }, [wanted, texts]);
  return texts;
}

/** What the assistant tab needs from the workspace. */
export interface WorkspaceAssistantInput {
  readonly canUseLocalAiAgent: boolean;
  readonly applicationVersion: string;
  readonly platform: string;
  readonly getApplicationContext: () => McpApplicationContext;
  /** Opens the application settings on their Local AI tab. */
  readonly onOpenSettings: () => void;
}

export interface WorkspaceChecksInput {
  readonly locale: Locale;
  readonly document: VoreviDocument;
  readonly hasOpenDocument: boolean;
  readonly documentSessionId: string;
  readonly pendingPairKeys: ReadonlySet<string>;
  /** The pairs pages and dialogs reported for this document (`rememberSessionCurrencyPairs`). */
  readonly extraPairs: readonly CurrencyPair[];
  /** The month ("YYYY-MM") the budget page shows; the current month when undefined. */
  readonly month: string | undefined;
  readonly busy: boolean;
  readonly appSettings: AppSettings | undefined;
  readonly setAppSettings: (settings: AppSettings) => void;
  readonly reportError: (error: unknown) => void;
  /** A missing rate to correct: the workspace shows where to enter it. */
  readonly onCorrectRate: (pair: CurrencyPair) => void;
  /** Present when the budget page exists: shows it and asks it to expand the account. */
  readonly onReviewBudget?: (accountId: string | undefined) => void;
  readonly assistant?: WorkspaceAssistantInput;
}

export interface WorkspaceChecks {
  readonly open: boolean;
  readonly unread: number;
  /** The number of active checks and their overall state. */
  readonly count: number;
  readonly state: ChecksState;
  readonly toggle: () => void;
  /** Opens the panel on its checks tab; a target focuses its first matching check. */
  readonly openChecks: (target?: ChecksTarget) => void;
  readonly userIntent: (intent: "checks" | "close-checks" | "assistant" | "close-assistant") => void;
  /** The side panel's width now applied, in pixels. */
  readonly width: number;
  readonly panel: ReactNode;
  /** The assistant command: present while the local AI is enabled. */
  readonly assistant?: {
    readonly visible: boolean;
    readonly activity: AssistantActivity;
    /** "Local AI assistant", or the activity's text while it is running or unread. */
    readonly label: string;
    readonly setVisible: (visible: boolean) => void;
    /** Hides the assistant while its tab shows, else shows it. */
    readonly toggle: () => void;
  };
}

const activityKeys = { idle: "title", running: "responseRunning", "ready-unread": "responseReady", "error-unread": "responseFailed" } as const;

function useWindowWidth(): number {
  const [width, setWidth] = useState(() => window.innerWidth);
  useEffect(() => {
    const update = () => setWidth(window.innerWidth);
    window.addEventListener("resize", update);
    return () => window.removeEventListener("resize", update);
  }, []);
  return width;
}

/** Where the focus goes once a tab of the side panel closed. */
function focusAfterClose(closed: SidePanelTab, stillShown: SidePanelTab | undefined): void {
  const visible = (element: Element | null): element is HTMLElement =>
    element instanceof HTMLElement && element.getClientRects().length > 0 && !(element as HTMLButtonElement).disabled;
  const candidates: (HTMLElement | null)[] = [
    stillShown ? document.getElementById(sidePanelTabId(stillShown)) : null,
    ...[...document.querySelectorAll(`[data-workspace-panel-command="${closed}"]`)].filter(visible),
    ...[...document.querySelectorAll(".compact-menu-button")].filter(visible),
    ...[...document.querySelectorAll(".app-header button, .workspace-header button")].filter(visible),
  ] as (HTMLElement | null)[];
  candidates.find(visible)?.focus();
}

export function useWorkspaceChecks(input: WorkspaceChecksInput): WorkspaceChecks {
  const { locale, document: doc, hasOpenDocument, documentSessionId, appSettings } = input;
  const sessionId = hasOpenDocument ? documentSessionId : undefined;
  const inputRef = useRef(input);
  inputRef.current = input;

  // Per document session the focus request restarts (the month and the reported pairs restart with their owners).
  const [focusRequest, setFocusRequest] = useState<{ readonly session: string | undefined; readonly id: string; readonly requestId: number } | undefined>();
  const checkedMonth = input.month;
  const extraPairs = input.extraPairs;
  const pendingText = [...input.pendingPairKeys].sort().join(",");
  const extraText = extraPairs.map((pair) => currencyPairKey(pair.from, pair.to)).join(",");

  const computed: readonly Check[] = useMemo(
    () =>
      hasOpenDocument
        ? portfolioChecksOf(doc, {
            ...(checkedMonth !== undefined ? { month: checkedMonth } : {}),
            pendingCurrencyKeys: new Set(pendingText ? pendingText.split(",") : []),
            additionalCurrencyPairs: extraPairs,
          })
        : [],
    // The texts stand for the sets and lists they were made from.
    [hasOpenDocument, doc, checkedMonth, pendingText, extraText], // eslint-disable-line react-hooks/exhaustive-deps
  );
  // The assistant's activity; a running request counts as busy for the checks' idle detection.
  const [activity, setActivity] = useState<AssistantActivity>("idle");
  const activityRef = useRef(activity);
  activityRef.current = activity;
  const checks = usePortfolioChecks(sessionId, computed, input.busy || activity === "running");
  const computedRef = useRef(computed);
  computedRef.current = computed;

  const openChecks = useCallback(
    (target: ChecksTarget = {}) => {
      checks.userIntent("checks");
      const id = firstCheckFor(computedRef.current, target);
      if (id !== undefined) setFocusRequest((before) => ({ session: sessionId, id, requestId: (before?.requestId ?? 0) + 1 }));
      requestAnimationFrame(() => document.getElementById(sidePanelTabId("checks"))?.focus());
    },
    [checks.userIntent, sessionId], // eslint-disable-line react-hooks/exhaustive-deps
  );

  // Width: the stored one (or the one being dragged), at most half the window.
  const windowWidth = useWindowWidth();
  const [liveWidth, setLiveWidth] = useState<number | undefined>(undefined);
  const storedWidth = appSettings?.localAi.assistantPanelWidth;
  const width = appliedSidePanelWidth(liveWidth ?? storedWidth, windowWidth);
  const onWidthChange = useCallback((next: number, store: boolean) => {
    setLiveWidth(next);
    if (!store) return;
    updateAppSettings((settings) => ({ ...settings, localAi: { ...settings.localAi, assistantPanelWidth: next } }))
      .then((saved) => inputRef.current.setAppSettings(saved))
      .catch((error: unknown) => inputRef.current.reportError(error))
      .finally(() => setLiveWidth(undefined));
  }, []);

  // The assistant: mounted while the local AI is enabled, visible while the settings show it.
  const assistantInput = input.assistant;
  const localAi = appSettings?.localAi;
  const localAiTexts = useLocalAiTexts(assistantInput?.canUseLocalAiAgent === true && localAi?.enabled === true);
  // The assistant appears with its texts (a few milliseconds after the settings enable it).
  const assistantEnabled = assistantInput?.canUseLocalAiAgent === true && localAi?.enabled === true && localAiTexts !== undefined;
  const localAiText = (key: LocalAiTextKey) => localAiTexts?.localAiText(locale, key) ?? "";
  const assistantVisible = assistantEnabled && localAi?.assistantPanelVisible === true;
  const assistantShownTab = assistantVisible && !(checks.open && checks.active === "checks");
  // Without the panel (local AI switched off, no document) there is no activity to show.
  const assistantMounted = assistantEnabled && hasOpenDocument;
  useEffect(() => {
    if (!assistantMounted) setActivity("idle");
  }, [assistantMounted]);
  const setAssistantVisible = useCallback(
    (visible: boolean) => {
      checks.userIntent(visible ? "assistant" : "close-assistant");
      if (visible && activityRef.current !== "running") setActivity("idle");
      updateAppSettings((settings) => ({ ...settings, localAi: { ...settings.localAi, assistantPanelVisible: visible } }))
        .then((saved) => inputRef.current.setAppSettings(saved))
        .catch((error: unknown) => inputRef.current.reportError(error));
    },
    [checks.userIntent], // eslint-disable-line react-hooks/exhaustive-deps
  );
  const hideReportWarning = useCallback(async () => {
    const saved = await updateAppSettings((settings) => ({ ...settings, localAi: { ...settings.localAi, hideDiagnosticReportWarning: true } }));
    inputRef.current.setAppSettings(saved);
  }, []);

  const onClose = (tab: SidePanelTab) => {
    if (tab === "checks") checks.userIntent("close-checks");
    else setAssistantVisible(false);
    requestAnimationFrame(() => focusAfterClose(tab, undefined));
  };
  const onCorrect = (check: Check): (() => void) | undefined => {
    if (check.kind === "currency" && check.pair) {
      const pair = check.pair;
      return () => inputRef.current.onCorrectRate(pair);
    }
    const review = input.onReviewBudget;
    if (check.kind === "transfer-cycle" || check.impacts.includes("budget")) return review ? () => review(check.accountIds[0]) : undefined;
    return undefined;
  };

  const panel = hasOpenDocument ? (
    <WorkspaceSidePanel
      locale={locale}
      checksOpen={checks.open}
      assistantOpen={assistantVisible}
      active={checks.active}
      onSelect={(tab) => (tab === "assistant" ? setAssistantVisible(true) : checks.userIntent(tab))}
      onClose={onClose}
      width={width}
      onWidthChange={onWidthChange}
      content={{
        checks: (
          <PortfolioChecksPanel
            locale={locale}
            entries={checks.entries}
            documentOpen={hasOpenDocument}
            pendingRates={input.pendingPairKeys.size > 0}
            onRead={checks.markRead}
            onCorrect={onCorrect}
            active={checks.open && checks.active === "checks"}
            focusRequest={focusRequest?.session === sessionId ? focusRequest : undefined}
          />
        ),
        ...(assistantEnabled && assistantInput !== undefined && localAi !== undefined
          ? {
              assistantTitle: localAiText("title"),
              assistant: (
                <Suspense fallback={null}>
                  <AssistantSlot
                    locale={locale}
                    settings={localAi}
                    documentSessionId={documentSessionId}
                    visible={assistantShownTab}
                    applicationVersion={assistantInput.applicationVersion}
                    platform={assistantInput.platform}
                    getApplicationContext={assistantInput.getApplicationContext}
                    onOpenSettings={assistantInput.onOpenSettings}
                    onActivityChange={setActivity}
                    onHideDiagnosticReportWarning={hideReportWarning}
                  />
                </Suspense>
              ),
            }
          : {}),
      }}
    />
  ) : null;

  return {
    open: checks.open,
    unread: checks.unread,
    count: checks.entries.length,
    state: checksStateOf(checks.entries.map((entry) => entry.check.severity)),
    toggle: () => (checks.open ? checks.userIntent("close-checks") : openChecks()),
    openChecks,
    // The side panel's user intents (the settings dialog's "assistant" when local AI is switched on).
    userIntent: checks.userIntent,
    width,
    panel,
    ...(assistantEnabled
      ? { assistant: { visible: assistantVisible, activity, label: localAiText(activityKeys[activity]), setVisible: setAssistantVisible, toggle: () => setAssistantVisible(!assistantShownTab) } }
      : {}),
  };
}
