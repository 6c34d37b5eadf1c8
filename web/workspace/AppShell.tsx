// The root component of the application: the workspace around the one open
// document. It runs the page's start steps (useAppBoot), keeps the document
// store and its flows (workspaceCore.ts), and renders the welcome page while
// no document is open, otherwise the ribbon, the navigation and the active
// page, with every open dialog on top.

import { Suspense, useCallback, useEffect, useMemo, useRef, useState, useSyncExternalStore, type CSSProperties, type RefObject } from "react";
import { flushSync } from "react-dom";
import type { BootSession } from "../app/bootSession";
import { MAKER_WEBSITE } from "../app/identity";
import { openExternalUrl } from "../bridge/externalUrl";
import { defaultMcpSettings, type RecentFileEntry } from "../app/settings";
import type { BootWorkspace } from "../app/startup";
import { useAppBoot } from "../app/useAppBoot";
import { useApplicationUpdate } from "../app/useApplicationUpdate";
import { familyCollections } from "../document/constants";
import { currencyPairKey } from "../document/money";
import type { CurrencyPair, Family, VoreviDocument } from "../document/types";
import { uiText } from "../dialogs/texts";
import type { Locale } from "../i18n/locales";
import { keepPermissionBlocks } from "../mcp/session";
import { useMcpServer } from "../mcp/useMcpServer";
import { runtimeProfile } from "../app/runtime";
import { boundedText } from "../shared/text";
import { ApplicationContext, type ApplicationApi } from "./applicationContext";
import { budgetRequests, requestBudgetAccount } from "./budget/budgetRequests";
import { documentIdentity } from "./documentSession";
import type { DocumentStore, DocumentUpdater, UpdateOptions, WorkspaceView } from "./documentStore";
import { applicationFileService } from "./fileService";
import { lifecycleSlots, type FileEncryptionSlot, type LifecycleFileService } from "./lifecycle";
import type { NavigationItem } from "./Navigation";
import { OpenProgressIndicator } from "./OpenProgressIndicator";
import { PageRestartNotice, useOpenDocumentNote, usePageRestart } from "./PageRestartNotice";
import { portfolioSections } from "./portfolio/portfolioItems";
import { portfolioChecksOf, unorderedPairKey } from "./portfolioChecks";
import type { ReferenceAcquisition } from "./referenceAcquisition";
import { LifecycleDialogs, preloadShellDialogs, ReferenceDialogs, ShellOverlays, SlotDialogs, type RateCorrection } from "./ShellDialogs";
import { noSessionCurrencyPairs, rememberSessionCurrencyPairs, type SessionCurrencyPairs } from "./sidePanel";
import { statusLabel } from "./status";
import { useDocumentUpkeep, useStickyHeaderHeight } from "./useDocumentUpkeep";
import { useMarketRefresh } from "./useMarketRefresh";
import { pairsToAcquire, useAutomaticAcquisition, useReferenceAcquisition } from "./useReferenceAcquisition";
import { useSectionTracking, useShellNavigation } from "./useShellNavigation";
import { useWorkspaceChecks, type WorkspaceChecks } from "./useWorkspaceChecks";
import { WelcomePage } from "./WelcomePage";
import { findRow, onDemandAtOnce, type OnDemandComponent, type PageProps, type SectionRow } from "./wiring";
import { dialogRows, pageRows } from "./wiringTable";
import { WorkspaceContext, type WorkspaceApi } from "./workspaceContext";
import { workspaceCommands } from "./workspaceCommands";
import { createWorkspaceCore, type WorkspaceCore } from "./workspaceCore";
import { installDialogFocusReturn } from "../dialogs/focusReturn";
import "./workspace.css";

export { historyTickMs } from "./useDocumentUpkeep";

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

// The ribbon and the navigation are drawn only around an open document: they
// load apart from the start, ahead once the first screen is painted, and
// before an opened document's first page (`prepareFirstPage`).
const RibbonBar = onDemandAtOnce(() => import("./RibbonBar").then((m) => m.RibbonBar));
const DesktopNavigation = onDemandAtOnce(() => import("./Navigation").then((m) => m.DesktopNavigation));
const SmartphoneNavigation = onDemandAtOnce(() => import("./Navigation").then((m) => m.SmartphoneNavigation));

