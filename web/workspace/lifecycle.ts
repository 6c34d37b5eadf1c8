// The flows that replace or close the open document: the unsaved-changes
// guard, new, open (dialog, recent entry, start-up document), save, save as,
// close, the password answers and the file-open error. A path handed over by
// a later start runs the start-up step's `openHandedOverFile` against these
// flows; quit is the desktop commands' `runQuitFlow` with this guard. All file access goes through the file service; failures
// end in a dialog, the status line, or silence for a cancellation.

import { createOwner, createVoreviDocument } from "../document/factories";
import { recordDocumentInJournal, recordDocumentInJournalInSteps } from "../document/journalDocument";
import type { VoreviDocument } from "../document/types";
import type { RecentFileEntry } from "../app/settings";
import { isAutomaticSaveEnabled, type RuntimeCapabilities } from "../app/runtime";
import type { OpenedFileRecord, StartupOpenResult } from "../app/startup";
import {
  VoreviFileDecryptionError,
  VoreviFileParseError,
  VoreviFilePasswordRequiredError,
  type VoreviFileInfo,
} from "../files/fileErrors";
import type { FileEncryptionMode, FileEncryptionSubmission } from "../files/FileEncryptionDialog";
import { isSameFile, type EncryptedOpenCallbacks, type OpenedVoreviFile, type OpenProgress, type OpenResult } from "../files/fileService";
import { nextTask, Pacer } from "../files/pacing";
import type { Locale } from "../i18n/locales";
import { errorText, isAbortError, type DocumentStore } from "./documentStore";
import { OpenProgressState } from "./openProgress";
import { snapshotDocument } from "./snapshot";

/** Dialog slots of the lifecycle flows. */
export const lifecycleSlots = {
  unsavedChanges: "unsaved-changes",
  newPortfolio: "new-portfolio",
  fileEncryption: "file-encryption",
  fileOpenError: "file-open-error",
} as const;

export interface UnsavedChangesSlot {
  readonly autoSave: boolean;
}

export interface FileEncryptionSlot {
  readonly mode: FileEncryptionMode;
  readonly file: VoreviFileInfo;
  readonly error?: string;
  readonly busy?: boolean;
}

export interface FileOpenErrorSlot {
  readonly fileName: string;
  readonly error: string;
  readonly code?: string;
}

/** What the new-portfolio dialog answers. */
export interface NewPortfolioDraft {
  readonly name: string;
  readonly primaryCurrency: string;
  readonly primaryOwnerName: string;
}

/** The file service as the flows use it (web/files in the application, doubles in tests). */
export interface LifecycleFileService {
  /** The open methods report the reading's progress to `onProgress` as they go. */
  openVoreviFileWithDialog(onProgress?: OpenProgress): Promise<OpenedVoreviFile>;
  openRecentVoreviFile(entry: RecentFileEntry, onProgress?: OpenProgress): Promise<OpenResult>;
  openVoreviFileAtPath(path: string, onProgress?: OpenProgress): Promise<OpenedVoreviFile>;
  writeDocumentToFile(document: VoreviDocument, file?: VoreviFileInfo): Promise<VoreviFileInfo>;
  writeDocumentToNewFile(document: VoreviDocument, file?: VoreviFileInfo): Promise<VoreviFileInfo>;
  clearFileEncryptionSession(file?: VoreviFileInfo): Promise<void>;
  rememberRecentFile(file: VoreviFileInfo): Promise<readonly RecentFileEntry[]>;
  refreshRecentFiles(): Promise<readonly RecentFileEntry[]>;
  openEncryptedWithPassword(file: VoreviFileInfo, password: string, callbacks: EncryptedOpenCallbacks): Promise<void>;
  enableFileEncryption(document: VoreviDocument, file: VoreviFileInfo | undefined, password: string): Promise<VoreviFileInfo>;
  changeFilePassword(document: VoreviDocument, file: VoreviFileInfo | undefined, current: string, next: string): Promise<VoreviFileInfo>;
  disableFileEncryption(document: VoreviDocument, file: VoreviFileInfo | undefined, current: string): Promise<VoreviFileInfo>;
}

