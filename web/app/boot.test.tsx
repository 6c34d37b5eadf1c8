// @vitest-environment jsdom
import { act, cleanup, render, screen, waitFor } from "@testing-library/react";
import { StrictMode, useRef } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { AppRoot } from "./AppRoot";
import { bootPage, defaultBootServices } from "./boot";
import { createBootSession, type BootSession } from "./bootSession";
import { PRODUCT_NAME, PRODUCT_VERSION } from "./identity";
import { capabilitiesForProfile, type RuntimeProfile } from "./runtime";
import { defaultAppSettings, resetAppSettingsModelForTests, type AppSettings } from "./settings";
import type { BootFileService, BootServices, BootWorkspace, StartupOpenResult } from "./startup";
import { useAppBoot } from "./useAppBoot";

interface Harness {
  services: BootServices<string>;
  calls: string[];
  emit(event: string, payload: unknown): void;
  listeners: Map<string, Set<(payload: unknown) => void>>;
}

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

function harness(read: () => Promise<AppSettings>, files?: BootFileService<string>): Harness {
  const calls: string[] = [];
  const listeners = new Map<string, Set<(payload: unknown) => void>>();
  const services: BootServices<string> = {
    isDesktopHost: () => true,
    listen: (<T,>(event: string, handler: (payload: T) => void) => {
      calls.push(`listen:${event}`);
      const set = listeners.get(event) ?? new Set();
      set.add(handler as (payload: unknown) => void);
      listeners.set(event, set);
      return () => set.delete(handler as (payload: unknown) => void);
    }) as BootServices["listen"],
    settings: {
      readAppSettings: () => {
        calls.push("read_app_settings");
        return read();
      },
      saveAppSettings: async (settings) => {
        calls.push("save_app_settings");
        return settings;
      },
    },
    localAi: {
      scanLocalModels: async () => calls.push("local_ai_scan_models"),
      listInstalledLocalModels: async () => {
        calls.push("local_ai_list_installed_models");
        return [];
      },
      setLocalAiDiagnosticLogging: async (enabled) => calls.push(`ai_set_diagnostic_logging_enabled:${enabled}`),
    },
    files,
  };
  return {
    services,
    calls,
    listeners,
    emit: (event, payload) => listeners.get(event)?.forEach((handler) => handler(payload)),
  };
}

function session(h: Harness, profile: RuntimeProfile = "windows"): BootSession<string> {
  return createBootSession(profile, capabilitiesForProfile(profile), h.services);
}

beforeEach(() => {
  document.documentElement.lang = "fr";
});

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe("boot in the desktop profile, without a workspace", () => {
  it("shows the product, starts in French and switches to the stored locale once the settings are read", async () => {
    const read = deferred<AppSettings>();
    const h = harness(() => read.promise);
    render(
      <StrictMode>
        <AppRoot session={session(h)} />
      </StrictMode>,
    );
    expect(screen.getByRole("heading", { name: PRODUCT_NAME })).toBeTruthy();
    expect(screen.getByTestId("app-version").textContent).toBe(PRODUCT_VERSION);
    expect(document.documentElement.lang).toBe("fr");
    expect(screen.getByTestId("app-root").dataset.settingsLoaded).toBe("false");

    await act(async () => read.resolve(defaultAppSettings("en")));
    await waitFor(() => expect(document.documentElement.lang).toBe("en"));
    expect(screen.getByTestId("app-root").dataset.settingsLoaded).toBe("true");
    // Strict mode repeats the mount steps; each start step still ran once.
    expect(h.calls.filter((c) => c === "read_app_settings")).toHaveLength(1);
    expect(h.calls.filter((c) => c === "local_ai_scan_models")).toHaveLength(1);
    expect(h.calls.filter((c) => c.startsWith("ai_set_diagnostic_logging_enabled"))).toEqual(["ai_set_diagnostic_logging_enabled:false"]);
    // No file service: nothing to wait for, nothing listened to.
    expect(screen.getByTestId("app-root").getAttribute("aria-busy")).toBeNull();
    expect(h.calls.some((c) => c.startsWith("listen:"))).toBe(false);
  });

  it("stays in French and marks the settings step done when the read fails", async () => {
    const h = harness(async () => {
      throw "NOT_IMPLEMENTED";
    });
    render(
      <StrictMode>
        <AppRoot session={session(h)} />
      </StrictMode>,
    );
    await waitFor(() => expect(screen.getByTestId("app-root").dataset.settingsLoaded).toBe("true"));
    expect(document.documentElement.lang).toBe("fr");
    expect(h.calls).not.toContain("save_app_settings");
    expect(screen.queryByRole("status")).toBeNull();
  });

  it("shows a failed diagnostic switch as the status text", async () => {
    const h = harness(async () => defaultAppSettings("de"));
    h.services.localAi!.setLocalAiDiagnosticLogging = async () => {
      throw "NOT_IMPLEMENTED";
    };
    render(<AppRoot session={session(h)} />);
    await waitFor(() => expect(screen.getByRole("status").textContent).toBe("NOT_IMPLEMENTED"));
    // The locale is applied by its own step, which may settle after the status text.
    await waitFor(() => expect(document.documentElement.lang).toBe("de"));
  });
});

