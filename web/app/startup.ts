// The start-up steps of the page, as plain functions over injected services.
//
// The workspace, the document model, the file service and the local-AI
// wrappers live in other folders; the boot reaches them only through the
// small interfaces below, so that the page starts with whatever is wired and
// each step runs once its services are present. No step ever blocks the
// screen: every failure ends in a dialog, a status text or silence.

import type { listen } from "../bridge";
import type { Locale } from "../i18n/locales";
import { detectLocale } from "../i18n/locales";
import type { RuntimeCapabilities, RuntimeProfile } from "./runtime";
import type { AppSettings, RecentFileEntry } from "./settings";

/** File name shown when a failed document has no better name. */
export const fallbackDocumentName = "Nestkeep.nestkeep";

export interface OpenedFileRecord {
  readonly name: string;
  readonly path?: string;
  readonly encrypted: boolean;
}

/** What the file service answers for the document named on the command line. */
export interface StartupOpenResult<D> {
  readonly status: "opened";
  readonly document: D;
  readonly file: OpenedFileRecord;
  readonly adoptedExternal: boolean;
}

export interface OpenedDocument<D> {
  readonly document: D;
  readonly file: OpenedFileRecord;
}

/** The fraction of a document read so far (0 to 1), reported many times a second while it is read. */
export type ReadingProgress = (fraction: number) => void;

/** The page's file service, as the start uses it. */
export interface BootFileService<D> {
  /** Null when the command line names no document (and always outside the desktop host). */
  openStartupVoreviFile(onProgress?: ReadingProgress): Promise<StartupOpenResult<D> | null>;
  openVoreviFileAtPath(path: string, onProgress?: ReadingProgress): Promise<OpenedDocument<D>>;
  refreshRecentFiles(): Promise<readonly RecentFileEntry[]>;
  /** The file name a document parse error carries, or undefined for any other error. */
  parseErrorFileName(error: unknown): string | undefined;
  /** Reads the built-in demonstration document (done once, at load). */
  readBundledDemoDocument?(): Promise<D>;
}

/** The document model, as the start uses it. */
export interface BootDocumentModel<D> {
  createVoreviDocument(locale: Locale): D;
  normalizeVoreviDocument(document: D): D;
}

import type { InstalledModelSummary } from "../bridge";
export type { InstalledModelSummary };

/** The local-AI wrappers the start calls. */
export interface BootLocalAi {
  scanLocalModels(): Promise<unknown>;
  listInstalledLocalModels(): Promise<readonly InstalledModelSummary[]>;
  setLocalAiDiagnosticLogging(enabled: boolean): Promise<unknown>;
}

export interface BootSettingsModel {
  readAppSettings(): Promise<AppSettings>;
  saveAppSettings(settings: AppSettings): Promise<AppSettings>;
}

/** The workspace's command handlers that the desktop integration routes to. */
export interface WorkspaceCommandHandlers {
  newDocument(): unknown;
  openDocument(): unknown;
  saveDocument(): unknown;
  saveDocumentAs(): unknown;
  undo(): unknown;
  quit(): unknown;
}

export type Unregister = () => void;

/** What the quit flow needs of the workspace: its unsaved-changes guard and its status line. */
export interface QuitGuard {
  ensureDocumentCanClose(): Promise<boolean>;
  showStatusError(error: unknown): void;
}

export interface BootDesktopIntegration {
  registerDesktopCommands(handlers: WorkspaceCommandHandlers): Unregister | Promise<Unregister>;
  registerCloseRequestHook(quit: () => unknown): Unregister | Promise<Unregister>;
  /** The quit flow (guard, then quit) the start runs while the workspace has no handlers of its own. */
  quit?(workspace: QuitGuard): Promise<void>;
}

/**
 * What the start needs of the workspace (the root component's guards, flows
 * and error reporting). The root keeps the current handlers in a reference.
 */
