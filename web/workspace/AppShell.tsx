// The root component of the application: the workspace around the one open
// document. It runs the page's start steps (useAppBoot), keeps the document
// store and its flows (workspaceCore.ts), and renders the welcome page while
// no document is open, otherwise the ribbon, the navigation and the active
// page, with every open dialog on top.

import { Suspense, useCallback, useEffect, useMemo, useRef, useState, useSyncExternalStore, type CSSProperties } from "react";
import { flushSync } from "react-dom";
import type { BootSession } from "../app/bootSession";
import type { RuntimeCapabilities } from "../app/runtime";
import { MAKER_WEBSITE } from "../app/identity";
import { openExternalUrl } from "../bridge/externalUrl";
import { defaultAssistantPanelWidth, defaultMcpSettings, updateAppSettings, type RecentFileEntry } from "../app/settings";
import type { BootWorkspace } from "../app/startup";
import { useAppBoot } from "../app/useAppBoot";
import { useApplicationUpdate } from "../app/useApplicationUpdate";
import { UpdateDialog } from "../app/UpdateDialog";
import type { CurrencyPair, VoreviDocument } from "../document/types";
import { FileEncryptionDialog } from "../files/FileEncryptionDialog";
import { FileOpenErrorDialog } from "../files/FileOpenErrorDialog";
import { RefreshCw } from "../dialogs/icons";
import { uiText } from "../dialogs/texts";
import type { Locale } from "../i18n/locales";
import type { DocumentUpdater, UpdateOptions } from "./documentStore";
import { keepPermissionBlocks } from "../mcp/session";
import { useMcpServer } from "../mcp/useMcpServer";
import { runtimeProfile } from "../app/runtime";
import { documentIdentity } from "./documentSession";
import { applicationFileService } from "./fileService";
import { lifecycleSlots, type FileEncryptionSlot, type FileOpenErrorSlot, type LifecycleFileService, type UnsavedChangesSlot } from "./lifecycle";
import { NewPortfolioDialog } from "./NewPortfolioDialog";
import { RibbonBar } from "./RibbonBar";
import { RefreshProgressDialog } from "./RefreshProgressDialog";
import { useMarketRefresh } from "./useMarketRefresh";
import { ExchangeRateRequiredDialog, MetalPriceRequiredDialog } from "./ReferencePrompts";
import { referenceRequestKey } from "./referenceAcquisition";
import { pairsToAcquire, useAutomaticAcquisition, useReferenceAcquisition } from "./useReferenceAcquisition";
import type { ReferenceAcquisition } from "./referenceAcquisition";
import { portfolioChecksOf, unorderedPairKey } from "./portfolioChecks";
import { budgetRequests, requestBudgetAccount } from "./budget/budgetRequests";
import { noSessionCurrencyPairs, rememberSessionCurrencyPairs, type SessionCurrencyPairs } from "./sidePanel";
import { useWorkspaceChecks, type WorkspaceChecks } from "./useWorkspaceChecks";
import { currencyPairKey } from "../document/money";
import { ProblemReportDialog } from "../market/ProblemReportDialog";
import { DesktopNavigation, SmartphoneNavigation, type NavigationItem } from "./Navigation";
import { revealNewItem as revealItem } from "./portfolio/reveal";
import { portfolioSections, undefinedDepositaryKey, noSupportKey } from "./portfolio/portfolioItems";
import { familyCollections } from "../document/constants";
import type { Family } from "../document/types";
import { scrollWorkspaceTo, trackActiveSection } from "./sectionScroll";
import { workspaceCommands } from "./workspaceCommands";
import { UnsavedChangesDialog } from "./UnsavedChangesDialog";
import { WelcomePage } from "./WelcomePage";
import { findRow, type OnDemandComponent, type PageProps } from "./wiring";
import { dialogRows, pageRows } from "./wiringTable";
import { WorkspaceContext, type WorkspaceApi } from "./workspaceContext";
import { ApplicationContext, type ApplicationApi } from "./applicationContext";
import { createWorkspaceCore, type WorkspaceCore } from "./workspaceCore";
import { statusLabel } from "./status";
import { OpenProgressIndicator } from "./OpenProgressIndicator";
import "./workspace.css";