export interface LifecycleHooks {
  readonly capabilities: RuntimeCapabilities;
  readonly locale: () => Locale;
  /** The recent list after it was stored (kept as `recentFiles` and in the held settings). */
  readonly onRecentFiles: (list: readonly RecentFileEntry[]) => void;
  /** Runs the pending edits that pages hold (the budget page), committing them through updateDocument. */
  readonly flushPendingEdits: () => void;
  /** Cancels a running market-value refresh. */
  readonly cancelRefresh: () => void;
  /** Starts the manual application update check (the newer-version file-open error). */
  readonly checkForUpdates: () => void;
  /** Waits until the busy overlay has been painted (two animation frames in the page). */
  readonly afterPaint: () => Promise<void>;
  /**
   * Computes ahead what the first page of an opened document shows, awaiting
   * `pause` between its parts, so that the page renders from what is ready.
   */
  readonly prepareOpenedDocument?: (document: VoreviDocument, pause: () => Promise<void>) => Promise<void>;
}

/** Longest stretch of the work of adopting an opened document before the page handles input again, in milliseconds. */
const adoptSliceMs = 12;

type UnsavedAnswer = (go: boolean) => void;

export class DocumentLifecycle {
  private pendingUnsaved: UnsavedAnswer | undefined;
  /** Grows each time the open document is replaced (open, new, close): an adoption in steps that sees it grow gives way. */
  private replacements = 0;
  /** The reading progress of the document being opened (the indicator on screen). */
  readonly openProgress = new OpenProgressState();

  constructor(
    private readonly store: DocumentStore,
    private readonly files: LifecycleFileService,
    private readonly hooks: LifecycleHooks,
  ) {}

  // -------------------------------------------------------------------------
  // The guard

  /** Resolves true when the open document may be replaced or closed. */
  ensureDocumentCanClose = async (): Promise<boolean> => {
    const view = this.store.getView();
    if (!view.hasOpenDocument || !this.store.isDirty()) return true;
    const { capabilities } = this.hooks;
    const document = this.store.latestDocument();
    if (isAutomaticSaveEnabled(capabilities, document.autoSave) && capabilities.canSaveDocument) {
      return this.saveDocument();
    }
    // A second request takes over the dialog already open; the earlier one stops.
    this.pendingUnsaved?.(false);
    return new Promise<boolean>((resolve) => {
      this.pendingUnsaved = resolve;
      this.store.openDialog(lifecycleSlots.unsavedChanges, { autoSave: document.autoSave } satisfies UnsavedChangesSlot);
    });
  };

  /** Yes: save the latest document with the box's automatic-save choice; answers the save's result. */
  answerUnsavedSave = async (autoSave: boolean): Promise<void> => {
    const answer = this.takeUnsavedAnswer();
    this.hooks.flushPendingEdits();
    const saved = await this.saveDocument({ ...this.store.latestDocument(), autoSave });
    this.store.closeDialog(lifecycleSlots.unsavedChanges);
    answer?.(saved);
  };

  /** No: the document is left to the flow that asked; a ticked box switches automatic saving on. */
  answerUnsavedDiscard = (autoSave: boolean): void => {
    const answer = this.takeUnsavedAnswer();
    this.store.closeDialog(lifecycleSlots.unsavedChanges);
    if (autoSave) this.store.setDocumentDirectly({ autoSave: true });
    answer?.(true);
  };

  /** Cancel, the close button, Escape. */
  answerUnsavedCancel = (): void => {
    const answer = this.takeUnsavedAnswer();
    this.store.closeDialog(lifecycleSlots.unsavedChanges);
    answer?.(false);
  };

  private takeUnsavedAnswer(): UnsavedAnswer | undefined {
    const answer = this.pendingUnsaved;
    this.pendingUnsaved = undefined;
    return answer;
  }

  // -------------------------------------------------------------------------
  // New

  newDocument = async (): Promise<void> => {
    try {
      if (!(await this.ensureDocumentCanClose())) return;
      this.store.openDialog(lifecycleSlots.newPortfolio);
    } catch (error) {
      this.store.reportError(error);
    }
  };

  cancelNewPortfolio = (): void => {
    this.store.closeDialog(lifecycleSlots.newPortfolio);
  };

