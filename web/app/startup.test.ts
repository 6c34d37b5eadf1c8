import { describe, expect, it, vi } from "vitest";
import { capabilitiesForProfile } from "./runtime";
import { defaultAppSettings, type AppSettings, type LocalAiSettings } from "./settings";
import {
  createInitialAppState,
  fallbackFileName,
  openHandedOverFile,
  reconcileLocalAiSettings,
  runSettingsStep,
  runStartupDocumentStep,
  type BootFileService,
  type BootLocalAi,
  type BootWorkspace,
  type InstalledModelSummary,
} from "./startup";

const windows = capabilitiesForProfile("windows");

function withLocalAi(localAi: Partial<LocalAiSettings>): AppSettings {
  const base = defaultAppSettings("en");
  return Object.freeze({ ...base, localAi: Object.freeze({ ...base.localAi, ...localAi }) });
}

describe("reconcileLocalAiSettings", () => {
  const enabled = { enabled: true, assistantPanelVisible: true };

  it.each<[string, Partial<LocalAiSettings>, InstalledModelSummary[] | "fails", boolean, boolean]>([
    ["selected model valid", { ...enabled, selectedModelKey: "m1" }, [{ key: "m1", validationStatus: "valid" }], true, false],
    ["selected model validating", { ...enabled, selectedModelKey: "m1" }, [{ key: "m1", validationStatus: "validating" }], true, false],
    ["selected model invalid", { ...enabled, selectedModelKey: "m1" }, [{ key: "m1", validationStatus: "invalid" }], false, true],
    ["selected model not listed", { ...enabled, selectedModelKey: "m1" }, [{ key: "m2", validationStatus: "valid" }], false, true],
    ["model list unreadable", { ...enabled, selectedModelKey: "m1" }, "fails", true, false],
    ["no selected model", { ...enabled }, [], false, true],
  ])("%s: stays enabled %j, stored %j", async (_label, localAi, models, staysEnabled, stored) => {
    const settings = withLocalAi(localAi);
    const discoverModels = vi.fn(async () => {
      if (models === "fails") throw new Error("AI_PACK_SCAN_FAILED");
      return models;
    });
    const persistSettings = vi.fn(async (next: AppSettings) => next);
    const result = await reconcileLocalAiSettings(settings, { canUseLocalAiAgent: true, discoverModels, persistSettings });
    expect(result.localAi.enabled).toBe(staysEnabled);
    expect(result.localAi.assistantPanelVisible).toBe(staysEnabled);
    expect(persistSettings).toHaveBeenCalledTimes(stored ? 1 : 0);
    expect(discoverModels).toHaveBeenCalledTimes(localAi.selectedModelKey ? 1 : 0);
    if (staysEnabled) expect(result).toBe(settings);
  });

  it("makes no call when local AI is off or the profile has no local agent", async () => {
    const discoverModels = vi.fn(async () => []);
    const persistSettings = vi.fn(async (next: AppSettings) => next);
    const off = withLocalAi({ enabled: false, selectedModelKey: "m1" });
    expect(await reconcileLocalAiSettings(off, { canUseLocalAiAgent: true, discoverModels, persistSettings })).toBe(off);
    const on = withLocalAi({ enabled: true });
    expect(await reconcileLocalAiSettings(on, { canUseLocalAiAgent: false, discoverModels, persistSettings })).toBe(on);
    expect(discoverModels).not.toHaveBeenCalled();
    expect(persistSettings).not.toHaveBeenCalled();
  });

  it("answers the stored form after storing, and the switched-off copy when storing fails", async () => {
    const settings = withLocalAi({ enabled: true, selectedModelKey: "m1", idleUnloadMinutes: 30 });
    const storedForm = withLocalAi({ enabled: false, idleUnloadMinutes: 30 });
    const stored = await reconcileLocalAiSettings(settings, {
      canUseLocalAiAgent: true,
      discoverModels: async () => [],
      persistSettings: async () => storedForm,
    });
    expect(stored).toBe(storedForm);
    const unsaved = await reconcileLocalAiSettings(settings, {
      canUseLocalAiAgent: true,
      discoverModels: async () => [],
      persistSettings: async () => {
        throw "Settings unavailable";
      },
    });
    expect(unsaved.localAi).toEqual({ ...settings.localAi, enabled: false, assistantPanelVisible: false });
  });
});

function localAiDouble(overrides: Partial<BootLocalAi> = {}): BootLocalAi & { calls: string[] } {
  const calls: string[] = [];
  return {
    calls,
    scanLocalModels: async () => calls.push("scan"),
    listInstalledLocalModels: async () => {
      calls.push("list");
      return [];
    },
    setLocalAiDiagnosticLogging: async (enabled) => calls.push(`diagnostic:${enabled}`),
    ...overrides,
  };
}

