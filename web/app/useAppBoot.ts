// The start of the page inside its root component: the boot state (locale,
// settings, recent files, readiness flags, today) and the mount steps that
// fill it in. The root component calls this hook once and keeps the current
// workspace handlers in `workspace`; until a workspace is wired, a fallback
// keeps status errors for the root to show and the file steps are skipped.
//
// The mount steps below are numbered in the order they start. Steps 2 (the
// update hook) and 10 (the MCP hook) are hooks of their own that the root
// runs beside this one.

import { useEffect, useRef, useState, type Dispatch, type RefObject, type SetStateAction } from "react";
import type { Locale } from "../i18n/locales";
import { isLocaleLoaded, loadLocaleCatalog } from "../i18n/messages";
import type { BootSession } from "./bootSession";
import type { AppSettings, RecentFileEntry } from "./settings";
import { localIsoDate } from "../document/dates";
import {
  createInitialAppState,
  openHandedOverFile,
  runSettingsStep,
  runStartupDocumentStep,
  type BootWorkspace,
  type InitialAppState,
  type Unregister,
  type WorkspaceCommandHandlers,
} from "./startup";

export const todayRefreshMs = 60_000;

export interface AppBootState<D> {
  readonly initialState: InitialAppState<D>;
  readonly locale: Locale;
  readonly setLocale: Dispatch<SetStateAction<Locale>>;
  readonly appSettings: AppSettings | undefined;
  readonly setAppSettings: Dispatch<SetStateAction<AppSettings | undefined>>;
  readonly recentFiles: readonly RecentFileEntry[];
  readonly setRecentFiles: Dispatch<SetStateAction<readonly RecentFileEntry[]>>;
  readonly isSettingsLoaded: boolean;
  readonly isStartupFileChecked: boolean;
  readonly today: string;
  /** Status text reported while no workspace is wired (the workspace keeps its own). */
  readonly fallbackStatus: string | undefined;
}

function errorText(error: unknown): string {
  if (error instanceof Error) return error.message;
  return typeof error === "string" ? error : String(error);
}

function isAbort(error: unknown): boolean {
  return typeof error === "object" && error !== null && (error as { name?: unknown }).name === "AbortError";
}