  /** Builds the new document from the dialog's draft and opens it, unsaved. */
  createNewPortfolio = async (draft: NewPortfolioDraft): Promise<void> => {
    const previousFile = this.store.getView().currentFile;
    await this.clearSession(previousFile);
    const owner = createOwner(draft.primaryOwnerName.trim());
    const document: VoreviDocument = {
      ...createVoreviDocument(this.hooks.locale()),
      name: draft.name.trim(),
      primaryCurrency: draft.primaryCurrency,
      owners: [owner],
      primaryOwnerId: owner.id,
      updatedAt: this.store.nowIso(),
    };
    this.store.closeDialogs("all");
    this.replacements += 1;
    this.store.replaceDocument(document, {
      baseline: undefined,
      hasOpenDocument: true,
      currentFile: undefined,
      isDirty: true,
      view: {
        activePage: "situation",
        activeSection: "getting-started",
        portfolioSearch: "",
        expandedKeys: new Set(),
        scrollResetToken: this.store.getView().scrollResetToken + 1,
      },
    });
  };

  // -------------------------------------------------------------------------
  // Open

  /** Makes an opened document the open one, with today recorded in its journal. */
  adoptOpenedDocument = (document: VoreviDocument, file: VoreviFileInfo): void => {
    this.commitAdoption(document, recordDocumentInJournal(document, this.store.clock()), file);
  };

  /**
   * `adoptOpenedDocument` in steps that leave the page responsive, with the
   * open's progress on screen until the document shows: today is recorded,
   * the first page's figures are computed ahead, then the document is
   * adopted. Answers false, adopting nothing, when another document was
   * opened, created or closed meanwhile.
   */
  adoptOpenedDocumentInSteps = async (document: VoreviDocument, file: VoreviFileInfo): Promise<boolean> => {
    const replacements = this.replacements;
    this.openProgress.report(1);
    try {
      // Each part starts in a task of its own, never in the one that ended the reading.
      await nextTask();
      const pacer = new Pacer(undefined, adoptSliceMs);
      const recorded = await recordDocumentInJournalInSteps(document, this.store.clock(), () => pacer.pause(1));
      if (this.replacements !== replacements) return false;
      await nextTask();
      // The workspace raises the record highs right after the document shows;
      // raised here, the first page is prepared for, and rendered from, the
      // document it ends up showing.
      const shown = this.store.withRecordHighs(recorded);
      await this.hooks.prepareOpenedDocument?.(shown, nextTask);
      await nextTask();
      if (this.replacements !== replacements) return false;
      // The document as read becomes the unsaved-changes baseline (frozen
      // throughout) here, not in the task that shows it.
      const baseline = snapshotDocument(document);
      await nextTask();
      if (this.replacements !== replacements) return false;
      this.commitAdoption(document, recorded, file, shown, baseline);
      return true;
    } finally {
      this.openProgress.clear();
    }
  };

  /**
   * The opened document with today recorded (`shown`: with its record highs
   * raised as well) becomes the open one; it is unsaved exactly when either
   * changed it.
   */
  private commitAdoption(
    document: VoreviDocument,
    recorded: VoreviDocument,
    file: VoreviFileInfo,
    shown: VoreviDocument = recorded,
    baseline: VoreviDocument = snapshotDocument(document),
  ): void {
    this.hooks.cancelRefresh();
    const previousFile = this.store.getView().currentFile;
    if (!isSameFile(previousFile, file)) void this.clearSession(previousFile);
    // Recording answers the very journal it was given when the day changes
    // nothing in it, and a new journal only when the day adds or rewrites
    // something: the document is changed exactly when the journal object is.
    const changed = recorded.propertyJournal !== document.propertyJournal || shown !== recorded;
    this.store.closeDialogs("all");
    this.replacements += 1;
    this.store.replaceDocument(shown, {
      baseline,
      hasOpenDocument: true,
      currentFile: file,
      isDirty: changed,
      view: {
        activePage: "situation",
        activeSection: "situation",
        portfolioSearch: "",
        expandedKeys: new Set(),
        scrollResetToken: this.store.getView().scrollResetToken + 1,
      },
    });
    void this.remember(file);
  }

  /** The start-up document or an opened recent entry. */
  applyOpenResult = (result: StartupOpenResult<VoreviDocument>): void => {
    this.adoptOpenedDocument(result.document, toFileInfo(result.file));
  };

  /** The system open dialog. */
  openDocument = async (): Promise<void> => {
    try {
      if (!(await this.ensureDocumentCanClose())) return;
      const opened = await this.files.openVoreviFileWithDialog(this.openProgress.report);
      await this.adoptOpenedDocumentInSteps(opened.document, opened.file);
    } catch (error) {
      this.openProgress.clear();
      if (isAbortError(error)) return;
      if (this.requestPasswordIfNeeded(error)) return;
      if (error instanceof VoreviFileParseError) {
        this.showFileOpenError(error.fileName, error);
        return;
      }
      this.store.reportError(error);
    }
  };