/** Interval of the daily history extension. */
export const historyTickMs = 60_000;

declare global {
  interface Window {
    /** The open document and its mutation path, for end-to-end checks (what any script in the page can reach anyway). */
    __nestkeepWorkspace?: {
      readonly latestDocument: () => VoreviDocument;
      readonly updateDocument: (updater: DocumentUpdater, options?: UpdateOptions) => void;
      readonly revealNewItem: (family: Family, id: string) => void;
    };
  }
}

export interface AppShellProps {
  readonly session: BootSession;
  /** The file service of the flows; web/files by default. */
  readonly files?: LifecycleFileService;
}

const lifecycleSlotIds: ReadonlySet<string> = new Set(Object.values(lifecycleSlots));

/**
 * Loads the page an opened document shows first (the situation page) and
 * computes its figures ahead, then what the workspace around it works out on
 * its first render (the pairs to acquire, the checks), so that this render is
 * short. A failure here only leaves the work to that render.
 */
async function prepareFirstPage(document: VoreviDocument, locale: Locale, pause: () => Promise<void>): Promise<void> {
  const row = findRow(pageRows, "situation");
  try {
    if (row !== undefined) {
      await (row.component as Partial<OnDemandComponent<PageProps>>).preload?.();
      await pause();
      await row.prepare?.({ document, locale, pause });
      await pause();
    }
    // A new document session starts with every missing pair pending and no pair reported by a page.
    const pending = new Set(pairsToAcquire(document).map(unorderedPairKey));
    portfolioChecksOf(document, { pendingCurrencyKeys: pending, additionalCurrencyPairs: [] });
  } catch {
    // The page loads and computes on its first render, as it would without this.
  }
}