describe("boot in the web demo profile", () => {
  it("reads no settings, opens no start-up document and is ready at once", () => {
    const h = harness(async () => defaultAppSettings("en"));
    const demo = createBootSession("web-demo", capabilitiesForProfile("web-demo"), h.services, { ok: true, document: "demo" });
    render(<AppRoot session={demo} />);
    const root = screen.getByTestId("app-root");
    expect(root.dataset.settingsLoaded).toBe("true");
    expect(root.dataset.startupFileChecked).toBe("true");
    expect(root.className).toBe("app-shell document-open");
    expect(h.calls).toEqual([]);
  });
});

// A root as the workspace will write it: it keeps its handlers in the reference.
function WorkspaceRoot({ session, log }: { session: BootSession<string>; log: unknown[][] }) {
  const workspace = useRef<BootWorkspace<string> | null>(null);
  workspace.current ??= {
    ensureDocumentCanClose: async () => true,
    applyOpenResult: (result) => log.push(["apply", result.file.name]),
    adoptOpenedDocument: (document, file) => log.push(["adopt", document, file.name]),
    showFileOpenError: (fileName) => log.push(["error", fileName]),
    requestPasswordIfNeeded: () => false,
    showStatusError: (error) => log.push(["status", error]),
    resetFileStatus: () => log.push(["reset"]),
    isDirty: () => false,
  };
  const boot = useAppBoot(session, workspace);
  return (
    <main
      className="app-shell"
      data-testid="app-root"
      aria-busy={boot.isStartupFileChecked ? undefined : "true"}
      data-recent={boot.recentFiles.map((entry) => entry.id).join(",")}
    />
  );
}

describe("boot with a workspace and a file service", () => {
  it("opens the start-up document once, stays busy until then and listens for hand-offs once", async () => {
    const startup = deferred<StartupOpenResult<string> | null>();
    const openStartupVoreviFile = vi.fn(() => startup.promise);
    const files: BootFileService<string> = {
      openStartupVoreviFile,
      openVoreviFileAtPath: async (path) => ({ document: `doc:${path}`, file: { name: "h.nestkeep", path, encrypted: false } }),
      refreshRecentFiles: async () => [{ id: "/r/1", name: "1", savedAt: "s" }],
      parseErrorFileName: () => undefined,
    };
    const h = harness(async () => defaultAppSettings("en"), files);
    const log: unknown[][] = [];
    render(
      <StrictMode>
        <WorkspaceRoot session={session(h)} log={log} />
      </StrictMode>,
    );
    expect(screen.getByTestId("app-root").getAttribute("aria-busy")).toBe("true");
    expect(openStartupVoreviFile).toHaveBeenCalledTimes(1);
    expect(h.calls.filter((c) => c === "listen:startup-wealth-file")).toHaveLength(1);

    await act(async () =>
      startup.resolve({ status: "opened", document: "d", file: { name: "s.nestkeep", path: "/s.nestkeep", encrypted: false }, adoptedExternal: false }),
    );
    await waitFor(() => expect(screen.getByTestId("app-root").getAttribute("aria-busy")).toBeNull());
    expect(log).toContainEqual(["apply", "s.nestkeep"]);
    await waitFor(() => expect(screen.getByTestId("app-root").dataset.recent).toBe("/r/1"));

    await act(async () => h.emit("startup-wealth-file", "/later/h.nestkeep"));
    await waitFor(() => expect(log).toContainEqual(["adopt", "doc:/later/h.nestkeep", "h.nestkeep"]));
  });

  it("resets the status text when the recent-files refresh fails", async () => {
    const files: BootFileService<string> = {
      openStartupVoreviFile: async () => null,
      openVoreviFileAtPath: async () => {
        throw "unused";
      },
      refreshRecentFiles: async () => {
        throw "NOT_IMPLEMENTED";
      },
      parseErrorFileName: () => undefined,
    };
    const h = harness(async () => defaultAppSettings("en"), files);
    const log: unknown[][] = [];
    render(<WorkspaceRoot session={session(h)} log={log} />);
    await waitFor(() => expect(log).toContainEqual(["reset"]));
  });

  it("shows a failed registration of the desktop commands or the close hook as the status text", async () => {
    const h = harness(async () => defaultAppSettings("en"));
    const services: BootServices<string> = {
      ...h.services,
      desktopIntegration: {
        registerDesktopCommands: () => {
          throw new Error("keyboard hook refused");
        },
        registerCloseRequestHook: async () => {
          throw "Command window:set-close-interception not allowed";
        },
      },
    };
    const log: unknown[][] = [];
    render(<WorkspaceRoot session={createBootSession("windows", capabilitiesForProfile("windows"), services)} log={log} />);
    await waitFor(() => expect(log.filter(([kind]) => kind === "status")).toHaveLength(2));
    expect(log).toContainEqual(["status", new Error("keyboard hook refused")]);
    expect(log).toContainEqual(["status", "Command window:set-close-interception not allowed"]);
  });
});