  /** An entry of the recent-files list; an entry without a path does nothing. */
  openRecentFile = async (entry: RecentFileEntry): Promise<void> => {
    try {
      if (!(await this.ensureDocumentCanClose())) return;
    } catch (error) {
      this.store.reportError(error);
      return;
    }
    if (entry.path === undefined) return;
    try {
      const opened = await this.files.openRecentVoreviFile(entry, this.openProgress.report);
      await this.adoptOpenedDocumentInSteps(opened.document, toFileInfo(opened.file));
    } catch (error) {
      this.openProgress.clear();
      if (isAbortError(error)) return;
      if (this.requestPasswordIfNeeded(error)) return;
      this.showFileOpenError(entry.name, error);
    }
  };

  /** Opens the password dialog for an encrypted file and answers true; false for any other error. */
  requestPasswordIfNeeded = (error: unknown): boolean => {
    if (!(error instanceof VoreviFilePasswordRequiredError)) return false;
    this.store.openDialog(lifecycleSlots.fileEncryption, { mode: "unlock", file: error.file } satisfies FileEncryptionSlot);
    return true;
  };

  showFileOpenError = (fileName: string, error: unknown): void => {
    const code = error instanceof VoreviFileParseError ? error.code : undefined;
    this.store.openDialog(lifecycleSlots.fileOpenError, {
      fileName,
      error: errorText(error),
      ...(code !== undefined ? { code } : {}),
    } satisfies FileOpenErrorSlot);
    this.store.resetFileStatus();
  };

  closeFileOpenError = (): void => {
    this.store.closeDialog(lifecycleSlots.fileOpenError);
  };

  /** The newer-version variant's update action. */
  updateFromFileOpenError = (): void => {
    this.store.closeDialog(lifecycleSlots.fileOpenError);
    this.hooks.checkForUpdates();
  };

  // -------------------------------------------------------------------------
  // Save

  /**
   * Writes the document (default: the latest) to its file, or through the
   * save dialog for a new document or one read from a JSON file. Answers
   * true when the file was written. A change made while the write ran keeps
   * the document unsaved.
   */
  saveDocument = async (document?: VoreviDocument): Promise<boolean> => {
    const view = this.store.getView();
    if (!view.hasOpenDocument) return false;
    this.hooks.flushPendingEdits();
    const latestAtStart = this.store.latestDocument();
    const toWrite = document ?? latestAtStart;
    try {
      const file = await this.files.writeDocumentToFile(toWrite, this.store.getView().currentFile);
      if (this.store.latestDocument() === latestAtStart && toWrite !== latestAtStart) {
        this.store.adoptWrittenDocument(toWrite);
      }
      this.markDocumentSaved(toWrite, file);
      return true;
    } catch (error) {
      this.store.reportError(error);
      return false;
    }
  };

  /** Writes the latest document under a new name chosen in the save dialog. */
  saveDocumentAs = async (): Promise<void> => {
    if (!this.store.getView().hasOpenDocument) return;
    this.hooks.flushPendingEdits();
    const toWrite = this.store.latestDocument();
    try {
      const file = await this.files.writeDocumentToNewFile(toWrite, this.store.getView().currentFile);
      this.markDocumentSaved(toWrite, file);
    } catch (error) {
      this.store.reportError(error);
    }
  };

  private markDocumentSaved(written: VoreviDocument, file: VoreviFileInfo): void {
    this.store.markSaved(written, file);
    void this.remember(file);
  }

  // -------------------------------------------------------------------------
  // Close and quit

  close = async (): Promise<void> => {
    if (!this.store.getView().hasOpenDocument) return;
    try {
      if (!(await this.ensureDocumentCanClose())) return;
    } catch (error) {
      this.store.reportError(error);
      return;
    }
    await this.closeDocument();
  };

  /** Replaces the open document by an empty one; the page stays as it was. */
  closeDocument = async (): Promise<void> => {
    this.hooks.cancelRefresh();
    const previousFile = this.store.getView().currentFile;
    this.store.closeDialogs("all");
    this.replacements += 1;
    this.store.replaceDocument(this.store.emptyDocument(), {
      baseline: undefined,
      hasOpenDocument: false,
      currentFile: undefined,
      isDirty: false,
      view: { scrollResetToken: this.store.getView().scrollResetToken + 1 },
    });
    await this.clearSession(previousFile);
  };