describe("runSettingsStep", () => {
  it("sends the stored diagnostic choice even when local AI is disabled, without listing models", async () => {
    const stored = withLocalAi({ enabled: false, diagnosticLoggingEnabled: true });
    const localAi = localAiDouble();
    const settings = await runSettingsStep({
      capabilities: windows,
      settings: { readAppSettings: async () => stored, saveAppSettings: vi.fn() },
      localAi,
      showStatusError: vi.fn(),
    });
    expect(settings).toBe(stored);
    expect(localAi.calls).toEqual(["diagnostic:true"]);
  });

  it("reports a failed diagnostic switch and still answers the settings", async () => {
    const showStatusError = vi.fn();
    const stored = defaultAppSettings("sv");
    const settings = await runSettingsStep({
      capabilities: windows,
      settings: { readAppSettings: async () => stored, saveAppSettings: vi.fn() },
      localAi: localAiDouble({
        setLocalAiDiagnosticLogging: async () => {
          throw "NOT_IMPLEMENTED";
        },
      }),
      showStatusError,
    });
    expect(settings).toBe(stored);
    expect(showStatusError).toHaveBeenCalledWith("NOT_IMPLEMENTED");
  });

  it("answers undefined without a message when the settings cannot be read", async () => {
    const showStatusError = vi.fn();
    const localAi = localAiDouble();
    const settings = await runSettingsStep({
      capabilities: windows,
      settings: {
        readAppSettings: async () => {
          throw "Settings unavailable";
        },
        saveAppSettings: vi.fn(),
      },
      localAi,
      showStatusError,
    });
    expect(settings).toBeUndefined();
    expect(showStatusError).not.toHaveBeenCalled();
    expect(localAi.calls).toEqual([]);
  });
});

class ParseError extends Error {
  constructor(readonly fileName: string) {
    super("corrupt_archive");
  }
}
class PasswordRequired extends Error {}

function fileServiceDouble(overrides: Partial<BootFileService<string>> = {}): BootFileService<string> {
  return {
    openStartupVoreviFile: async () => null,
    openVoreviFileAtPath: async (path) => ({ document: `doc:${path}`, file: { name: fallbackFileName(path), path, encrypted: false } }),
    refreshRecentFiles: async () => [],
    parseErrorFileName: (error) => (error instanceof ParseError ? error.fileName : undefined),
    ...overrides,
  };
}

function workspaceDouble(canClose = true) {
  const events: unknown[][] = [];
  const workspace: BootWorkspace<string> = {
    ensureDocumentCanClose: async () => {
      events.push(["ensure"]);
      return canClose;
    },
    applyOpenResult: (result) => events.push(["apply", result.document, result.file.name]),
    adoptOpenedDocument: (document, file) => events.push(["adopt", document, file.name]),
    showFileOpenError: (fileName, error) => events.push(["error", fileName, error instanceof Error ? error.message : error]),
    requestPasswordIfNeeded: (error) => {
      if (!(error instanceof PasswordRequired)) return false;
      events.push(["password"]);
      return true;
    },
    showStatusError: (error) => events.push(["status", error]),
    resetFileStatus: () => events.push(["reset"]),
    isDirty: () => false,
  };
  return { workspace, events };
}

describe("runStartupDocumentStep", () => {
  const opened = { status: "opened" as const, document: "doc", file: { name: "a.nestkeep", path: "/x/a.nestkeep", encrypted: false }, adoptedExternal: false };

  it.each<[string, () => Promise<typeof opened | null>, unknown[][]]>([
    ["no document named", async () => null, []],
    ["a document that opens", async () => opened, [["apply", "doc", "a.nestkeep"]]],
    [
      "an encrypted document",
      async () => {
        throw new PasswordRequired("Encrypted Nestkeep file requires a password");
      },
      [["password"]],
    ],
    [
      "a document that does not parse",
      async () => {
        throw new ParseError("broken.nestkeep");
      },
      [["error", "broken.nestkeep", "corrupt_archive"]],
    ],
    [
      "a document that cannot be read",
      async () => {
        throw "Access is denied. (os error 5)";
      },
      [["error", "Nestkeep.nestkeep", "Access is denied. (os error 5)"]],
    ],
  ])("%s", async (_label, openStartupVoreviFile, expected) => {
    const { workspace, events } = workspaceDouble();
    await expect(runStartupDocumentStep(fileServiceDouble({ openStartupVoreviFile }), () => workspace)).resolves.toBeUndefined();
    expect(events).toEqual(expected);
  });
});