export interface BootWorkspace<D> {
  ensureDocumentCanClose(): Promise<boolean>;
  applyOpenResult(result: StartupOpenResult<D>): unknown;
  adoptOpenedDocument(document: D, file: OpenedFileRecord): unknown;
  showFileOpenError(fileName: string, error: unknown): void;
  /** Opens the password dialog for an encrypted file and answers true; false for any other error. */
  requestPasswordIfNeeded(error: unknown): boolean;
  showStatusError(error: unknown): void;
  /** Resets the status text to the saved or unsaved state of the open document. */
  resetFileStatus(): void;
  /** True while the open document has unsaved changes. */
  isDirty(): boolean;
  /**
   * The indicator of a document being read: `report` shows the fraction read,
   * `clear` takes it away when the read fails (an adopted document clears it
   * once it shows).
   */
  readonly readingProgress?: { readonly report: ReadingProgress; readonly clear: () => void };
  readonly commands?: WorkspaceCommandHandlers;
}

/** Everything the boot can be given; absent services skip their steps. */
export interface BootServices<D = unknown> {
  readonly isDesktopHost: () => boolean;
  readonly listen: typeof listen;
  readonly settings: BootSettingsModel;
  readonly localAi?: BootLocalAi;
  readonly files?: BootFileService<D>;
  readonly documents?: BootDocumentModel<D>;
  readonly desktopIntegration?: BootDesktopIntegration;
  /** Hands the stored preview-protection choice to the host (hosts that support it). */
  readonly protectAppPreview?: (enabled: boolean) => unknown;
}

/** Outcome of the load-time read of the built-in demonstration document. */
export type DemoDocumentOutcome<D> = { readonly ok: true; readonly document: D } | { readonly ok: false; readonly error: unknown };

export interface InitialAppState<D> {
  readonly locale: Locale;
  readonly document: D | undefined;
  readonly hasOpenDocument: boolean;
}

/** The locale the root starts in: French for the desktop profile until its settings are read, else the browser's languages. */
export function initialLocale(profile: RuntimeProfile, languages?: readonly string[]): Locale {
  return profile === "windows" ? "fr" : detectLocale(languages);
}

/**
 * The state the root starts with. The desktop profile starts in French until
 * its settings are read; the others follow the browser's languages. A profile
 * that starts with the demonstration document gets a normalised copy of it
 * (and the kept load error is raised only then).
 */
export function createInitialAppState<D>(
  profile: RuntimeProfile,
  capabilities: RuntimeCapabilities,
  documents?: BootDocumentModel<D>,
  demo?: DemoDocumentOutcome<D>,
  languages?: readonly string[],
): InitialAppState<D> {
  const locale = initialLocale(profile, languages);
  if (capabilities.startsWithBundledDocument) {
    if (!demo) throw new Error("The demonstration document is unavailable");
    if (!demo.ok) throw demo.error;
    const copy = structuredClone(demo.document);
    return { locale, document: documents ? documents.normalizeVoreviDocument(copy) : copy, hasOpenDocument: true };
  }
  return { locale, document: documents?.createVoreviDocument(locale), hasOpenDocument: false };
}

/** The last non-empty segment of a path ("/" or "\" separated), or the fallback document name. */
export function fallbackFileName(path: string): string {
  const segments = path.split(/[\\/]/).filter((segment) => segment !== "");
  return segments.length > 0 ? segments[segments.length - 1] : fallbackDocumentName;
}

export interface ReconcileOptions {
  readonly canUseLocalAiAgent: boolean;
  readonly discoverModels: () => Promise<readonly InstalledModelSummary[]>;
  readonly persistSettings: (settings: AppSettings) => Promise<AppSettings>;
}

/**
 * Switches local AI off (and hides the assistant panel) when it is enabled but
 * its selected model is not installed as valid or under validation. A model
 * list that cannot be read leaves the settings as stored; a switch-off that
 * cannot be stored is still used for this run.
 */
