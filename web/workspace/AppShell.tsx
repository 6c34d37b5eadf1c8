// The root component of the application: the workspace around the one open
// document. It runs the page's start steps (useAppBoot), keeps the document
// store and its flows (workspaceCore.ts), and renders the welcome page while
// no document is open, otherwise the ribbon, the navigation and the active
// page, with every open dialog on top.

import { Suspense, useCallback, useEffect, useMemo, useRef, useState, useSyncExternalStore, type CSSProperties } from "react";
import { flushSync } from "react-dom";
import type { BootSession } from "../app/bootSession";
import type { RuntimeCapabilities } from "../app/runtime";
import { PRODUCT_VERSION } from "../app/identity";
import { defaultAssistantPanelWidth, defaultMcpSettings, updateAppSettings, type RecentFileEntry } from "../app/settings";
import type { BootWorkspace } from "../app/startup";
import { useAppBoot } from "../app/useAppBoot";
import type { VoreviDocument } from "../document/types";
import { FileEncryptionDialog } from "../files/FileEncryptionDialog";
import { FileOpenErrorDialog } from "../files/FileOpenErrorDialog";
import { RefreshCw } from "../dialogs/icons";
import { uiText } from "../dialogs/texts";
import type { Locale } from "../i18n/locales";
import type { DocumentUpdater, UpdateOptions } from "./documentStore";
import { keepPermissionBlocks } from "../mcp/session";
import { useMcpServer } from "../mcp/useMcpServer";
import { documentIdentity } from "./documentSession";
import { applicationFileService } from "./fileService";
import { lifecycleSlots, type FileEncryptionSlot, type FileOpenErrorSlot, type LifecycleFileService, type UnsavedChangesSlot } from "./lifecycle";
import { NewPortfolioDialog } from "./NewPortfolioDialog";
import { RibbonBar } from "./RibbonBar";
import { RefreshProgressDialog } from "./RefreshProgressDialog";
import { useMarketRefresh } from "./useMarketRefresh";
import { ExchangeRateRequiredDialog, MetalPriceRequiredDialog } from "./ReferencePrompts";
import { referenceRequestKey } from "./referenceAcquisition";
import { useAutomaticAcquisition, useReferenceAcquisition } from "./useReferenceAcquisition";
import { computePortfolioChecks } from "./portfolioChecks";
import { PortfolioChecksPanel } from "./PortfolioChecksPanel";
import { usePortfolioChecks } from "./usePortfolioChecks";
import { currencyPairKey } from "../document/money";
import { ProblemReportDialog } from "../market/ProblemReportDialog";
import { UnsavedChangesDialog } from "./UnsavedChangesDialog";
import { WelcomePage } from "./WelcomePage";
import { findRow } from "./wiring";
import { dialogRows, pageRows } from "./wiringTable";
import { WorkspaceContext, type WorkspaceApi } from "./workspaceContext";
import { createWorkspaceCore, type WorkspaceCore } from "./workspaceCore";
import { statusLabel } from "./status";
import "./workspace.css";

/** Interval of the daily history extension. */
export const historyTickMs = 60_000;

declare global {
  interface Window {
    /** The open document and its mutation path, for end-to-end checks (what any script in the page can reach anyway). */
    __nestkeepWorkspace?: {
      readonly latestDocument: () => VoreviDocument;
      readonly updateDocument: (updater: DocumentUpdater, options?: UpdateOptions) => void;
    };
  }
}

export interface AppShellProps {
  readonly session: BootSession;
  /** The file service of the flows; web/files by default. */
  readonly files?: LifecycleFileService;
}

const lifecycleSlotIds: ReadonlySet<string> = new Set(Object.values(lifecycleSlots));

