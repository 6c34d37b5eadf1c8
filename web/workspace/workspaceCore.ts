// The workspace without React: the document store, the lifecycle flows, the
// file commands, the pending-edit flushers and what the page boot needs of
// the workspace. AppShell makes one per page and renders it.

import type { BootWorkspace, OpenedFileRecord } from "../app/startup";
import type { RecentFileEntry } from "../app/settings";
import { runQuitFlow } from "../app/desktopCommands";
import type { RuntimeCapabilities } from "../app/runtime";
import { createVoreviDocument } from "../document/factories";
import { localIsoDate } from "../document/dates";
import type { VoreviDocument } from "../document/types";
import type { VoreviFileInfo } from "../files/fileErrors";
import type { Locale } from "../i18n/locales";
import { DocumentStore, type UndoPolicy } from "./documentStore";
import { DocumentLifecycle, type LifecycleFileService } from "./lifecycle";
import type { FileCommands } from "./workspaceContext";

export interface WorkspaceCoreOptions {
  readonly capabilities: RuntimeCapabilities;
  readonly files: LifecycleFileService;
  readonly locale: () => Locale;
  readonly onRecentFiles: (list: readonly RecentFileEntry[]) => void;
  readonly checkForUpdates: () => void;
  readonly undoPolicy: UndoPolicy;
  /** The quit after the guard; the desktop commands' quit flow by default. */
  readonly quit?: (guard: { ensureDocumentCanClose(): Promise<boolean>; showStatusError(error: unknown): void }) => Promise<void>;
  readonly now?: () => Date;
  /** Computes ahead what the first page of an opened document shows (see `LifecycleHooks`). */
  readonly prepareOpenedDocument?: (document: VoreviDocument, pause: () => Promise<void>) => Promise<void>;
}

export interface WorkspaceCore {
  readonly store: DocumentStore;
  readonly lifecycle: DocumentLifecycle;
  readonly commands: FileCommands;
  readonly boot: BootWorkspace<VoreviDocument>;
  readonly registerPendingEditFlush: (flush: () => void) => () => void;
  /** The refresh flow hands its cancel here while it runs; open and close call it. */
  readonly setRefreshCanceller: (cancel: (() => void) | undefined) => void;
}

function afterTwoFrames(): Promise<void> {
  if (typeof requestAnimationFrame !== "function") return Promise.resolve();
  return new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(() => resolve())));
}

export function createWorkspaceCore(options: WorkspaceCoreOptions): WorkspaceCore {
  const store = new DocumentStore({
    createEmptyDocument: (locale) => createVoreviDocument(locale),
    locale: options.locale,
    localDate: (now) => localIsoDate(now),
    now: options.now,
  });
  store.undoPolicy = options.undoPolicy;
  const flushers = new Set<() => void>();
  let cancelRefresh: (() => void) | undefined;
  const lifecycle = new DocumentLifecycle(store, options.files, {
    capabilities: options.capabilities,
    locale: options.locale,
    onRecentFiles: options.onRecentFiles,
    flushPendingEdits: () => {
      for (const flush of [...flushers]) flush();
    },
    cancelRefresh: () => cancelRefresh?.(),
    checkForUpdates: options.checkForUpdates,
    afterPaint: afterTwoFrames,
    ...(options.prepareOpenedDocument !== undefined ? { prepareOpenedDocument: options.prepareOpenedDocument } : {}),
  });
  const quitFlow = options.quit ?? ((guard) => runQuitFlow(guard));
  const commands: FileCommands = {
    newDocument: lifecycle.newDocument,
    openDocument: lifecycle.openDocument,
    saveDocument: () => lifecycle.saveDocument(),
    saveDocumentAs: lifecycle.saveDocumentAs,
    close: lifecycle.close,
    undo: store.undo,
    quit: () => quitFlow({ ensureDocumentCanClose: lifecycle.ensureDocumentCanClose, showStatusError: store.reportError }),
  };
  const boot: BootWorkspace<VoreviDocument> = {
    ensureDocumentCanClose: lifecycle.ensureDocumentCanClose,
    applyOpenResult: (result) => lifecycle.adoptOpenedDocumentInSteps(result.document, result.file as VoreviFileInfo),
    adoptOpenedDocument: (document: VoreviDocument, file: OpenedFileRecord) => lifecycle.adoptOpenedDocumentInSteps(document, file as VoreviFileInfo),
    showFileOpenError: lifecycle.showFileOpenError,
    requestPasswordIfNeeded: lifecycle.requestPasswordIfNeeded,
    showStatusError: store.reportError,
    resetFileStatus: store.resetFileStatus,
    isDirty: store.isDirty,
    readingProgress: lifecycle.openProgress,
    commands: {
      newDocument: commands.newDocument,
      openDocument: commands.openDocument,
      saveDocument: commands.saveDocument,
      saveDocumentAs: commands.saveDocumentAs,
      undo: commands.undo,
      quit: commands.quit,
    },
  };
  return {
    store,
    lifecycle,
    commands,
    boot,
    registerPendingEditFlush: (flush) => {
      flushers.add(flush);
      return () => {
        flushers.delete(flush);
      };
    },
    setRefreshCanceller: (cancel) => {
      cancelRefresh = cancel;
    },
  };
}
