// What pages and dialogs get from the workspace: the open document, the
// single mutation path, dialog slots and navigation. Read it with
// `useWorkspace()` inside any page or dialog that the wiring table renders.

import { createContext, useContext } from "react";
import type { AppSettings } from "../app/settings";
import type { RuntimeCapabilities } from "../app/runtime";
import type { CurrencyPair, Family, VoreviDocument } from "../document/types";
import type { Locale } from "../i18n/locales";
import type { DocumentUpdater, UpdateOptions, WorkspaceView } from "./documentStore";
import type { ReferenceAcquisition } from "./referenceAcquisition";
import type { ChecksTarget } from "./sidePanel";

/** The file commands the ribbon, the menu event and the keyboard shortcuts drive. */
export interface FileCommands {
  readonly newDocument: () => Promise<void>;
  readonly openDocument: () => Promise<void>;
  readonly saveDocument: () => Promise<boolean>;
  readonly saveDocumentAs: () => Promise<void>;
  readonly close: () => Promise<void>;
  readonly undo: () => void;
  readonly quit: () => Promise<void>;
}

export interface WorkspaceApi {
  /** The state as last rendered: `view.document` is the document to show. */
  readonly view: WorkspaceView;
  readonly locale: Locale;
  readonly capabilities: RuntimeCapabilities;
  /** The settings as last read or saved; undefined until read. */
  readonly appSettings: AppSettings | undefined;
  /** A new identifier for each opened or created document (empty while none is open). */
  readonly documentSessionId: string;
  /** The document session of this very moment (asynchronous code compares it before and after a wait). */
  readonly currentSessionId?: () => string;
  /** The reference acquisition bound to the open document (rates and metal prices the imports need). */
  readonly referenceAcquisition?: () => ReferenceAcquisition | undefined;
  /** The local date ("YYYY-MM-DD"), re-read every minute. */
  readonly today: string;
  /** The most recent document, also between renders: asynchronous writers read this, never `view.document`. */
  readonly latestDocument: () => VoreviDocument;
  /**
   * The one way to change the document. The updater gets the latest document
   * and returns the next (the same object for "no change"). `undoable`
   * defaults to true; view choices pass false.
   */
  readonly updateDocument: (updater: DocumentUpdater, options?: UpdateOptions) => void;
  /** Opens a dialog slot of the wiring table with its parameters. */
  readonly openDialog: (slot: string, params?: unknown) => void;
  readonly closeDialog: (slot: string) => void;
  /** A failure's text on the status line (a cancellation is silent). */
  readonly reportError: (error: unknown) => void;
  /** Expands or collapses a card or row of the portfolio page (its key). */
  readonly toggleExpanded: (key: string, expanded?: boolean) => void;
  readonly setPortfolioSearch: (text: string) => void;
  /** Shows a newly created asset or loan on the portfolio page, highlighted for a moment. */
  readonly revealNewItem: (family: Family, id: string) => void;
  /** Shows a page, and optionally one of its sections. */
  readonly showPage: (page: string, section?: string) => void;
  readonly commands: FileCommands;
  /**
   * Registers a callback that commits an edit a page still holds (run before
   * every save); answers the function that removes it.
   */
  readonly registerPendingEditFlush: (flush: () => void) => () => void;
  /** Opens the checks panel; a target (kind, account) focuses its first matching check. Pages' `ChecksResultLink` calls it. */
  readonly openChecks?: (target?: ChecksTarget) => void;
  /** Currency pairs a page's figures need (its comparisons, a transfer between currencies): checked while the document stays open. */
  readonly reportCurrencyPairs?: (pairs: readonly CurrencyPair[]) => void;
  /** The month ("YYYY-MM") the budget page shows: its figures are the ones checked. */
  readonly reportCheckedMonth?: (month: string) => void;
}

export const WorkspaceContext = createContext<WorkspaceApi | null>(null);

/** The workspace of the page or dialog being rendered. */
export function useWorkspace(): WorkspaceApi {
  const api = useContext(WorkspaceContext);
  if (api === null) throw new Error("useWorkspace is used outside the workspace");
  return api;
}
