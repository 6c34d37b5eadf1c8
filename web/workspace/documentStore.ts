// The open document and everything around it: the saved baseline, the dirty
// flag, the status, the undo stack, the current file, the navigation state
// and one slot per dialog. `updateDocument` is the one way user-interface
// code changes the document; the few writes that bypass it are the named
// methods below (`extendHistoryToToday`, `applyRecordHighs`,
// `setDocumentDirectly`) and the flows that replace the document whole
// (lifecycle.ts).
//
// The store is plain TypeScript: React reads it through `subscribe` and
// `getView` (useSyncExternalStore), and every write is synchronous, so
// `latestDocument()` always answers the result of the last write, also for
// asynchronous code that runs between renders.

import { buildHistorySeries } from "../document/historySeries";
import { recordDocumentInJournal } from "../document/journalDocument";
import { normalizeUpdateSchedules } from "../document/schedules";
import { netVorevi, totalAnnualPassiveIncome } from "../document/valuation";
import type { VoreviDocument } from "../document/types";
import type { VoreviFileInfo } from "../files/fileErrors";
import type { Locale } from "../i18n/locales";
import { restoreSnapshot, sameDocumentContent, snapshotDocument } from "./snapshot";

/** Undo keeps this many earlier documents. */
export const undoLimit = 50;

export type WorkspaceStatus =
  | { readonly kind: "saved" }
  | { readonly kind: "unsaved" }
  /** A failure reported by a flow: the error's own text. */
  | { readonly kind: "error"; readonly text: string }
  /** The outcome of an operation ("Values refreshed"), until the next change. */
  | { readonly kind: "notice"; readonly key: string };

export interface UpdateOptions {
  /** Default true; false for view choices and acquired reference values (marked unsaved, not undoable). */
  readonly undoable?: boolean;
}

export type DocumentUpdater = (latest: VoreviDocument) => VoreviDocument;

/** The state the views render. Replaced whole on every change. */
export interface WorkspaceView {
  readonly document: VoreviDocument;
  readonly hasOpenDocument: boolean;
  readonly currentFile: VoreviFileInfo | undefined;
  readonly isDirty: boolean;
  readonly status: WorkspaceStatus;
  readonly undoDepth: number;
  readonly activePage: string;
  readonly activeSection: string;
  readonly activeRibbonTab: string;
  /** Open dialogs by slot id, with their parameters (the record edited, a mode...). */
  readonly dialogs: Readonly<Record<string, unknown>>;
  /** True while a market-value refresh runs (undo is refused meanwhile). */
  readonly refreshRunning: boolean;
  /** The portfolio page's search text and its expanded cards and rows; reset when a document opens. */
  readonly portfolioSearch: string;
  readonly expandedKeys: ReadonlySet<string>;
  /** Grows each time the workspace must scroll back to its top (open, new). */
  readonly scrollResetToken: number;
  /** The item shown highlighted after its creation, or none. */
  readonly highlightedItemId: string | undefined;
}

export interface DocumentStoreOptions {
  readonly createEmptyDocument: (locale: Locale) => VoreviDocument;
  readonly locale: () => Locale;
  readonly now?: () => Date;
  /** The local calendar date ("YYYY-MM-DD") of an instant. */
  readonly localDate: (now: Date) => string;
}

type Listener = () => void;

/** Dialog slots whose open state refuses undo; registered by the dialog wiring. */
export interface UndoPolicy {
  /** True when the slot, while open, makes undo do nothing. */
  blocksUndo(slot: string): boolean;
}

const noBlockingSlots: UndoPolicy = { blocksUndo: () => false };

export class DocumentStore {
  private view: WorkspaceView;
  private latest: VoreviDocument;
  private baseline: VoreviDocument | undefined;
  private undoStack: VoreviDocument[] = [];
  private readonly listeners = new Set<Listener>();
  private readonly now: () => Date;
  /** The last document whose record highs were checked, on that day: checked again, it answers itself. */
  private highsChecked: { readonly document: VoreviDocument; readonly today: string } | undefined;
  undoPolicy: UndoPolicy = noBlockingSlots;

  constructor(private readonly options: DocumentStoreOptions) {
    this.now = options.now ?? (() => new Date());
    const document = options.createEmptyDocument(options.locale());
    this.latest = document;
    this.view = {
      document,
      hasOpenDocument: false,
      currentFile: undefined,
      isDirty: false,
      status: { kind: "saved" },
      undoDepth: 0,
      activePage: "situation",
      activeSection: "situation",
      activeRibbonTab: "home",
      dialogs: {},
      refreshRunning: false,
      portfolioSearch: "",
      expandedKeys: new Set(),
      scrollResetToken: 0,
      highlightedItemId: undefined,
    };
  }

  // -------------------------------------------------------------------------
  // Reading

  getView = (): WorkspaceView => this.view;

  subscribe = (listener: Listener): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  /** The most recent document: every write sets it before any view renders. */
  latestDocument = (): VoreviDocument => this.latest;

