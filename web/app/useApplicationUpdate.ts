// The update policy of the page, run once by the workspace's root: the
// running version, the automatic check (at most once a week, only while no
// document is open), the stored update and the welcome banner, and the state
// of the update dialog with its manual check, install and close.

import { useCallback, useEffect, useRef, useState } from "react";
import { isStoredSettingsFileDamaged, updateAppSettings, type AppSettings, type AvailableUpdate, type UpdateState } from "./settings";
import * as defaultOperations from "./update";

export type UpdateDialogStatus = "checking" | "available" | "upToDate" | "downloading" | "installing" | "error";

export interface UpdateDialogState {
  readonly isOpen: boolean;
  readonly status: UpdateDialogStatus;
  readonly downloaded: number;
  readonly total?: number;
  readonly update?: AvailableUpdate;
  readonly error?: string;
}

export const initialUpdateDialogState: UpdateDialogState = { isOpen: false, status: "checking", downloaded: 0 };

/** The operations the hook uses; tests replace them. */
export interface UpdateOperations {
  readonly getApplicationVersion: () => Promise<string>;
  readonly checkForApplicationUpdate: () => Promise<AvailableUpdate | undefined>;
  readonly installApplicationUpdate: (onProgress: (progress: defaultOperations.UpdateProgress) => void) => Promise<boolean>;
  readonly restartApplication: () => Promise<void>;
  readonly discardPendingUpdate: () => void;
  readonly updateAppSettings: (change: (settings: AppSettings) => AppSettings) => Promise<AppSettings>;
  /** The stored file could not be read as settings: no background check replaces it. */
  readonly isStoredSettingsFileDamaged: () => boolean;
  readonly now: () => number;
}

export const bridgeUpdateOperations: UpdateOperations = {
  getApplicationVersion: defaultOperations.getApplicationVersion,
  checkForApplicationUpdate: defaultOperations.checkForApplicationUpdate,
  installApplicationUpdate: defaultOperations.installApplicationUpdate,
  restartApplication: defaultOperations.restartApplication,
  discardPendingUpdate: defaultOperations.discardPendingUpdate,
  updateAppSettings,
  isStoredSettingsFileDamaged,
  now: () => Date.now(),
};

export interface ApplicationUpdateInput {
  readonly canCheckForUpdates: boolean;
  readonly appSettings: AppSettings | undefined;
  readonly hasOpenDocument: boolean;
  readonly isSettingsLoaded: boolean;
  readonly isStartupFileChecked: boolean;
  readonly isDirty: boolean;
  readonly saveDocument: () => Promise<boolean>;
  readonly onSettingsChange: (settings: AppSettings) => void;
  readonly operations?: UpdateOperations;
}

export interface ApplicationUpdate {
  readonly applicationVersion: string;
  readonly updateDialog: UpdateDialogState;
  readonly welcomeUpdate: AvailableUpdate | undefined;
  readonly handleCheckForUpdates: () => Promise<void>;
  readonly handleInstallUpdate: () => Promise<void>;
  readonly handleCloseUpdateDialog: () => void;
}

function messageOf(error: unknown): string {
  if (error instanceof Error) return error.message;
  return typeof error === "string" ? error : String(error);
}

function withAvailable(updates: UpdateState, found: AvailableUpdate | undefined): UpdateState {
  const { availableUpdate: _dropped, ...rest } = updates;
  return found ? { ...rest, availableUpdate: found } : rest;
}