export function AppShell({ session, files = applicationFileService }: AppShellProps) {
  const typedSession = session as BootSession<VoreviDocument>;
  const workspaceRef = useRef<BootWorkspace<VoreviDocument> | null>(null);
  const boot = useAppBoot(typedSession, workspaceRef);
  const localeRef = useRef<Locale>(boot.locale);
  localeRef.current = boot.locale;
  const bootRef = useRef(boot);
  bootRef.current = boot;

  const [core] = useState<WorkspaceCore>(() =>
    createWorkspaceCore({
      capabilities: session.capabilities,
      files,
      locale: () => localeRef.current,
      onRecentFiles: (list: readonly RecentFileEntry[]) => {
        bootRef.current.setRecentFiles(list);
        bootRef.current.setAppSettings((settings) => (settings ? { ...settings, recentFiles: list } : settings));
      },
      checkForUpdates: () => undefined,
      undoPolicy: { blocksUndo: (slot) => findRow(dialogRows, slot)?.blocksUndo === true },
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

  // The window itself scrolls to its origin when a document opens or closes.
  const workspaceScroll = useRef<HTMLDivElement>(null);
  useEffect(() => {
    window.scrollTo?.(0, 0);
    workspaceScroll.current?.scrollTo?.(0, 0);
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
    publish();
    if (typeof ResizeObserver !== "function") return undefined;
    const observer = new ResizeObserver(publish);
    observer.observe(element);
    return () => observer.disconnect();
  }, [view.hasOpenDocument]);

  const showPage = useCallback(
    (page: string, section?: string) => {
      const row = findRow(pageRows, page);
      store.update({ activePage: page, activeSection: section ?? row?.sections({ document: store.latestDocument(), locale })[0]?.id ?? page });
    },
    [store, locale],
  );

  const api: WorkspaceApi = useMemo(
    () => ({
      view,
      locale,
      capabilities: session.capabilities,
      appSettings: boot.appSettings,
      documentSessionId,
      today: boot.today,
      latestDocument: store.latestDocument,
      updateDocument: store.updateDocument,
      openDialog: (slot, params) => store.openDialog(slot, params),
      closeDialog: (slot) => store.closeDialog(slot),
      reportError: store.reportError,
      showPage,
      commands,
      registerPendingEditFlush: core.registerPendingEditFlush,
    }),
    [view, locale, session.capabilities, boot.appSettings, documentSessionId, boot.today, store, showPage, commands, core],
  );

  useEffect(() => {
    window.__nestkeepWorkspace = Object.freeze({
      latestDocument: store.latestDocument,
      // Commits at once, as the MCP bridge's writes do, so that the next read sees the rendered result.
      updateDocument: (updater: DocumentUpdater, options?: UpdateOptions) => flushSync(() => store.updateDocument(updater, options)),
    });
    return () => {
      delete window.__nestkeepWorkspace;
    };
  }, [store]);

  const marketRefresh = useMarketRefresh(store, locale);
  const canRefreshValues = session.capabilities.canRefreshOstrelValues;
  const references = useReferenceAcquisition(view.hasOpenDocument ? identity : "closed", store, canRefreshValues);
  const acquisitionState = useAutomaticAcquisition(
    store,
    view.document,
    view.hasOpenDocument,
    canRefreshValues,
    references.acquisition,
    documentSessionId,
  );
  const prompt = references.pending;
  const pendingKeysText = [...acquisitionState.pendingPairKeys].join(",");
  const portfolioChecks = useMemo(
    () =>
      view.hasOpenDocument
        ? computePortfolioChecks(view.document, { pendingCurrencyKeys: new Set(pendingKeysText ? pendingKeysText.split(",") : []) })
        : [],
    [view.hasOpenDocument, view.document, pendingKeysText],
  );
  const checks = usePortfolioChecks(
    view.hasOpenDocument ? documentSessionId : undefined,
    portfolioChecks,
    marketRefresh.progress.isRunning || !boot.isStartupFileChecked || prompt !== undefined,
  );
  const [rateCorrection, setRateCorrection] = useState<{ readonly from: string; readonly to: string } | undefined>(undefined);
  const [problemReportOpen, setProblemReportOpen] = useState(false);

  const unlockBusy = (view.dialogs[lifecycleSlots.fileEncryption] as FileEncryptionSlot | undefined)?.busy === true;
  const busy = !boot.isStartupFileChecked || unlockBusy;
  const panelWidth = boot.appSettings?.localAi.assistantPanelWidth ?? defaultAssistantPanelWidth;
  const style = { "--assistant-panel-width": `${panelWidth}px` } as CSSProperties;
  const activeRow = findRow(pageRows, view.activePage) ?? pageRows[0];
  const ActivePage = activeRow?.component;
  const hasDialog = (slot: string) => findRow(dialogRows, slot) !== undefined;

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
                view={view}
                commands={commands}
                recentFiles={boot.recentFiles}
                statusText={statusLabel(view.status, locale)}
                onOpenRecent={(entry) => void lifecycle.openRecentFile(entry)}
                onRefreshPrices={session.capabilities.canRefreshOstrelValues ? () => void marketRefresh.refresh() : undefined}
                onReportProblem={session.capabilities.canReportProblems ? () => setProblemReportOpen(true) : undefined}
                onChecks={() => checks.userIntent(checks.open ? "close-checks" : "checks")}
                checksUnread={checks.unread}
                onRefreshRecent={async () => {
                  try {
                    bootRef.current.setRecentFiles(await files.refreshRecentFiles());
                  } catch {
                    // The list stays as it was.
                  }
                }}
              />
            </header>
            <div ref={workspaceScroll} className="workspace without-navigation">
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
            version={PRODUCT_VERSION}
            recentFiles={boot.recentFiles}
            onNew={() => void commands.newDocument()}
            onOpen={() => void commands.openDocument()}
            onOpenRecent={(entry) => void lifecycle.openRecentFile(entry)}
            onSettings={hasDialog("application-settings") ? () => store.openDialog("application-settings") : undefined}
            onAbout={hasDialog("about") ? () => store.openDialog("about") : undefined}
          />
        ) : null}
        {boot.fallbackStatus ? (
          <p className="app-status-text" role="status">
            {boot.fallbackStatus}
          </p>
        ) : null}
      </main>
      {view.hasOpenDocument && checks.open ? (
        <PortfolioChecksPanel
          locale={locale}
          entries={checks.entries}
          documentOpen={view.hasOpenDocument}
          pendingRates={acquisitionState.pendingPairKeys.size > 0}
          onRead={checks.markRead}
          onCorrect={(check) => (check.kind === "currency" && check.pair ? () => setRateCorrection(check.pair) : undefined)}
          onClose={() => checks.userIntent("close-checks")}
        />
      ) : null}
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
      {marketRefresh.progress.isRunning ? (
        <RefreshProgressDialog locale={locale} progress={marketRefresh.progress} onCancel={marketRefresh.cancel} />
      ) : null}
      {problemReportOpen ? (
        <ProblemReportDialog
          locale={locale}
          appVersion={PRODUCT_VERSION}
          preferences={boot.appSettings?.problemReport}
          onSavePreferences={async (preferences) => {
            const saved = await updateAppSettings((settings) => ({ ...settings, problemReport: preferences }));
            bootRef.current.setAppSettings(saved);
          }}
          onClose={() => setProblemReportOpen(false)}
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
      <LifecycleDialogs core={core} locale={locale} capabilities={session.capabilities} />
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