export function useAppBoot<D>(session: BootSession<D>, workspace: RefObject<BootWorkspace<D> | null>): AppBootState<D> {
  const { capabilities, services, profile } = session;
  // Made once for the life of the root.
  const [initialState] = useState(() => createInitialAppState(profile, capabilities, services.documents, session.demo));
  // The locale asked for, and the one shown: a locale's texts load on demand,
  // so a change shows once they are loaded (the previous locale stays until then).
  const [requestedLocale, setLocale] = useState<Locale>(initialState.locale);
  const [shownLocale, setShownLocale] = useState<Locale>(initialState.locale);
  const locale = isLocaleLoaded(requestedLocale) ? requestedLocale : shownLocale;
  const [appSettings, setAppSettings] = useState<AppSettings | undefined>(undefined);
  const [recentFiles, setRecentFiles] = useState<readonly RecentFileEntry[]>([]);
  const [isSettingsLoaded, setIsSettingsLoaded] = useState(!capabilities.persistsSettings);
  const [isStartupFileChecked, setIsStartupFileChecked] = useState(!capabilities.canResumeDocument);
  const [today, setToday] = useState(() => localIsoDate());
  const [fallbackStatus, setFallbackStatus] = useState<string | undefined>(undefined);

  // The workspace in use at call time: the wired one, or a fallback that only reports.
  const fallback = useRef<BootWorkspace<D>>({
    ensureDocumentCanClose: async () => true,
    applyOpenResult: () => undefined,
    adoptOpenedDocument: () => undefined,
    showFileOpenError: (fileName, error) => setFallbackStatus(`${fileName}: ${errorText(error)}`),
    requestPasswordIfNeeded: () => false,
    showStatusError: (error) => {
      if (!isAbort(error)) setFallbackStatus(errorText(error));
    },
    resetFileStatus: () => setFallbackStatus(undefined),
    isDirty: () => false,
  });
  const current = () => workspace.current ?? fallback.current;

  // 1. The date the update centre lists due updates against.
  useEffect(() => {
    if (!capabilities.canUseUpdateCenter) return undefined;
    const timer = setInterval(() => setToday(localIsoDate()), todayRefreshMs);
    return () => clearInterval(timer);
  }, [capabilities]);

  // 3. Model scan; its answer and its errors are not used.
  useEffect(() => {
    const localAi = services.localAi;
    if (!capabilities.canUseLocalAiAgent || !localAi || !session.claim("model-scan")) return;
    localAi.scanLocalModels().catch(() => undefined);
  }, [capabilities, services, session]);

  // The texts of a newly asked-for locale.
  useEffect(() => {
    let current = true;
    loadLocaleCatalog(requestedLocale).then(
      () => {
        if (current) setShownLocale(requestedLocale);
      },
      (error: unknown) => console.error(`loading the texts of ${requestedLocale} failed`, error),
    );
    return () => {
      current = false;
    };
  }, [requestedLocale]);

  // 4. The page's language follows the locale (the short code).
  useEffect(() => {
    document.documentElement.lang = locale;
  }, [locale]);

  // 5. Settings step.
  useEffect(() => {
    if (!capabilities.persistsSettings || !session.claim("settings")) return;
    void runSettingsStep({
      capabilities,
      settings: services.settings,
      localAi: services.localAi,
      showStatusError: (error) => current().showStatusError(error),
    }).then((settings) => {
      if (settings) {
        setAppSettings(settings);
        setLocale(settings.locale);
        setRecentFiles(settings.recentFiles);
      }
      setIsSettingsLoaded(true);
    });
  }, [capabilities, services, session]);

  // 6. Preview protection, at start and on every change of the stored choice.
  const protectAppPreview = appSettings?.android.protectAppPreview;
  useEffect(() => {
    const handOver = services.protectAppPreview;
    if (!capabilities.canProtectAppPreview || !handOver || protectAppPreview === undefined) return;
    Promise.resolve()
      .then(() => handOver(protectAppPreview))
      .catch((error: unknown) => current().showStatusError(error));
  }, [capabilities, services, protectAppPreview]);

  // 7. Ask before the page is reloaded or left with unsaved changes.
  useEffect(() => {
    if (!capabilities.canSaveDocument && !capabilities.canCreateDocument) return undefined;
    const guard = (event: BeforeUnloadEvent) => {
      if (!current().isDirty()) return;
      event.preventDefault();
      event.returnValue = "";
    };
    window.addEventListener("beforeunload", guard);
    return () => window.removeEventListener("beforeunload", guard);
  }, [capabilities]);

  // 8. Desktop commands and the close request, routed to the current handlers.
  useEffect(() => {
    const integration = services.desktopIntegration;
    if (!capabilities.canUseDesktopIntegration || !integration || !session.claim("desktop-integration")) return;
    const command = (name: keyof WorkspaceCommandHandlers) => () => {
      const workspaceNow = current();
      if (workspaceNow.commands) return workspaceNow.commands[name]();
      // Until a workspace with its own handlers is wired, closing the window still quits.
      return name === "quit" ? integration.quit?.(workspaceNow) : undefined;
    };
    const handlers: WorkspaceCommandHandlers = {
      newDocument: command("newDocument"),
      openDocument: command("openDocument"),
      saveDocument: command("saveDocument"),
      saveDocumentAs: command("saveDocumentAs"),
      undo: command("undo"),
      quit: command("quit"),
    };
    const register = (make: () => Unregister | Promise<Unregister>) => {
      Promise.resolve()
        .then(make)
        .then((unregister) => session.own(unregister))
        .catch((error: unknown) => current().showStatusError(error));
    };
    register(() => integration.registerDesktopCommands(handlers));
    register(() => integration.registerCloseRequestHook(handlers.quit));
  }, [capabilities, services, session]);

  // 9. Recent files refreshed once the settings step has ended.
  useEffect(() => {
    const files = services.files;
    if (!capabilities.canResumeDocument || !files || !isSettingsLoaded || !session.claim("recent-files")) return;
    files.refreshRecentFiles().then(
      (list) => setRecentFiles(list),
      () => current().resetFileStatus(),
    );
  }, [capabilities, services, session, isSettingsLoaded]);

  // 11. The document named on the command line.
  useEffect(() => {
    if (!capabilities.canResumeDocument) return;
    const files = services.files;
    if (profile === "android" || !files || !workspace.current) {
      // Nothing can be opened here: the step is over at once.
      setIsStartupFileChecked(true);
      return;
    }
    if (!session.claim("startup-document")) return;
    void runStartupDocumentStep(files, current).finally(() => setIsStartupFileChecked(true));
  }, [capabilities, services, session, profile]);

  // 12. Documents handed over by later starts of the application.
  useEffect(() => {
    const files = services.files;
    if (!capabilities.canUseDesktopIntegration || !services.isDesktopHost() || !files || !workspace.current) return;
    if (!session.claim("handoff-listener")) return;
    try {
      session.own(services.listen<unknown>("startup-wealth-file", (path) => void openHandedOverFile(path, files, current)));
    } catch (error) {
      // Hand-offs are then not received for this page.
      console.error("listening for handed-over documents failed", error);
    }
  }, [capabilities, services, session]);

  return {
    initialState,
    locale,
    setLocale,
    appSettings,
    setAppSettings,
    recentFiles,
    setRecentFiles,
    isSettingsLoaded,
    isStartupFileChecked,
    today,
    fallbackStatus,
  };
}