export async function reconcileLocalAiSettings(settings: AppSettings, options: ReconcileOptions): Promise<AppSettings> {
  if (!options.canUseLocalAiAgent || !settings.localAi.enabled) return settings;
  const key = settings.localAi.selectedModelKey;
  if (key) {
    let models: readonly InstalledModelSummary[];
    try {
      models = await options.discoverModels();
    } catch {
      return settings;
    }
    if (!Array.isArray(models)) return settings;
    const usable = models.some(
      (model) => model?.key === key && (model.validationStatus === "valid" || model.validationStatus === "validating"),
    );
    if (usable) return settings;
  }
  const switchedOff: AppSettings = {
    ...settings,
    localAi: { ...settings.localAi, enabled: false, assistantPanelVisible: false },
  };
  try {
    return await options.persistSettings(switchedOff);
  } catch {
    return switchedOff;
  }
}

function report(showStatusError: (error: unknown) => void, error: unknown): void {
  try {
    showStatusError(error);
  } catch (reportError) {
    console.error("status report failed", reportError, error);
  }
}

export interface SettingsStepOptions {
  readonly capabilities: RuntimeCapabilities;
  readonly settings: BootSettingsModel;
  readonly localAi?: BootLocalAi;
  readonly showStatusError: (error: unknown) => void;
}

/**
 * Reads and reconciles the settings and applies the diagnostic-logging choice.
 * Answers the settings to use, or undefined when they could not be read; it
 * never rejects.
 */
export async function runSettingsStep(options: SettingsStepOptions): Promise<AppSettings | undefined> {
  const { capabilities, localAi } = options;
  try {
    const stored = await options.settings.readAppSettings();
    const canUseLocalAiAgent = capabilities.canUseLocalAiAgent && localAi !== undefined;
    const settings = await reconcileLocalAiSettings(stored, {
      canUseLocalAiAgent,
      discoverModels: () => (localAi ? localAi.listInstalledLocalModels() : Promise.resolve([])),
      persistSettings: (next) => options.settings.saveAppSettings(next),
    });
    if (canUseLocalAiAgent && localAi) {
      try {
        await localAi.setLocalAiDiagnosticLogging(settings.localAi.diagnosticLoggingEnabled);
      } catch (error) {
        report(options.showStatusError, error);
      }
    }
    return settings;
  } catch {
    return undefined;
  }
}

function handleOpenFailure<D>(workspace: BootWorkspace<D>, files: BootFileService<D>, error: unknown, fallbackName: string): void {
  try {
    if (workspace.requestPasswordIfNeeded(error)) return;
    workspace.showFileOpenError(files.parseErrorFileName(error) ?? fallbackName, error);
  } catch (reportError) {
    console.error("file-open error report failed", reportError, error);
  }
}

/**
 * Opens the document named on the command line, if any. Never rejects: an
 * encrypted file opens the password dialog, any other failure the file-open
 * error dialog.
 */
export async function runStartupDocumentStep<D>(files: BootFileService<D>, workspace: () => BootWorkspace<D>): Promise<void> {
  let result: StartupOpenResult<D> | null;
  const progress = workspace().readingProgress;
  try {
    result = await files.openStartupVoreviFile(progress?.report);
  } catch (error) {
    progress?.clear();
    handleOpenFailure(workspace(), files, error, fallbackDocumentName);
    return;
  }
  if (!result) {
    progress?.clear();
    return;
  }
  try {
    await workspace().applyOpenResult(result);
  } catch (error) {
    report((e) => workspace().showStatusError(e), error);
  }
}

/** Opens a document path handed over by a later start of the application. Never rejects. */
export async function openHandedOverFile<D>(path: unknown, files: BootFileService<D>, workspace: () => BootWorkspace<D>): Promise<void> {
  if (typeof path !== "string" || path.trim() === "") return;
  try {
    if (!(await workspace().ensureDocumentCanClose())) return;
  } catch (error) {
    report((e) => workspace().showStatusError(e), error);
    return;
  }
  let opened: OpenedDocument<D>;
  const progress = workspace().readingProgress;
  try {
    opened = await files.openVoreviFileAtPath(path, progress?.report);
  } catch (error) {
    progress?.clear();
    handleOpenFailure(workspace(), files, error, fallbackFileName(path));
    return;
  }
  try {
    await workspace().adoptOpenedDocument(opened.document, opened.file);
  } catch (error) {
    report((e) => workspace().showStatusError(e), error);
  }
}
