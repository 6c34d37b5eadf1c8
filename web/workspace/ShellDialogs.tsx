// The dialogs the workspace shell shows on top of everything: the prompts
// for a missing or unusable exchange rate or metal price, the unlocking
// overlay, the refresh progress, the problem report and the update dialog,
// the document lifecycle's dialogs, and the dialog slots of the wiring table.
// The larger dialogs load apart from the start, ahead once the first screen
// is painted (`preloadShellDialogs`).

import { Suspense, useSyncExternalStore } from "react";
import type { RuntimeCapabilities } from "../app/runtime";
import { updateAppSettings, type AppSettings } from "../app/settings";
// The update, file encryption and problem report dialogs load when first
// shown; their styles stay in the start's stylesheet (other dialogs share
// some of them, and the cascade keeps its order).
import "../app/applicationDialogs.css";
import type { useApplicationUpdate } from "../app/useApplicationUpdate";
import { currencyPairKey } from "../document/money";
import { RefreshCw } from "../dialogs/icons";
import { uiText } from "../dialogs/texts";
import "../files/fileDialogs.css";
import { FileOpenErrorDialog } from "../files/FileOpenErrorDialog";
import type { Locale } from "../i18n/locales";
import "../market/problemReport.css";
import { ApplicationContext, type ApplicationApi } from "./applicationContext";
import type { DocumentStore, WorkspaceView } from "./documentStore";
import { lifecycleSlots, type FileEncryptionSlot, type FileOpenErrorSlot, type UnsavedChangesSlot } from "./lifecycle";
import { NewPortfolioDialog } from "./NewPortfolioDialog";
import { referenceRequestKey } from "./referenceAcquisition";
import { ExchangeRateRequiredDialog, MetalPriceRequiredDialog } from "./ReferencePrompts";
import { RefreshProgressDialog } from "./RefreshProgressDialog";
import { UnsavedChangesDialog } from "./UnsavedChangesDialog";
import type { useMarketRefresh } from "./useMarketRefresh";
import type { useReferenceAcquisition } from "./useReferenceAcquisition";
import { findRow, onDemandAtOnce } from "./wiring";
import { dialogRows } from "./wiringTable";
import type { WorkspaceCore } from "./workspaceCore";

export type RateCorrection = { readonly from: string; readonly to: string };

const UpdateDialog = onDemandAtOnce(() => import("../app/UpdateDialog").then((m) => m.UpdateDialog));
const FileEncryptionDialog = onDemandAtOnce(() => import("../files/FileEncryptionDialog").then((m) => m.FileEncryptionDialog));
const ProblemReportDialog = onDemandAtOnce(() => import("../market/ProblemReportDialog").then((m) => m.ProblemReportDialog));

/**
 * Loads the update, file encryption and problem report dialogs ahead (the
 * shell asks once the first screen is painted): they then open in the
 * render that shows them, focus and typed keys included. A failed load is
 * tried again when the dialog opens.
 */
export function preloadShellDialogs(): Promise<void> {
  return Promise.all([UpdateDialog.preload(), FileEncryptionDialog.preload(), ProblemReportDialog.preload()]).then(() => undefined);
}

const lifecycleSlotIds: ReadonlySet<string> = new Set(Object.values(lifecycleSlots));

/**
 * The exchange rate the checks asked to correct (a pair with no stored
 * record), while no acquisition prompt is pending, and the acquisition's own
 * prompts for a rate or a metal price.
 */