/** Loads the ribbon and the navigation ahead (the workspace around an open document). */
export function preloadOpenDocumentLayout(): Promise<void> {
  return Promise.all([RibbonBar.preload(), DesktopNavigation.preload(), SmartphoneNavigation.preload()]).then(() => undefined);
}

/**
 * Loads the page an opened document shows first (the situation page) and
 * computes its figures ahead, then what the workspace around it works out on
 * its first render (the pairs to acquire, the checks), so that this render is
 * short. A failure here only leaves the work to that render.
 */
async function prepareFirstPage(document: VoreviDocument, locale: Locale, pause: () => Promise<void>): Promise<void> {
  const row = findRow(pageRows, "situation");
  try {
    await preloadOpenDocumentLayout();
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

/**
 * The page's start steps and the workspace core built once over them: the
 * document store, the lifecycle flows and the commands. The core reads the
 * locale and the boot state through refs, so that it never holds an old one.
 */
function useShellCore(session: BootSession, files: LifecycleFileService) {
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
  return { boot, bootRef, core, checkForUpdatesRef };
}

type ShellBoot = ReturnType<typeof useShellCore>["boot"];

/** The pairs pages and dialogs report for the open document: acquired and checked like the document's own. */
function useSessionCurrencyPairs(documentKey: string) {
  const [reportedPairs, setReportedPairs] = useState<SessionCurrencyPairs>(noSessionCurrencyPairs);
  const sessionPairs = reportedPairs.documentKey === documentKey ? reportedPairs.pairs : noSessionCurrencyPairs.pairs;
  const documentKeyRef = useRef(documentKey);
  documentKeyRef.current = documentKey;
  const reportCurrencyPairs = useCallback(
    (pairs: readonly CurrencyPair[]) => setReportedPairs((state) => rememberSessionCurrencyPairs(state, documentKeyRef.current, pairs)),
    [],
  );
  return { sessionPairs, reportCurrencyPairs };
}

/** The shown navigation item of the current page (the desktop one or the compact tab). */
function currentPageItem(): HTMLElement | null {
  return [...document.querySelectorAll<HTMLElement>('[aria-current="page"]')].find((element) => element.getClientRects().length > 0) ?? null;
}

/** The document's mirror for end-to-end checks (what any script in the page can reach anyway). */
function useTestWorkspaceHandle(store: DocumentStore, revealNewItem: (family: Family, id: string) => void) {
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
}

/**
 * The market refresh, the acquisition of missing rates and prices, and the
 * checks that follow the budget page's month: what the checks panel, the
 * prompts and the ribbon's monitoring group show.
 */
function useShellMonitoring({ session, boot, bootRef, core, view, identity, documentSessionId, sessionPairs, showPage, assistant }: {
  readonly session: BootSession;
  readonly boot: ShellBoot;
  readonly bootRef: { readonly current: ShellBoot };
  readonly core: WorkspaceCore;
  readonly view: WorkspaceView;
  readonly identity: string;
  readonly documentSessionId: string;
  readonly sessionPairs: readonly CurrencyPair[];
  readonly showPage: (page: string, section?: string) => void;
  readonly assistant: Parameters<typeof useWorkspaceChecks>[0]["assistant"];
}) {
  const { store } = core;
  const locale = boot.locale;
  const marketRefresh = useMarketRefresh(store, locale);
  const canRefreshValues = session.capabilities.canRefreshOstrelValues;
  const references = useReferenceAcquisition(view.hasOpenDocument ? identity : "closed", store, canRefreshValues);
  const acquisitionState = useAutomaticAcquisition(store, view.document, view.hasOpenDocument, canRefreshValues, references.acquisition, documentSessionId, undefined, sessionPairs);
  const [rateCorrection, setRateCorrection] = useState<RateCorrection | undefined>(undefined);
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
    busy: marketRefresh.progress.isRunning || !boot.isStartupFileChecked || references.pending !== undefined,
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
    assistant,
    onReviewBudget: findRow(pageRows, "budget")
      ? (accountId) => {
          showPage("budget");
          if (accountId !== undefined) requestBudgetAccount(accountId);
        }
      : undefined,
  });
  // The budget page's checks links.
  useEffect(() => {
    const request = budgetState.showChecks;
    if (request !== undefined) checks.openChecks({ kind: request.kind, ...(request.accountId !== undefined ? { accountId: request.accountId } : {}) });
  }, [budgetState.showChecks]); // eslint-disable-line react-hooks/exhaustive-deps
  // Opening or closing a document cancels a refresh under way.
  useEffect(() => {
    core.setRefreshCanceller(marketRefresh.cancel);
    return () => core.setRefreshCanceller(undefined);
  }, [core, marketRefresh.cancel]);
  return { marketRefresh, references, checks, budgetState, rateCorrection, clearRateCorrection: () => setRateCorrection(undefined) };
}

