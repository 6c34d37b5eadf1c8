// @vitest-environment jsdom
import { act, cleanup, render, renderHook, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { defaultAppSettings, type AppSettings, type AvailableUpdate } from "./settings";
import { UpdateDialog } from "./UpdateDialog";
import { useApplicationUpdate, type ApplicationUpdateInput, type UpdateDialogState, type UpdateOperations } from "./useApplicationUpdate";

afterEach(cleanup);

const now = Date.parse("2026-12-18T12:00:00.000Z");
const day = 86_400_000;

type TestOperations = { -readonly [K in keyof UpdateOperations]: UpdateOperations[K] } & { checks: number; writes: AppSettings[]; discarded: number };

function operations(found: AvailableUpdate | undefined | Error, stored: { settings: AppSettings }) {
  const ops: TestOperations = {
    checks: 0,
    writes: [],
    discarded: 0,
    getApplicationVersion: async () => "1.7.6",
    checkForApplicationUpdate: async () => {
      ops.checks += 1;
      if (found instanceof Error) throw found;
      return found;
    },
    installApplicationUpdate: async () => true,
    restartApplication: async () => undefined,
    discardPendingUpdate: () => {
      ops.discarded += 1;
    },
    updateAppSettings: async (change) => {
      stored.settings = change(stored.settings);
      ops.writes.push(stored.settings);
      return stored.settings;
    },
    isStoredSettingsFileDamaged: () => false,
    now: () => now,
  };
  return ops;
}

function input(settings: AppSettings, ops: UpdateOperations, extra: Partial<ApplicationUpdateInput> = {}): ApplicationUpdateInput {
  return {
    canCheckForUpdates: true,
    appSettings: settings,
    hasOpenDocument: false,
    isSettingsLoaded: true,
    isStartupFileChecked: true,
    isDirty: false,
    saveDocument: async () => true,
    onSettingsChange: () => undefined,
    operations: ops,
    ...extra,
  };
}

const withLastCheck = (msAgo: number | undefined): AppSettings => ({
  ...defaultAppSettings("en"),
  updates: msAgo === undefined ? {} : { lastAutomaticCheckAt: new Date(now - msAgo).toISOString() },
});

describe("automatic update check", () => {
  it.each([
    ["never checked", undefined, 1],
    ["6 days 23 hours ago", 6 * day + 23 * 3_600_000, 0],
    ["7 days ago", 7 * day, 1],
    ["a day in the future", -day, 1],
  ])("%s: %i request(s)", async (_name, ago, requests) => {
    const stored = { settings: withLastCheck(ago) };
    const ops = operations({ version: "1.8.0" }, stored);
    renderHook(() => useApplicationUpdate(input(stored.settings, ops)));
    await waitFor(() => expect(ops.checks).toBe(requests));
    if (requests === 1) {
      await waitFor(() => expect(stored.settings.updates.lastAutomaticCheckAt).toBe(new Date(now).toISOString()));
      expect(stored.settings.updates.availableUpdate).toEqual({ version: "1.8.0" });
    }
  });

  it("waits while a document is open, then runs once; a failed check keeps the stored update and still writes the time", async () => {
    const stored: { settings: AppSettings } = { settings: { ...withLastCheck(undefined), updates: { availableUpdate: { version: "1.9.0" } } } };
    const ops = operations(new Error("offline"), stored);
    const { rerender } = renderHook((props: ApplicationUpdateInput) => useApplicationUpdate(props), {
      initialProps: input(stored.settings, ops, { hasOpenDocument: true }),
    });
    await act(async () => undefined);
    expect(ops.checks).toBe(0);
    rerender(input(stored.settings, ops, { hasOpenDocument: false }));
    await waitFor(() => expect(stored.settings.updates.lastAutomaticCheckAt).toBeDefined());
    expect(stored.settings.updates.availableUpdate).toEqual({ version: "1.9.0" });
    expect(ops.discarded).toBe(1);
    rerender(input({ ...stored.settings, updates: {} }, ops));
    await act(async () => undefined);
    expect(ops.checks).toBe(1);
  });

  it("leaves a settings file that could not be read alone", async () => {
    const stored = { settings: withLastCheck(undefined) };
    const ops = { ...operations({ version: "1.8.0" }, stored), isStoredSettingsFileDamaged: () => true };
    renderHook(() => useApplicationUpdate(input(stored.settings, ops)));
    await act(async () => undefined);
    expect(ops.checks).toBe(0);
  });

  it("removes a stored update that is not newer than the running version and shows no banner", async () => {
    const stored = { settings: { ...withLastCheck(day), updates: { lastAutomaticCheckAt: new Date(now - day).toISOString(), availableUpdate: { version: "1.7.6" } } } };
    const ops = operations(undefined, stored);
    const { result } = renderHook(() => useApplicationUpdate(input(stored.settings, ops)));
    await waitFor(() => expect(stored.settings.updates.availableUpdate).toBeUndefined());
    expect(result.current.welcomeUpdate).toBeUndefined();
  });
});

describe("manual check and install", () => {
  it("shows available, then downloading and installing; a cancelled save keeps it available", async () => {
    const stored = { settings: withLastCheck(day) };
    const ops = operations({ version: "1.8.0" }, stored);
    let progress: ((p: { downloaded: number; total?: number }) => void) | undefined;
    let finish: ((handedOff: boolean) => void) | undefined;
    ops.installApplicationUpdate = (onProgress) => {
      progress = onProgress;
      return new Promise((resolve) => {
        finish = resolve;
      });
    };
    const save = vi.fn(async () => false);
    const { result, rerender } = renderHook((props: ApplicationUpdateInput) => useApplicationUpdate(props), {
      initialProps: input(stored.settings, ops, { isDirty: true, saveDocument: save }),
    });
    await act(() => result.current.handleCheckForUpdates());
    expect(result.current.updateDialog).toMatchObject({ isOpen: true, status: "available", update: { version: "1.8.0" } });
    await act(() => result.current.handleInstallUpdate());
    expect(save).toHaveBeenCalledTimes(1);
    expect(result.current.updateDialog.status).toBe("available");

    rerender(input(stored.settings, ops, { isDirty: false }));
    let install: Promise<void> | undefined;
    act(() => {
      install = result.current.handleInstallUpdate();
    });
    await waitFor(() => expect(progress).toBeDefined());
    act(() => progress!({ downloaded: 10 }));
    expect(result.current.updateDialog).toMatchObject({ status: "downloading", downloaded: 10, total: undefined });
    act(() => result.current.handleCloseUpdateDialog());
    expect(result.current.updateDialog.isOpen).toBe(true);
    await act(async () => {
      finish!(true);
      await install;
    });
    expect(result.current.updateDialog.status).toBe("installing");
  });

  it("a failed check shows the error; the manual check never writes the automatic time", async () => {
    const stored = { settings: withLastCheck(day) };
    const ops = operations(new Error("The update service could not be reached"), stored);
    const { result } = renderHook(() => useApplicationUpdate(input(stored.settings, ops)));
    await act(() => result.current.handleCheckForUpdates());
    expect(result.current.updateDialog).toMatchObject({ status: "error", error: "The update service could not be reached" });
    expect(stored.settings.updates.lastAutomaticCheckAt).toBe(new Date(now - day).toISOString());
  });
});

describe("update dialog", () => {
  const show = (state: Partial<UpdateDialogState>, extra: { unsaved?: boolean } = {}) =>
    render(
      <UpdateDialog
        locale="en"
        currentVersion="1.7.6"
        state={{ isOpen: true, status: "checking", downloaded: 0, ...state }}
        hasUnsavedChanges={extra.unsaved ?? false}
        onInstall={() => undefined}
        onRetry={() => undefined}
        onClose={() => undefined}
      />,
    );

  it("reads the versions, the warning and Save and install", () => {
    show({ status: "available", update: { version: "1.8.0", body: "Line one\nLine two" } }, { unsaved: true });
    expect(screen.getByText("A new version is available")).toBeTruthy();
    expect(screen.getByText("Current version: 1.7.6 - New version: 1.8.0")).toBeTruthy();
    expect(screen.getByText("Your changes will be saved before installation.")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Save and install" })).toBeTruthy();
  });

  it("without a length shows Preparing download and a 10 % bar; a known total shows its percentage", () => {
    show({ status: "downloading", downloaded: 300 });
    expect(screen.getByText("Preparing download")).toBeTruthy();
    expect((screen.getByRole("progressbar").firstElementChild as HTMLElement).style.width).toBe("10%");
    cleanup();
    show({ status: "downloading", downloaded: 300, total: 300 });
    expect(screen.getByText("100%")).toBeTruthy();
  });

  it("disables both close buttons while checking", () => {
    show({ status: "checking" });
    for (const button of screen.getAllByRole("button", { name: "Close" })) expect((button as HTMLButtonElement).disabled).toBe(true);
  });
});