describe("openHandedOverFile", () => {
  it.each([[""], ["   \t"], [42], [null]])("ignores the payload %j", async (payload) => {
    const { workspace, events } = workspaceDouble();
    await openHandedOverFile(payload, fileServiceDouble(), () => workspace);
    expect(events).toEqual([]);
  });

  it("opens and adopts the handed-over file", async () => {
    const { workspace, events } = workspaceDouble();
    await openHandedOverFile("/home/u/b.nestkeep", fileServiceDouble(), () => workspace);
    expect(events).toEqual([["ensure"], ["adopt", "doc:/home/u/b.nestkeep", "b.nestkeep"]]);
  });

  it("leaves the open document when the user cancels the unsaved-changes dialog", async () => {
    const { workspace, events } = workspaceDouble(false);
    const openVoreviFileAtPath = vi.fn();
    await openHandedOverFile("/home/u/b.nestkeep", fileServiceDouble({ openVoreviFileAtPath }), () => workspace);
    expect(events).toEqual([["ensure"]]);
    expect(openVoreviFileAtPath).not.toHaveBeenCalled();
  });

  it("names the last segment of the path when the file can no longer be read", async () => {
    const { workspace, events } = workspaceDouble();
    const openVoreviFileAtPath = async () => {
      throw "The system cannot find the file specified. (os error 2)";
    };
    await openHandedOverFile("C:\\Users\\u\\Wealth 2026.nestkeep", fileServiceDouble({ openVoreviFileAtPath }), () => workspace);
    expect(events).toEqual([["ensure"], ["error", "Wealth 2026.nestkeep", "The system cannot find the file specified. (os error 2)"]]);
  });
});

describe("reading progress of a document opened at start-up or handed over", () => {
  const opened = { status: "opened" as const, document: "doc", file: { name: "a.nestkeep", path: "/x/a.nestkeep", encrypted: false }, adoptedExternal: false };
  const reading = (outcome: "opens" | "fails") => async (onProgress?: (fraction: number) => void) => {
    onProgress?.(0.25);
    onProgress?.(0.5);
    if (outcome === "fails") throw "Access is denied. (os error 5)";
    return opened;
  };

  it.each<[string, "opens" | "fails", (files: BootFileService<string>, workspace: () => BootWorkspace<string>) => Promise<void>, string]>([
    ["start-up, opens", "opens", (files, workspace) => runStartupDocumentStep(files, workspace), "apply"],
    ["start-up, fails", "fails", (files, workspace) => runStartupDocumentStep(files, workspace), "error"],
    ["handed over, opens", "opens", (files, workspace) => openHandedOverFile("/x/a.nestkeep", files, workspace), "adopt"],
    ["handed over, fails", "fails", (files, workspace) => openHandedOverFile("/x/a.nestkeep", files, workspace), "error"],
  ])("%s", async (_label, outcome, run, last) => {
    const { workspace, events } = workspaceDouble();
    const withProgress: BootWorkspace<string> = {
      ...workspace,
      readingProgress: { report: (fraction) => events.push(["progress", fraction]), clear: () => events.push(["clear"]) },
    };
    const read = reading(outcome);
    const files = fileServiceDouble({ openStartupVoreviFile: read, openVoreviFileAtPath: async (_path, onProgress) => read(onProgress) });
    await run(files, () => withProgress);
    const shown = events.filter((event) => event[0] !== "ensure");
    // The reading's reports reach the indicator; a failed read takes it away
    // before its error shows (an adopted document clears it once it shows).
    expect(shown.slice(0, 2)).toEqual([
      ["progress", 0.25],
      ["progress", 0.5],
    ]);
    expect(shown.slice(2).map((event) => event[0])).toEqual(outcome === "fails" ? ["clear", last] : [last]);
  });
});

describe("fallbackFileName", () => {
  it.each([
    ["/home/u/a.nestkeep", "a.nestkeep"],
    ["C:\\Users\\u\\b.nestkeep", "b.nestkeep"],
    ["mixed/dir\\c.nestkeep/", "c.nestkeep"],
    ["///", "Nestkeep.nestkeep"],
    ["", "Nestkeep.nestkeep"],
  ])("%j gives %j", (path, name) => {
    expect(fallbackFileName(path)).toBe(name);
  });
});

describe("createInitialAppState", () => {
  const documents = {
    createVoreviDocument: (locale: string) => ({ kind: "new", locale }),
    normalizeVoreviDocument: (document: { kind: string; locale: string }) => ({ ...document, kind: `normalised-${document.kind}` }),
  };

  it("starts the desktop profile in French with a new document that is not shown", () => {
    const state = createInitialAppState("windows", windows, documents, undefined, ["en-US"]);
    expect(state).toEqual({ locale: "fr", document: { kind: "new", locale: "fr" }, hasOpenDocument: false });
  });

  it("starts the other profiles in the browser's language", () => {
    expect(createInitialAppState("android", capabilitiesForProfile("android"), documents, undefined, ["zh-CN", "pt_BR"]).locale).toBe("pt");
  });

  it("opens a normalised copy of the demonstration document in the web demo", () => {
    const demoDocument = Object.freeze({ kind: "demo", locale: "en" });
    const state = createInitialAppState("web-demo", capabilitiesForProfile("web-demo"), documents, { ok: true, document: demoDocument }, ["de"]);
    expect(state).toEqual({ locale: "de", document: { kind: "normalised-demo", locale: "en" }, hasOpenDocument: true });
  });

  it("raises the kept demo read error only in a profile that starts with the demo", () => {
    const failed = { ok: false as const, error: new Error("corrupt_archive") };
    expect(() => createInitialAppState("web-demo", capabilitiesForProfile("web-demo"), documents, failed)).toThrow("corrupt_archive");
    expect(createInitialAppState("windows", windows, documents, failed).hasOpenDocument).toBe(false);
  });
});