  isDirty = (): boolean => this.view.isDirty;

  savedBaseline(): VoreviDocument | undefined {
    return this.baseline;
  }

  /** The current instant of the store's clock. */
  clock(): Date {
    return this.now();
  }

  currentDate(): string {
    return this.options.localDate(this.now());
  }

  nowIso(): string {
    return this.now().toISOString();
  }

  // -------------------------------------------------------------------------
  // The single mutation path

  /**
   * Runs `updater` on the latest document. Returning the same object is "no
   * change". Otherwise the schedules are normalised, today is recorded in
   * the journal, the previous document goes on the undo stack (unless
   * `undoable` is false), the result is stamped and becomes the document,
   * which is then unsaved. A failure of the updater or of the normalisation
   * leaves everything as it was and reaches the caller.
   */
  updateDocument = (updater: DocumentUpdater, options: UpdateOptions = {}): void => {
    const previous = this.latest;
    const next = updater(previous);
    if (next === previous) return;
    const now = this.now();
    const normalized = recordDocumentInJournal(normalizeUpdateSchedules(next), now);
    const undoable = options.undoable !== false;
    const undoStack = undoable ? [...this.undoStack, snapshotDocument(previous)].slice(-undoLimit) : this.undoStack;
    const stamped: VoreviDocument = { ...normalized, updatedAt: now.toISOString() };
    this.undoStack = undoStack;
    this.latest = stamped;
    this.set({ document: stamped, undoDepth: undoStack.length, isDirty: true, status: { kind: "unsaved" } });
  };

  /**
   * Restores the newest undo snapshot, unless a refresh runs or a dialog
   * that refuses undo is open. Every other dialog closes; the document is
   * clean exactly when it equals the saved baseline.
   */
  undo = (): void => {
    if (!this.view.hasOpenDocument || this.view.refreshRunning) return;
    if (Object.keys(this.view.dialogs).some((slot) => this.undoPolicy.blocksUndo(slot))) return;
    const snapshot = this.undoStack[this.undoStack.length - 1];
    if (snapshot === undefined) return;
    this.undoStack = this.undoStack.slice(0, -1);
    const restored = restoreSnapshot(snapshot, this.latest, this.currentDate());
    this.latest = restored;
    this.set({ document: restored, undoDepth: this.undoStack.length, dialogs: {} });
    this.refreshDirtyState(restored);
  };

  /** Dirty exactly when the document differs from the saved baseline; the status follows. */
  refreshDirtyState = (document: VoreviDocument): void => {
    const isDirty = !sameDocumentContent(this.baseline, document);
    this.latest = document;
    this.set({ document, isDirty, status: { kind: isDirty ? "unsaved" : "saved" } });
  };

  /** A cancellation ("AbortError") is silent; any other failure's text becomes the status. */
  reportError = (error: unknown): void => {
    if (isAbortError(error)) return;
    this.set({ status: { kind: "error", text: errorText(error) } });
  };

  /** An operation's outcome as the status text, by its message key (shown in the language of the moment). */
  reportNotice = (key: string): void => {
    this.set({ status: { kind: "notice", key } });
  };

  /** The status back to the saved or unsaved state of the open document. */
  resetFileStatus = (): void => {
    this.set({ status: { kind: this.view.isDirty ? "unsaved" : "saved" } });
  };

  // -------------------------------------------------------------------------
  // Writes that bypass updateDocument

  /**
   * Rebuilds the history up to today when its last point is another day.
   * No stamp, no undo entry, the dirty flag and status unchanged; a
   * document without journal is left alone.
   */
  extendHistoryToToday = (): void => {
    if (!this.view.hasOpenDocument) return;
    const document = this.latest;
    const journal = document.propertyJournal;
    if (journal === undefined) return;
    const today = this.currentDate();
    const last = document.history[document.history.length - 1];
    if (last !== undefined && last.date === today) return;
    const extended: VoreviDocument = { ...document, history: buildHistorySeries(journal, document.primaryCurrency, today) };
    this.latest = extended;
    this.set({ document: extended });
  };

  /** The document with its record highs raised as `applyRecordHighs` raises them (the same document when none is). */
  withRecordHighs(document: VoreviDocument): VoreviDocument {
    const today = this.currentDate();
    // The opened document is raised while it is prepared, and the render
    // that shows it asks again: the valuation runs once per document and day.
    if (this.highsChecked?.document === document && this.highsChecked.today === today) return document;
    const next = this.raisedRecordHighs(document, today);
    // A document whose highs were just raised raises nothing more.
    this.highsChecked = { document: next, today };
    return next;
  }