export function AppShell({ session, files = applicationFileService }: AppShellProps) {
  const typedSession = session as BootSession<VoreviDocument>;
  const workspaceRef = useRef<BootWorkspace<VoreviDocument> | null>(null);
  const boot = useAppBoot(typedSession, workspaceRef);
  const localeRef = useRef<Locale>(boot.locale);
  localeRef.current = boot.locale;
  const bootRef = useRef(boot);
  bootRef.current = boot;

  const checkForUpdatesRef = useRef<() => Promise<void>>(async () => undefined);
  const [core] = useState<WorkspaceCore>(() =>
    createWorkspaceCore({
      capabilities: session.capabilities,
      files,
      locale: () => localeRef.current,
      onRecentFiles: (list: readonly RecentFileEntry[]) => {
        bootRef.current.setRecentFiles(list);
        bootRef.current.setAppSettings((settings) => (settings ? { ...settings, recentFiles: list } : settings));
      },
      checkForUpdates: () => void checkForUpdatesRef.current(),
      undoPolicy: { blocksUndo: (slot) => findRow(dialogRows, slot)?.blocksUndo === true },
      prepareOpenedDocument: (document, pause) => prepareFirstPage(document, localeRef.current, pause),
    }),
  );
  // Set during render, before the start steps' effects read it.
  workspaceRef.current = core.boot;
  const { store, lifecycle, commands } = core;
  const view = useSyncExternalStore(store.subscribe, store.getView);
  const locale = boot.locale;
  const identity = documentIdentity(view.hasOpenDocument, view.currentFile, view.document);
  // The MCP server owns the document's session identity and revision; its
  // tool commits go through the store's single mutation path, at once.
  const mcp = useMcpServer({
    available: session.capabilities.canHostLocalMcpServer && boot.isSettingsLoaded,
    settings: boot.appSettings?.mcp ?? defaultMcpSettings(),
    document: view.hasOpenDocument ? view.document : null,
    documentIdentity: identity,
    updateDocument: (next) => {
      flushSync(() => store.updateDocument((latest) => keepPermissionBlocks(next, latest)));
      return store.latestDocument();
    },
    onError: (error) => store.reportError(error),
  });
  const documentSessionId = mcp.documentSessionId ?? "";
  const sessionRef = useRef(documentSessionId);
  sessionRef.current = documentSessionId;
  const acquisitionRef = useRef<ReferenceAcquisition | undefined>(undefined);
  const update = useApplicationUpdate({
    canCheckForUpdates: session.capabilities.canCheckForUpdates,
    appSettings: boot.appSettings,
    hasOpenDocument: view.hasOpenDocument,
    isSettingsLoaded: boot.isSettingsLoaded,
    isStartupFileChecked: boot.isStartupFileChecked,
    isDirty: view.isDirty,
    saveDocument: commands.saveDocument,
    onSettingsChange: (settings) => bootRef.current.setAppSettings(settings),
  });
  checkForUpdatesRef.current = update.handleCheckForUpdates;

  // Record highs after each render in which the document changed.
  useEffect(() => {
    store.applyRecordHighs();
  }, [store, view.document]);

  // Daily history extension: every minute and on every focus of the window.
  useEffect(() => {
    if (!view.hasOpenDocument) return undefined;
    const tick = () => store.extendHistoryToToday();
    const timer = setInterval(tick, historyTickMs);
    window.addEventListener("focus", tick);
    return () => {
      clearInterval(timer);
      window.removeEventListener("focus", tick);
    };
  }, [store, view.hasOpenDocument]);

  // The window itself scrolls to its origin when a document opens or closes,
  // in the frame that first paints it: scrolled in the task that renders a
  // document's page, the whole window would be laid out there first.
  const workspaceScroll = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const scrollToOrigin = () => {
      window.scrollTo?.(0, 0);
      workspaceScroll.current?.scrollTo?.(0, 0);
    };
    if (typeof requestAnimationFrame !== "function") {
      scrollToOrigin();
      return undefined;
    }
    const frame = requestAnimationFrame(scrollToOrigin);
    return () => cancelAnimationFrame(frame);
  }, [view.scrollResetToken]);

  // The sticky header's height, published for the fixed navigation and panels.
  const header = useRef<HTMLElement>(null);
  useEffect(() => {
    const root = document.documentElement;
    const element = header.current;
    if (!view.hasOpenDocument || element === null) {
      root.style.removeProperty("--app-sticky-header-height");
      return undefined;
    }
    const publish = () => root.style.setProperty("--app-sticky-header-height", `${Math.round(element.getBoundingClientRect().height)}px`);
    if (typeof ResizeObserver !== "function") {
      publish();
      return undefined;
    }
    // The observer reports the header's first size too, once the window is
    // laid out and before it is painted: measured here, the header of a
    // document being opened would force that first layout in the task that
    // renders it.
    const observer = new ResizeObserver(publish);
    observer.observe(element);
    return () => observer.disconnect();
  }, [view.hasOpenDocument]);

  const scrollMemory = useRef(new Map<string, number>());
  useEffect(() => {
    scrollMemory.current.clear();
  }, [view.scrollResetToken]);
  const afterTwoFrames = (run: () => void) => requestAnimationFrame(() => requestAnimationFrame(run));

  const sectionsOf = useCallback(
    (page: string) => findRow(pageRows, page)?.sections({ document: store.latestDocument(), locale, query: store.getView().portfolioSearch }) ?? [],
    [store, locale],
  );

  const showPage = useCallback(
    (page: string, section?: string) => {
      const current = store.getView();
      const scroller = workspaceScroll.current;
      if (scroller !== null && current.activePage !== page) scrollMemory.current.set(current.activePage, scroller.scrollTop);
      store.update({ activePage: page, activeSection: section ?? sectionsOf(page)[0]?.id ?? "situation" });
      if (current.activePage !== page) {
        requestAnimationFrame(() => workspaceScroll.current?.scrollTo?.({ top: scrollMemory.current.get(page) ?? 0, behavior: "instant" as ScrollBehavior }));
      }
    },
    [store, sectionsOf],
  );

  const selectSection = useCallback(
    (id: string) => {
      store.update({ activeSection: id });
      store.toggleExpanded(id, true);
      afterTwoFrames(() => {
        const element = document.getElementById(`page-section-${id}`);
        if (element && workspaceScroll.current) scrollWorkspaceTo(workspaceScroll.current, element);
      });
    },
    [store],
  );

  const revealNewItem = useCallback(
    (family: Family, id: string) => {
      const latest = store.latestDocument();
      const section = portfolioSections.find((entry) => entry.family === family);
      if (section === undefined) return;
      const record = (latest[familyCollections[family]] as readonly { id: string; supportId: string }[]).find((entry) => entry.id === id);
      const support = latest.supports.find((entry) => entry.id === record?.supportId);
      const scroller = workspaceScroll.current;
      if (scroller !== null && store.getView().activePage !== "portfolio") scrollMemory.current.set(store.getView().activePage, scroller.scrollTop);
      revealItem(
        store,
        {
          itemId: id,
          sectionId: section.id,
          familyKey: section.dialogFamily,
          depositaryKey: support?.depositaryId ? support.depositaryId : undefinedDepositaryKey,
          supportKey: support?.id ?? noSupportKey,
        },
        {
          afterTwoFrames,
          after: (ms, run) => void setTimeout(run, ms),
          scrollTo: (itemId, sectionId) => {
            const scrollerNow = workspaceScroll.current;
            const row = document.getElementById(`asset-row-${itemId}`);
            const target = row ?? document.getElementById(`page-section-${sectionId}`);
            if (scrollerNow && target) scrollWorkspaceTo(scrollerNow, target, { block: row ? "center" : "start" });
          },
        },
      );
    },
    [store],
  );

  const checksRef = useRef<WorkspaceChecks | null>(null);
  // The pairs pages and dialogs report for the open document: acquired and checked like the document's own.
  const documentKey = view.hasOpenDocument ? identity : "closed";
  const [reportedPairs, setReportedPairs] = useState<SessionCurrencyPairs>(noSessionCurrencyPairs);
  const sessionPairs = reportedPairs.documentKey === documentKey ? reportedPairs.pairs : noSessionCurrencyPairs.pairs;
  const documentKeyRef = useRef(documentKey);
  documentKeyRef.current = documentKey;
  const reportCurrencyPairs = useCallback(
    (pairs: readonly CurrencyPair[]) => setReportedPairs((state) => rememberSessionCurrencyPairs(state, documentKeyRef.current, pairs)),
    [],
  );
  const api: WorkspaceApi = useMemo(
    () => ({
      view,
      locale,
      capabilities: session.capabilities,
      appSettings: boot.appSettings,
      documentSessionId,
      currentSessionId: () => sessionRef.current,
      referenceAcquisition: () => acquisitionRef.current,
      today: boot.today,
      latestDocument: store.latestDocument,
      updateDocument: store.updateDocument,
      openDialog: (slot, params) => store.openDialog(slot, params),
      closeDialog: (slot) => store.closeDialog(slot),
      reportError: store.reportError,
      showPage,
      toggleExpanded: (key, expanded) => store.toggleExpanded(key, expanded),
      revealNewItem,
      setPortfolioSearch: (text) => store.update({ portfolioSearch: text }),
      commands,
      registerPendingEditFlush: core.registerPendingEditFlush,
      openChecks: (target) => checksRef.current?.openChecks(target),
      reportCurrencyPairs,
      reportCheckedMonth: (month) => budgetRequests.update({ checksMonth: month }),
    }),
    [view, locale, session.capabilities, boot.appSettings, documentSessionId, boot.today, store, showPage, commands, core, revealNewItem, reportCurrencyPairs],
  );

  useEffect(() => {
    window.__nestkeepWorkspace = Object.freeze({
      latestDocument: store.latestDocument,
      // Commits at once, as the MCP bridge's writes do, so that the next read sees the rendered result.
      updateDocument: (updater: DocumentUpdater, options?: UpdateOptions) => flushSync(() => store.updateDocument(updater, options)),
      revealNewItem,
    });
    return () => {
      delete window.__nestkeepWorkspace;
    };
  }, [store, revealNewItem]);

  const marketRefresh = useMarketRefresh(store, locale);
  const canRefreshValues = session.capabilities.canRefreshOstrelValues;
  const references = useReferenceAcquisition(view.hasOpenDocument ? identity : "closed", store, canRefreshValues);
  acquisitionRef.current = references.acquisition;
  const acquisitionState = useAutomaticAcquisition(
    store,
    view.document,
    view.hasOpenDocument,
    canRefreshValues,
    references.acquisition,
    documentSessionId,
    undefined,
    sessionPairs,
  );
  const prompt = references.pending;
  // The checks follow the month the budget page shows (the current month for each new document session).
  const budgetState = useSyncExternalStore(budgetRequests.subscribe, budgetRequests.get);
  useEffect(() => budgetRequests.reset(), [documentSessionId]);
  const checks = useWorkspaceChecks({
    locale,
    document: view.document,
    hasOpenDocument: view.hasOpenDocument,
    extraPairs: sessionPairs,
    month: budgetState.checksMonth,
    documentSessionId,
    pendingPairKeys: acquisitionState.pendingPairKeys,
    busy: marketRefresh.progress.isRunning || !boot.isStartupFileChecked || prompt !== undefined,
    appSettings: boot.appSettings,
    setAppSettings: (settings) => bootRef.current.setAppSettings(settings),
    reportError: store.reportError,
    onCorrectRate: (pair) => {
      // A stored (unusable) rate is corrected in the portfolio properties; a pair with no record at all gets its own prompt.
      const stored = Object.values(store.latestDocument().exchangeRates ?? {}).some(
        (record) => currencyPairKey(record.from, record.to) === currencyPairKey(pair.from, pair.to) || currencyPairKey(record.to, record.from) === currencyPairKey(pair.from, pair.to),
      );
      if (stored && hasDialog("entity-dialog")) store.openDialog("entity-dialog", { kind: "properties", tab: "exchange_rates", highlightedPairs: [pair] });
      else setRateCorrection(pair);
    },
    assistant: {
      canUseLocalAiAgent: session.capabilities.canUseLocalAiAgent,
      applicationVersion: update.applicationVersion,
      platform: runtimeProfile,
      getApplicationContext: mcp.getApplicationContext,
      onOpenSettings: () => {
        if (hasDialog("application-settings")) store.openDialog("application-settings", { initialTab: "local-ai" });
      },
    },
    onReviewBudget: findRow(pageRows, "budget")
      ? (accountId) => {
          showPage("budget");
          if (accountId !== undefined) requestBudgetAccount(accountId);
        }
      : undefined,
  });
  checksRef.current = checks;
  // The budget page's checks links.
  useEffect(() => {
    const request = budgetState.showChecks;
    if (request !== undefined) checks.openChecks({ kind: request.kind, ...(request.accountId !== undefined ? { accountId: request.accountId } : {}) });
  }, [budgetState.showChecks]); // eslint-disable-line react-hooks/exhaustive-deps
  const application: ApplicationApi = {
    appSettings: boot.appSettings,
    recentFiles: boot.recentFiles,
    adoptSettings: (settings) => bootRef.current.setAppSettings(settings),
    setLocale: (next) => bootRef.current.setLocale(next),
    setRecentFiles: (list) => bootRef.current.setRecentFiles(list),
    mcp,
    update,
    showAssistant: () => checks.userIntent("assistant"),
    openExternalLink: (url = MAKER_WEBSITE) => void openExternalUrl(url).catch(() => store.openDialog("link-error", { url })),
  };
  const [rateCorrection, setRateCorrection] = useState<{ readonly from: string; readonly to: string } | undefined>(undefined);
  const [problemReportOpen, setProblemReportOpen] = useState(false);
  // Opening or closing a document cancels a refresh under way.
  useEffect(() => {
    core.setRefreshCanceller(marketRefresh.cancel);
    return () => core.setRefreshCanceller(undefined);
  }, [core, marketRefresh.cancel]);

  const unlockBusy = (view.dialogs[lifecycleSlots.fileEncryption] as FileEncryptionSlot | undefined)?.busy === true;
  const busy = !boot.isStartupFileChecked || unlockBusy;
  const style = { "--assistant-panel-width": `${checks.width}px` } as CSSProperties;
  const activeRow = findRow(pageRows, view.activePage) ?? pageRows[0];
  const activePage = activeRow?.id ?? view.activePage;
  const ActivePage = activeRow?.component;
  const hasDialog = (slot: string) => findRow(dialogRows, slot) !== undefined;
  const sections = useMemo(
    () => (view.hasOpenDocument && activeRow ? activeRow.sections({ document: view.document, locale, query: view.portfolioSearch }) : []),
    [view.hasOpenDocument, activeRow, view.document, locale, view.portfolioSearch, budgetState],
  );
  const navigationItems: NavigationItem[] = pageRows
    .filter((row) => row.available?.(session.capabilities) ?? true)
    .map((row) => ({
      id: row.id,
      label: row.label?.(locale) ?? uiText(locale, row.labelKey),
      shortLabel: row.label?.(locale) ?? uiText(locale, row.shortLabelKey ?? row.labelKey),
      icon: row.icon,
      badge: row.badge?.({ document: view.document, today: boot.today }),
    }));
  const commandMap = workspaceCommands({
    locale,
    view: { ...view, activePage },
    commands,
    updateDocument: store.updateDocument,
    openDialog: (slot, params) => store.openDialog(slot, params),
    hasDialog,
    onRefreshPrices: session.capabilities.canRefreshOstrelValues ? () => void marketRefresh.refresh() : undefined,
    onReportProblem: session.capabilities.canReportProblems ? () => setProblemReportOpen(true) : undefined,
    onShowGettingStarted: findRow(pageRows, "situation")
      ? () => {
          store.updateDocument((latest) => (latest.showGettingStarted ? latest : { ...latest, showGettingStarted: true }), { undoable: false });
          showPage("situation", "getting-started");
          afterTwoFrames(() => {
            const card = document.getElementById("page-section-getting-started");
            if (card && workspaceScroll.current) scrollWorkspaceTo(workspaceScroll.current, card, { behavior: "instant" as ScrollBehavior });
          });
        }
      : undefined,
    updates: session.capabilities.canCheckForUpdates
      ? { check: () => void update.handleCheckForUpdates(), checking: update.updateDialog.isOpen && update.updateDialog.status === "checking" }
      : undefined,
    checks: { open: checks.open, unread: checks.unread, count: checks.count, state: checks.state, toggle: checks.toggle },
    ...(checks.assistant !== undefined
      ? { assistant: { label: checks.assistant.label, visible: checks.assistant.visible, toggle: checks.assistant.toggle } }
      : {}),
    onGroupingChanged: () => {
      const keys = new Set([...store.getView().expandedKeys].filter((key) => !key.includes(":")));
      store.update({ expandedKeys: keys });
      workspaceScroll.current?.scrollTo?.({ top: 0, behavior: "smooth" });
    },
  });
  const hasOrganisation =
    view.document.depositaries.length > 0 ||
    view.document.supports.length > 0 ||
    portfolioSections.some((section) => (view.document[familyCollections[section.family]] as readonly unknown[]).length > 0);
  const search = activePage === "portfolio" && hasOrganisation ? { value: view.portfolioSearch, onChange: api.setPortfolioSearch } : undefined;

  // The current section stays one of the page's sections.
  useEffect(() => {
    if (!view.hasOpenDocument) return;
    if (sections.length > 0 && !sections.some((section) => section.id === view.activeSection)) store.update({ activeSection: sections[0]!.id });
  }, [sections, view.activeSection, view.hasOpenDocument, store]);

  // Section tracking on scroll and resize.
  useEffect(() => {
    const scroller = workspaceScroll.current;
    if (!view.hasOpenDocument || scroller === null || sections.length === 0) return undefined;
    const ids = sections.map((section) => section.id);
    const track = () => {
      const current = trackActiveSection(scroller, ids);
      if (current !== undefined && current !== store.getView().activeSection) store.update({ activeSection: current });
    };
    scroller.addEventListener("scroll", track, { passive: true });
    window.addEventListener("resize", track);
    return () => {
      scroller.removeEventListener("scroll", track);
      window.removeEventListener("resize", track);
    };
  }, [view.hasOpenDocument, sections, store]);

  return (
    <WorkspaceContext.Provider value={api}>
      <main
        className={view.hasOpenDocument ? "app-shell document-open" : "app-shell"}
        style={style}
        aria-busy={busy ? "true" : undefined}
        data-testid="app-root"
        data-settings-loaded={String(boot.isSettingsLoaded)}
        data-startup-file-checked={String(boot.isStartupFileChecked)}
        data-dirty={String(view.isDirty)}
      >
        {view.hasOpenDocument ? (
          <>
            <header ref={header} className="app-sticky-header">
              <RibbonBar
                locale={locale}
                commands={commandMap}
                isDirty={view.isDirty}
                localAiEnabled={boot.appSettings?.localAi.enabled === true}
                recentFiles={boot.recentFiles}
                statusText={statusLabel(view.status, locale)}
                onOpenRecent={(entry) => void lifecycle.openRecentFile(entry)}
                onBrowse={() => void commands.openDocument()}
                onRefreshRecent={async () => {
                  try {
                    bootRef.current.setRecentFiles(await files.refreshRecentFiles());
                  } catch {
                    // The list stays as it was.
                  }
                }}
              />
              <SmartphoneNavigation
                locale={locale}
                items={navigationItems}
                sections={sections}
                activeItem={activePage}
                activeSection={view.activeSection}
                commands={commandMap}
                onSelectItem={(id) => showPage(id)}
                onSelectSection={selectSection}
              />
            </header>
            <DesktopNavigation
              locale={locale}
              items={navigationItems}
              sections={sections}
              activeItem={activePage}
              activeSection={view.activeSection}
              search={search}
              onSelectItem={(id) => showPage(id)}
              onSelectSection={selectSection}
            />
            <div ref={workspaceScroll} className={activePage === "budget" ? "workspace budget-workspace" : "workspace"}>
              <div className="content-panel">
                {ActivePage ? (
                  <Suspense fallback={null}>
                    <ActivePage document={view.document} locale={locale} />
                  </Suspense>
                ) : (
                  <h1 className="page-heading">{view.document.name}</h1>
                )}
              </div>
            </div>
          </>
        ) : boot.isStartupFileChecked ? (
          <WelcomePage
            locale={locale}
            version={update.applicationVersion}
            recentFiles={boot.recentFiles}
            onNew={() => void commands.newDocument()}
            onOpen={() => void commands.openDocument()}
            onOpenRecent={(entry) => void lifecycle.openRecentFile(entry)}
            onSettings={hasDialog("application-settings") ? () => store.openDialog("application-settings") : undefined}
            onAbout={hasDialog("about") ? () => store.openDialog("about") : undefined}
            update={session.capabilities.canCheckForUpdates ? update.welcomeUpdate : undefined}
            onOpenUpdate={() => void update.handleCheckForUpdates()}
          />
        ) : null}
        {boot.fallbackStatus ? (
          <p className="app-status-text" role="status">
            {boot.fallbackStatus}
          </p>
        ) : null}
        <OpenProgressIndicator progress={lifecycle.openProgress} locale={locale} />
      </main>
      {checks.panel}
      {rateCorrection && prompt === undefined ? (
        <ExchangeRateRequiredDialog
          key={`${rateCorrection.from}_${rateCorrection.to}`}
          pair={rateCorrection}
          locale={locale}
          nested
          onCancel={() => setRateCorrection(undefined)}
          onSave={(rate) => {
            const { from, to } = rateCorrection;
            store.updateDocument((latest) => ({
              ...latest,
              exchangeRates: { ...(latest.exchangeRates ?? {}), [currencyPairKey(from, to)]: { from, to, rate, updatedAt: new Date().toISOString() } },
            }));
            setRateCorrection(undefined);
          }}
        />
      ) : null}
      {prompt?.kind === "exchangeRate" ? (
        <ExchangeRateRequiredDialog
          key={referenceRequestKey(prompt)}
          pair={prompt}
          locale={locale}
          nested
          onCancel={() => references.complete(null)}
          onSave={(rate) => references.complete(rate)}
        />
      ) : null}
      {prompt?.kind === "metalPrice" ? (
        <MetalPriceRequiredDialog
          key={referenceRequestKey(prompt)}
          metal={prompt.metal}
          currency={prompt.currency}
          locale={locale}
          onCancel={() => references.complete(null)}
          onSave={(price) => references.complete(price)}
        />
      ) : null}
      {unlockBusy ? (
        <div className="document-closing-overlay" role="status" aria-live="polite">
          <div className="document-closing-card">
            <RefreshCw className="spinning" size={28} />
            <strong>{`${uiText(locale, "file.encryption.unlockTitle")}…`}</strong>
            <span>{uiText(locale, "file.encryption.working")}</span>
          </div>
        </div>
      ) : null}
      {marketRefresh.progress.isRunning ? (
        <RefreshProgressDialog locale={locale} progress={marketRefresh.progress} onCancel={marketRefresh.cancel} />
      ) : null}
      {problemReportOpen ? (
        <ProblemReportDialog
          locale={locale}
          appVersion={update.applicationVersion}
          preferences={boot.appSettings?.problemReport}
          onSavePreferences={async (preferences) => {
            const saved = await updateAppSettings((settings) => ({ ...settings, problemReport: preferences }));
            bootRef.current.setAppSettings(saved);
          }}
          onClose={() => setProblemReportOpen(false)}
        />
      ) : null}
      <LifecycleDialogs core={core} locale={locale} capabilities={session.capabilities} />
      {update.updateDialog.isOpen ? (
        <UpdateDialog
          locale={locale}
          currentVersion={update.applicationVersion}
          state={update.updateDialog}
          hasUnsavedChanges={view.isDirty}
          onInstall={() => void update.handleInstallUpdate()}
          onRetry={() => void update.handleCheckForUpdates()}
          onClose={update.handleCloseUpdateDialog}
        />
      ) : null}
      <ApplicationContext.Provider value={application}>
        {Object.entries(view.dialogs).map(([slot, params]) => {
          if (lifecycleSlotIds.has(slot)) return null;
          const row = findRow(dialogRows, slot);
          if (row === undefined) return null;
          const Dialog = row.component;
          return (
            <Suspense key={slot} fallback={null}>
              <Dialog params={params} locale={locale} close={() => store.closeDialog(slot)} />
            </Suspense>
          );
        })}
      </ApplicationContext.Provider>
    </WorkspaceContext.Provider>
  );
}