  // -------------------------------------------------------------------------
  // Encryption dialog

  cancelFileEncryption = (): void => {
    const slot = this.encryptionSlot();
    if (slot?.busy === true) return;
    this.store.closeDialog(lifecycleSlots.fileEncryption);
  };

  /** Opens the encryption dialog in a mode for the current file (the properties dialog's actions). */
  openFileEncryption = (mode: Exclude<FileEncryptionMode, "unlock">): void => {
    const file = this.store.getView().currentFile;
    if (file === undefined) return;
    this.store.openDialog(lifecycleSlots.fileEncryption, { mode, file } satisfies FileEncryptionSlot);
  };

  submitFileEncryption = async (submission: FileEncryptionSubmission): Promise<void> => {
    const slot = this.encryptionSlot();
    if (slot === undefined || slot.busy === true) return;
    this.store.openDialog(lifecycleSlots.fileEncryption, { mode: slot.mode, file: slot.file, busy: true } satisfies FileEncryptionSlot);
    if (slot.mode === "unlock") {
      await this.hooks.afterPaint();
      let adoption: Promise<boolean> | undefined;
      await this.files.openEncryptedWithPassword(slot.file, submission.currentPassword ?? "", {
        onProgress: this.openProgress.report,
        onOpened: (opened) => {
          this.store.closeDialog(lifecycleSlots.fileEncryption);
          adoption = this.adoptOpenedDocumentInSteps(opened.document, opened.file);
        },
        onDecryptionError: () => {
          this.openProgress.clear();
          this.showDecryptError(slot);
        },
        onOpenError: (fileName, error) => {
          this.store.closeDialog(lifecycleSlots.fileEncryption);
          this.openProgress.clear();
          this.showFileOpenError(fileName, error);
        },
      });
      try {
        await adoption;
      } catch (error) {
        // Preparing the opened document failed: the open one stays as it was; the failure is shown.
        this.store.reportError(error);
      }
      return;
    }
    const document = this.store.latestDocument();
    const file = this.store.getView().currentFile;
    try {
      const written = await this.runEncryptionCommand(slot.mode, document, file, submission);
      this.store.closeDialog(lifecycleSlots.fileEncryption);
      this.markDocumentSaved(document, written);
    } catch (error) {
      if (error instanceof VoreviFileDecryptionError) {
        this.showDecryptError(slot);
        return;
      }
      this.store.closeDialog(lifecycleSlots.fileEncryption);
      this.store.reportError(error);
    }
  };

  private runEncryptionCommand(
    mode: Exclude<FileEncryptionMode, "unlock">,
    document: VoreviDocument,
    file: VoreviFileInfo | undefined,
    submission: FileEncryptionSubmission,
  ): Promise<VoreviFileInfo> {
    const current = submission.currentPassword ?? "";
    const next = submission.newPassword ?? "";
    if (mode === "enable") return this.files.enableFileEncryption(document, file, next);
    if (mode === "change") return this.files.changeFilePassword(document, file, current, next);
    return this.files.disableFileEncryption(document, file, current);
  }

  private showDecryptError(slot: FileEncryptionSlot): void {
    this.store.openDialog(lifecycleSlots.fileEncryption, {
      mode: slot.mode,
      file: slot.file,
      error: "file.encryption.decryptError",
    } satisfies FileEncryptionSlot);
  }

  private encryptionSlot(): FileEncryptionSlot | undefined {
    return this.store.getView().dialogs[lifecycleSlots.fileEncryption] as FileEncryptionSlot | undefined;
  }

  // -------------------------------------------------------------------------
  // Helpers

  private async remember(file: VoreviFileInfo): Promise<void> {
    try {
      this.hooks.onRecentFiles(await this.files.rememberRecentFile(file));
    } catch {
      // The recent list is a convenience: a failure to store it is ignored.
    }
  }

  private async clearSession(file: VoreviFileInfo | undefined): Promise<void> {
    try {
      await this.files.clearFileEncryptionSession(file);
    } catch (error) {
      this.store.reportError(error);
    }
  }
}

function toFileInfo(file: OpenedFileRecord | VoreviFileInfo): VoreviFileInfo {
  return file as VoreviFileInfo;
}