export function ReferenceDialogs({ locale, store, references, rateCorrection, onRateCorrectionDone }: {
  readonly locale: Locale;
  readonly store: DocumentStore;
  readonly references: ReturnType<typeof useReferenceAcquisition>;
  readonly rateCorrection: RateCorrection | undefined;
  readonly onRateCorrectionDone: () => void;
}) {
  const prompt = references.pending;
  return (
    <>
      {rateCorrection && prompt === undefined ? (
        <ExchangeRateRequiredDialog
          key={`${rateCorrection.from}_${rateCorrection.to}`}
          pair={rateCorrection}
          locale={locale}
          nested
          onCancel={onRateCorrectionDone}
          onSave={(rate) => {
            const { from, to } = rateCorrection;
            store.updateDocument((latest) => ({
              ...latest,
              exchangeRates: { ...(latest.exchangeRates ?? {}), [currencyPairKey(from, to)]: { from, to, rate, updatedAt: new Date().toISOString() } },
            }));
            onRateCorrectionDone();
          }}
        />
      ) : null}
      {prompt?.kind === "exchangeRate" ? (
        <ExchangeRateRequiredDialog key={referenceRequestKey(prompt)} pair={prompt} locale={locale} nested onCancel={() => references.complete(null)} onSave={(rate) => references.complete(rate)} />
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
    </>
  );
}

/**
 * What runs on top of the workspace: the unlocking overlay, the refresh's
 * progress, the problem report and the update dialog.
 */
export function ShellOverlays({ locale, view, unlockBusy, marketRefresh, problemReportOpen, onCloseProblemReport, update, appSettings, adoptSettings }: {
  readonly locale: Locale;
  readonly view: WorkspaceView;
  readonly unlockBusy: boolean;
  readonly marketRefresh: ReturnType<typeof useMarketRefresh>;
  readonly problemReportOpen: boolean;
  readonly onCloseProblemReport: () => void;
  readonly update: ReturnType<typeof useApplicationUpdate>;
  readonly appSettings: AppSettings | undefined;
  readonly adoptSettings: (settings: AppSettings) => void;
}) {
  return (
    <>
      {unlockBusy ? (
        <div className="document-closing-overlay" role="status" aria-live="polite">
          <div className="document-closing-card">
            <RefreshCw className="spinning" size={28} />
            <strong>{`${uiText(locale, "file.encryption.unlockTitle")}…`}</strong>
            <span>{uiText(locale, "file.encryption.working")}</span>
          </div>
        </div>
      ) : null}
      {marketRefresh.progress.isRunning ? <RefreshProgressDialog locale={locale} progress={marketRefresh.progress} onCancel={marketRefresh.cancel} /> : null}
      {problemReportOpen ? (
        <Suspense fallback={null}>
          <ProblemReportDialog
            locale={locale}
            appVersion={update.applicationVersion}
            preferences={appSettings?.problemReport}
            onSavePreferences={async (preferences) => {
              const saved = await updateAppSettings((settings) => ({ ...settings, problemReport: preferences }));
              adoptSettings(saved);
            }}
            onClose={onCloseProblemReport}
          />
        </Suspense>
      ) : null}
      {update.updateDialog.isOpen ? (
        <Suspense fallback={null}>
          <UpdateDialog
            locale={locale}
            currentVersion={update.applicationVersion}
            state={update.updateDialog}
            hasUnsavedChanges={view.isDirty}
            onInstall={() => void update.handleInstallUpdate()}
            onRetry={() => void update.handleCheckForUpdates()}
            onClose={update.handleCloseUpdateDialog}
          />
        </Suspense>
      ) : null}
    </>
  );
}

/** The open dialog slots of the wiring table (the lifecycle's own are shown apart), each loaded on first use. */
export function SlotDialogs({ locale, store, view, application }: { readonly locale: Locale; readonly store: DocumentStore; readonly view: WorkspaceView; readonly application: ApplicationApi }) {
  return (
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
  );
}

/** The document lifecycle's dialogs: new portfolio, unsaved changes, file encryption and the open error. */
export function LifecycleDialogs({ core, locale, capabilities }: {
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
        <Suspense fallback={null}>
          <FileEncryptionDialog
            locale={locale}
            mode={encryption.mode}
            fileName={encryption.file.name}
            error={encryption.error !== undefined ? uiText(locale, encryption.error) : undefined}
            busy={encryption.busy === true}
            onCancel={lifecycle.cancelFileEncryption}
            onSubmit={(submission) => void lifecycle.submitFileEncryption(submission)}
          />
        </Suspense>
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