  private raisedRecordHighs(document: VoreviDocument, today: string): VoreviDocument {
    const net = netVorevi(document);
    const monthlyPassive = totalAnnualPassiveIncome(document) / 12;
    let next = document;
    if (Number.isFinite(net) && net > document.highestVoreviValue) {
      next = { ...next, highestVoreviValue: net, highestVoreviValueDate: today, updatedAt: this.nowIso() };
    }
    if (Number.isFinite(monthlyPassive) && monthlyPassive > document.highestPassiveIncomeMonthlyNet) {
      next = { ...next, highestPassiveIncomeMonthlyNet: monthlyPassive, highestPassiveIncomeMonthlyNetDate: today, updatedAt: this.nowIso() };
    }
    return next;
  }

  /**
   * Raises the record highs when the net wealth or the monthly net passive
   * income is strictly greater than the stored record; each raise stamps the
   * document and marks it unsaved. Equal values change nothing.
   */
  applyRecordHighs = (): void => {
    if (!this.view.hasOpenDocument) return;
    const document = this.latest;
    const next = this.withRecordHighs(document);
    if (next === document) return;
    this.latest = next;
    // An operation's outcome ("Values refreshed") stays: raising a record follows from that change.
    const status: WorkspaceStatus = this.view.status.kind === "notice" ? this.view.status : { kind: "unsaved" };
    this.set({ document: next, isDirty: true, status });
  };

  /**
   * Sets fields of the open document directly: no normalisation, no stamp,
   * no undo entry and no change of the dirty flag (the reset of a view that
   * is no longer offered; `autoSave` chosen in the unsaved-changes dialog).
   */
  setDocumentDirectly = (fields: Partial<VoreviDocument>): void => {
    const next: VoreviDocument = { ...this.latest, ...fields };
    this.latest = next;
    this.set({ document: next });
  };

  // -------------------------------------------------------------------------
  // Whole-document replacement (used by the lifecycle flows)

  /** Makes `document` the open document with an empty undo stack and the given baseline. */
  replaceDocument(document: VoreviDocument, fields: {
    readonly baseline: VoreviDocument | undefined;
    readonly hasOpenDocument: boolean;
    readonly currentFile: VoreviFileInfo | undefined;
    readonly isDirty: boolean;
    readonly view?: Partial<WorkspaceView>;
  }): void {
    this.baseline = fields.baseline;
    this.undoStack = [];
    this.latest = document;
    this.set({
      ...fields.view,
      document,
      hasOpenDocument: fields.hasOpenDocument,
      currentFile: fields.currentFile,
      isDirty: fields.isDirty,
      status: { kind: fields.isDirty ? "unsaved" : "saved" },
      undoDepth: 0,
    });
  }

  /** After a write: the written document is the new baseline; dirty when the latest document differs from it. */
  markSaved(written: VoreviDocument, file: VoreviFileInfo): void {
    this.baseline = snapshotDocument(written);
    this.set({ currentFile: file });
    this.refreshDirtyState(this.latest);
  }

  /** Replaces the latest document without any other effect (the written document after a save). */
  adoptWrittenDocument(document: VoreviDocument): void {
    this.latest = document;
    this.set({ document });
  }

  /** A new empty document for the current locale. */
  emptyDocument(): VoreviDocument {
    return this.options.createEmptyDocument(this.options.locale());
  }

  // -------------------------------------------------------------------------
  // View state

  update(fields: Partial<WorkspaceView>): void {
    this.set(fields);
  }

  /** Adds or removes a key of the expanded cards and rows. */
  toggleExpanded(key: string, expanded?: boolean): void {
    const keys = new Set(this.view.expandedKeys);
    const next = expanded ?? !keys.has(key);
    if (next === keys.has(key)) return;
    if (next) keys.add(key);
    else keys.delete(key);
    this.set({ expandedKeys: keys });
  }

  openDialog(slot: string, params: unknown = true): void {
    this.set({ dialogs: { ...this.view.dialogs, [slot]: params } });
  }

  closeDialog(slot: string): void {
    if (!(slot in this.view.dialogs)) return;
    const { [slot]: _closed, ...rest } = this.view.dialogs;
    this.set({ dialogs: rest });
  }

  closeDialogs(slots: readonly string[] | "all"): void {
    if (slots === "all") {
      if (Object.keys(this.view.dialogs).length > 0) this.set({ dialogs: {} });
      return;
    }
    const rest = { ...this.view.dialogs };
    for (const slot of slots) delete rest[slot];
    this.set({ dialogs: rest });
  }

  private set(fields: Partial<WorkspaceView>): void {
    this.view = { ...this.view, ...fields };
    for (const listener of [...this.listeners]) listener();
  }
}

export function isAbortError(error: unknown): boolean {
  return typeof error === "object" && error !== null && (error as { name?: unknown }).name === "AbortError";
}

/** The text of a failure: an error's message, a back-end error string as it is. */
export function errorText(error: unknown): string {
  if (error instanceof Error) return error.message;
  if (typeof error === "string") return error;
  if (typeof error === "object" && error !== null && typeof (error as { message?: unknown }).message === "string") {
    return (error as { message: string }).message;
  }
  return String(error);
}