const hasDialog = (slot: string) => findRow(dialogRows, slot) !== undefined;

/** Once the first screen is painted (the frame after the first commit), loads the ribbon, the navigation and the shell's dialogs ahead. */
function usePreloadAfterFirstPaint(): void {
  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const preload = () => {
      timer = setTimeout(() => void Promise.all([preloadOpenDocumentLayout(), preloadShellDialogs()]).catch(() => undefined), 0);
    };
    const frame = typeof requestAnimationFrame === "function" ? requestAnimationFrame(preload) : undefined;
    if (frame === undefined) preload();
    return () => {
      if (frame !== undefined) cancelAnimationFrame(frame);
      if (timer !== undefined) clearTimeout(timer);
    };
  }, []);
}

export function AppShell({ session, files = applicationFileService }: AppShellProps) {
  const { boot, bootRef, core, checkForUpdatesRef } = useShellCore(session, files);
  usePreloadAfterFirstPaint();
  // A closed dialog gives the focus back to what opened it, never to the page body.
  useEffect(() => installDialogFocusReturn(document, currentPageItem), []);
  const { store, lifecycle, commands } = core;
  const view = useSyncExternalStore(store.subscribe, store.getView);
  const locale = boot.locale;
  const identity = documentIdentity(view.hasOpenDocument, view.currentFile, view.document);
  const [pageRestart, dismissPageRestart] = usePageRestart(session.services);
  useOpenDocumentNote(session.services, view.hasOpenDocument ? view.currentFile?.path : undefined);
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
  useDocumentUpkeep(store, view);
  const header = useStickyHeaderHeight(view.hasOpenDocument);
  const navigation = useShellNavigation(store, locale, view.scrollResetToken);
  const { showPage, revealNewItem } = navigation;
  const checksRef = useRef<WorkspaceChecks | null>(null);
  const { sessionPairs, reportCurrencyPairs } = useSessionCurrencyPairs(view.hasOpenDocument ? identity : "closed");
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
  useTestWorkspaceHandle(store, revealNewItem);
  const monitoring = useShellMonitoring({
    session,
    boot,
    bootRef,
    core,
    view,
    identity,
    documentSessionId,
    sessionPairs,
    showPage,
    assistant: {
      canUseLocalAiAgent: session.capabilities.canUseLocalAiAgent,
      applicationVersion: update.applicationVersion,
      platform: runtimeProfile,
      getApplicationContext: mcp.getApplicationContext,
      onOpenSettings: () => {
        if (hasDialog("application-settings")) store.openDialog("application-settings", { initialTab: "local-ai" });
      },
    },
  });
  const { marketRefresh, references, checks, budgetState } = monitoring;
  acquisitionRef.current = references.acquisition;
  checksRef.current = checks;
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
  const [problemReportOpen, setProblemReportOpen] = useState(false);

  const unlockBusy = (view.dialogs[lifecycleSlots.fileEncryption] as FileEncryptionSlot | undefined)?.busy === true;
  const busy = !boot.isStartupFileChecked || unlockBusy;
  const style = { "--assistant-panel-width": `${checks.width}px` } as CSSProperties;
  const activeRow = findRow(pageRows, view.activePage) ?? pageRows[0];
  const activePage = activeRow?.id ?? view.activePage;
  const sections = useMemo(
    () => (view.hasOpenDocument && activeRow ? activeRow.sections({ document: view.document, locale, query: view.portfolioSearch }) : []),
    [view.hasOpenDocument, activeRow, view.document, locale, view.portfolioSearch, budgetState],
  );
  const commandMap = workspaceCommands({
    locale,
    view: { ...view, activePage },
    commands,
    updateDocument: store.updateDocument,
    openDialog: (slot, params) => store.openDialog(slot, params),
    hasDialog,
    onRefreshPrices: session.capabilities.canRefreshOstrelValues ? () => void marketRefresh.refresh() : undefined,
    onReportProblem: session.capabilities.canReportProblems ? () => setProblemReportOpen(true) : undefined,
    onShowGettingStarted: findRow(pageRows, "situation") ? navigation.showGettingStarted : undefined,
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
      navigation.workspaceScroll.current?.scrollTo?.({ top: 0, behavior: "smooth" });
    },
  });
  useSectionTracking(store, view, sections, navigation.workspaceScroll);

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
          <OpenDocumentLayout {...{ session, boot, bootRef, core, files, view, header, navigation, sections, commandMap, activePage, api }} />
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
      <ReferenceDialogs locale={locale} store={store} references={references} rateCorrection={monitoring.rateCorrection} onRateCorrectionDone={monitoring.clearRateCorrection} />
      <ShellOverlays
        locale={locale}
        view={view}
        unlockBusy={unlockBusy}
        marketRefresh={marketRefresh}
        problemReportOpen={problemReportOpen}
        onCloseProblemReport={() => setProblemReportOpen(false)}
        update={update}
        appSettings={boot.appSettings}
        adoptSettings={(settings) => bootRef.current.setAppSettings(settings)}
      />
      <LifecycleDialogs core={core} locale={locale} capabilities={session.capabilities} />
      <SlotDialogs locale={locale} store={store} view={view} application={application} />
      <PageRestartNotice locale={locale} restart={pageRestart} onClose={dismissPageRestart} />
    </WorkspaceContext.Provider>
  );
}