export function useApplicationUpdate(input: ApplicationUpdateInput): ApplicationUpdate {
  const operations = input.operations ?? bridgeUpdateOperations;
  const latest = useRef(input);
  latest.current = input;
  const ops = useRef(operations);
  ops.current = operations;
  const [applicationVersion, setApplicationVersion] = useState(defaultOperations.fallbackVersion);
  const [updateDialog, setUpdateDialog] = useState<UpdateDialogState>(initialUpdateDialogState);
  const dialogRef = useRef(updateDialog);
  dialogRef.current = updateDialog;
  const [welcomeUpdate, setWelcomeUpdate] = useState<AvailableUpdate | undefined>(undefined);
  const automaticStarted = useRef(false);

  const writeSettings = useCallback(async (change: (settings: AppSettings) => AppSettings) => {
    const saved = await ops.current.updateAppSettings(change);
    latest.current.onSettingsChange(saved);
    return saved;
  }, []);

  // Version at start.
  useEffect(() => {
    if (!input.canCheckForUpdates) return;
    let live = true;
    ops.current.getApplicationVersion().then(
      (version) => live && setApplicationVersion(version),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [input.canCheckForUpdates]);

  // Automatic check.
  const { canCheckForUpdates, appSettings, hasOpenDocument, isSettingsLoaded, isStartupFileChecked } = input;
  useEffect(() => {
    if (!canCheckForUpdates || hasOpenDocument || !isSettingsLoaded || !isStartupFileChecked || !appSettings) return;
    if (automaticStarted.current || ops.current.isStoredSettingsFileDamaged()) return;
    if (!defaultOperations.isAutomaticCheckDue(appSettings.updates.lastAutomaticCheckAt, ops.current.now())) return;
    automaticStarted.current = true;
    void (async () => {
      let known = true;
      let found: AvailableUpdate | undefined;
      try {
        found = await ops.current.checkForApplicationUpdate();
        setWelcomeUpdate(found);
      } catch {
        ops.current.discardPendingUpdate();
        known = false;
      }
      const checkedAt = new Date(ops.current.now()).toISOString();
      await writeSettings((settings) => ({
        ...settings,
        updates: { ...(known ? withAvailable(settings.updates, found) : settings.updates), lastAutomaticCheckAt: checkedAt },
      })).catch(() => undefined);
    })();
  }, [canCheckForUpdates, appSettings, hasOpenDocument, isSettingsLoaded, isStartupFileChecked, writeSettings]);

  // Stored update and welcome banner.
  useEffect(() => {
    if (!canCheckForUpdates || !appSettings || !applicationVersion) return;
    const stored = appSettings.updates.availableUpdate;
    if (stored && defaultOperations.isNewerVersion(stored.version, applicationVersion)) {
      setWelcomeUpdate(stored);
      return;
    }
    setWelcomeUpdate(undefined);
    if (stored) void writeSettings((settings) => ({ ...settings, updates: withAvailable(settings.updates, undefined) })).catch(() => undefined);
  }, [canCheckForUpdates, appSettings, applicationVersion, writeSettings]);

  const handleCheckForUpdates = useCallback(async () => {
    setUpdateDialog({ isOpen: true, status: "checking", downloaded: 0 });
    try {
      const found = await ops.current.checkForApplicationUpdate();
      setWelcomeUpdate(found);
      await writeSettings((settings) => ({ ...settings, updates: withAvailable(settings.updates, found) }));
      setUpdateDialog(found ? { isOpen: true, status: "available", update: found, downloaded: 0 } : { isOpen: true, status: "upToDate", downloaded: 0 });
    } catch (error) {
      setUpdateDialog({ isOpen: true, status: "error", downloaded: 0, error: messageOf(error) });
    }
  }, [writeSettings]);

  const handleInstallUpdate = useCallback(async () => {
    if (latest.current.isDirty && !(await latest.current.saveDocument())) return;
    setUpdateDialog((state) => ({ ...state, status: "downloading", downloaded: 0, total: undefined, error: undefined }));
    try {
      const handedOff = await ops.current.installApplicationUpdate((progress) =>
        setUpdateDialog((state) => ({ ...state, status: "downloading", downloaded: progress.downloaded, total: progress.total })),
      );
      setUpdateDialog((state) => ({ ...state, status: "installing" }));
      // A handed-over installer ends the application by itself.
      if (!handedOff) await ops.current.restartApplication();
    } catch (error) {
      setUpdateDialog((state) => ({ ...state, status: "error", error: messageOf(error) }));
    }
  }, []);

  const handleCloseUpdateDialog = useCallback(() => {
    const status = dialogRef.current.status;
    if (status === "downloading" || status === "installing") return;
    ops.current.discardPendingUpdate();
    setUpdateDialog((state) => ({ ...state, isOpen: false }));
  }, []);

  return { applicationVersion, updateDialog, welcomeUpdate, handleCheckForUpdates, handleInstallUpdate, handleCloseUpdateDialog };
}