describe("boot through the bridge with a damaged or foreign settings file", () => {
  beforeEach(() => {
    resetAppSettingsModelForTests();
    vi.stubGlobal("navigator", { ...navigator, language: "en-US", languages: ["en-US"] });
  });

  it.each([
    ["broken JSON", '{"locale": "de", "mcp": {', "en"],
    ["an array", "[1, 2, 3]", "en"],
    ["an older version full of out-of-range values", '{"version": 2, "locale": "it", "mcp": {"fixedPort": -1}, "localAi": {"enabled": "yes", "assistantPanelWidth": 1e9}, "recentFiles": 5}', "it"],
  ])("starts with %s, in the locale %s, without rewriting it", async (_label, text, locale) => {
    const commands: string[] = [];
    const bridge = {
      invoke: async (cmd: string) => {
        commands.push(cmd);
        if (cmd === "read_app_settings") return text;
        throw "NOT_IMPLEMENTED";
      },
      setEventSink: () => undefined,
    };
    vi.stubGlobal("__NESTKEEP_BRIDGE__", bridge);
    const booted = createBootSession("windows", capabilitiesForProfile("windows"), defaultBootServices());
    render(<AppRoot session={booted} />);
    await waitFor(() => expect(screen.getByTestId("app-root").dataset.settingsLoaded).toBe("true"));
    // The locale is applied by an effect that may run just after the flag.
    await waitFor(() => expect(document.documentElement.lang).toBe(locale));
    expect(screen.getByTestId("app-root").style.getPropertyValue("--assistant-panel-width")).toBe(locale === "it" ? "720px" : "420px");
    expect(commands).not.toContain("save_app_settings");
    expect(commands).toContain("ai_set_diagnostic_logging_enabled");
  });
});

describe("bootPage", () => {
  beforeEach(() => {
    resetAppSettingsModelForTests();
    vi.stubGlobal("navigator", { ...navigator, language: "en-US", languages: ["en-US"] });
  });

  it("renders the shell, suppresses context menus, exposes the settings model and reports the first paint", async () => {
    const container = document.createElement("div");
    document.body.append(container);
    const booted = await bootPage(container);
    expect(booted).toBeDefined();
    await waitFor(() => expect(container.querySelector("[data-testid=app-version]")?.textContent).toBe(PRODUCT_VERSION));
    // Outside the desktop host the settings live in memory: defaults in the web view's language.
    await waitFor(() => expect(document.documentElement.lang).toBe("en"));
    expect(document.documentElement.dataset.layout).toBe("desktop");

    const menu = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
    container.dispatchEvent(menu);
    expect(menu.defaultPrevented).toBe(true);

    expect(typeof window.__nestkeepSettings?.updateAppSettings).toBe("function");
    await waitFor(() => expect(typeof window.__nestkeepFirstPaint).toBe("number"));
    expect(performance.getEntriesByName("nestkeep-first-paint")).toHaveLength(1);
    booted?.dispose();
  });

  it("does nothing without a container", async () => {
    expect(await bootPage(null)).toBeUndefined();
  });
});