/** An open document's workspace: the sticky header with the ribbon and the compact navigation, the side navigation, and the active page. */
function OpenDocumentLayout({ session, boot, bootRef, core, files, view, header, navigation, sections, commandMap, activePage, api }: {
  readonly session: BootSession;
  readonly boot: ShellBoot;
  readonly bootRef: { readonly current: ShellBoot };
  readonly core: WorkspaceCore;
  readonly files: LifecycleFileService;
  readonly view: WorkspaceView;
  readonly header: RefObject<HTMLElement | null>;
  readonly navigation: ReturnType<typeof useShellNavigation>;
  readonly sections: readonly SectionRow[];
  readonly commandMap: ReturnType<typeof workspaceCommands>;
  readonly activePage: string;
  readonly api: WorkspaceApi;
}) {
  const { lifecycle, commands } = core;
  const locale = boot.locale;
  const ActivePage = (findRow(pageRows, view.activePage) ?? pageRows[0])?.component;
  const navigationItems: NavigationItem[] = pageRows
    .filter((row) => row.available?.(session.capabilities) ?? true)
    .map((row) => ({
      id: row.id,
      label: row.label?.(locale) ?? uiText(locale, row.labelKey),
      shortLabel: row.label?.(locale) ?? uiText(locale, row.shortLabelKey ?? row.labelKey),
      icon: row.icon,
      badge: row.badge?.({ document: view.document, today: boot.today }),
    }));
  const hasOrganisation =
    view.document.depositaries.length > 0 ||
    view.document.supports.length > 0 ||
    portfolioSections.some((section) => (view.document[familyCollections[section.family]] as readonly unknown[]).length > 0);
  const search = activePage === "portfolio" && hasOrganisation ? { value: view.portfolioSearch, onChange: api.setPortfolioSearch } : undefined;
  return (
    <>
      <header ref={header} className="app-sticky-header">
        <Suspense fallback={null}>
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
            onSelectItem={(id) => navigation.showPage(id)}
            onSelectSection={navigation.selectSection}
          />
        </Suspense>
      </header>
      <Suspense fallback={null}>
        <DesktopNavigation
          locale={locale}
          items={navigationItems}
          sections={sections}
          activeItem={activePage}
          activeSection={view.activeSection}
          search={search}
          onSelectItem={(id) => navigation.showPage(id)}
          onSelectSection={navigation.selectSection}
        />
      </Suspense>
      <div ref={navigation.workspaceScroll} className={activePage === "budget" ? "workspace budget-workspace" : "workspace"}>
        <div className="content-panel">
          {ActivePage ? (
            <Suspense fallback={null}>
              <ActivePage document={view.document} locale={locale} />
            </Suspense>
          ) : (
            <h1 className="page-heading">{boundedText(view.document.name)}</h1>
          )}
        </div>
      </div>
    </>
  );
}