function LifecycleDialogs({ core, locale, capabilities }: {
  readonly core: WorkspaceCore;
  readonly locale: Locale;
  readonly capabilities: RuntimeCapabilities;
}) {
  const { store, lifecycle } = core;
  const dialogs = useSyncExternalStore(store.subscribe, () => store.getView().dialogs);
  const unsaved = dialogs[lifecycleSlots.unsavedChanges] as UnsavedChangesSlot | undefined;
  const encryption = dialogs[lifecycleSlots.fileEncryption] as FileEncryptionSlot | undefined;
  const openError = dialogs[lifecycleSlots.fileOpenError] as FileOpenErrorSlot | undefined;
  return (
    <>
      {dialogs[lifecycleSlots.newPortfolio] !== undefined ? (
        <NewPortfolioDialog locale={locale} onCancel={lifecycle.cancelNewPortfolio} onCreate={lifecycle.createNewPortfolio} />
      ) : null}
      {unsaved ? (
        <UnsavedChangesDialog
          locale={locale}
          canSave={capabilities.canSaveDocument}
          canConfigureAutomaticDocumentSave={capabilities.canConfigureAutomaticDocumentSave}
          initialAutoSave={unsaved.autoSave}
          onSave={(autoSave) => void lifecycle.answerUnsavedSave(autoSave)}
          onDiscard={lifecycle.answerUnsavedDiscard}
          onCancel={lifecycle.answerUnsavedCancel}
        />
      ) : null}
      {encryption ? (
        <FileEncryptionDialog
          locale={locale}
          mode={encryption.mode}
          fileName={encryption.file.name}
          error={encryption.error !== undefined ? uiText(locale, encryption.error) : undefined}
          busy={encryption.busy === true}
          onCancel={lifecycle.cancelFileEncryption}
          onSubmit={(submission) => void lifecycle.submitFileEncryption(submission)}
        />
      ) : null}
      {openError ? (
        <FileOpenErrorDialog
          locale={locale}
          fileName={openError.fileName}
          error={openError.error}
          code={openError.code}
          onUpdate={lifecycle.updateFromFileOpenError}
          onClose={lifecycle.closeFileOpenError}
        />
      ) : null}
    </>
  );
}
