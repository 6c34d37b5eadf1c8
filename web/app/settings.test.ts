import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  AppSettingsNotLoadedError,
  backendConfigForModel,
  backendSettingsFor,
  clampAssistantPanelWidth,
  defaultAppSettings,
  defaultLocalAiSettings,
  effectiveBackend,
  fileReferenceKey,
  gpuLayersForModel,
  isSameFileReference,
  modelSettingsChanged,
  normalizeAppSettings,
  readAppSettings,
  resetAppSettingsModelForTests,
  saveAppSettings,
  updateAppSettings,
  withLocalAiEnabledChange,
  type AppSettings,
  type LocalAiSettings,
} from "./settings";

function normalize(stored: unknown): AppSettings {
  return normalizeAppSettings(JSON.stringify(stored), "de");
}

function deepFreeze<T>(value: T): T {
  if (typeof value === "object" && value !== null) {
    for (const inner of Object.values(value)) deepFreeze(inner);
    Object.freeze(value);
  }
  return value;
}

const validGeometry = { version: 1 as const, monitor: "DP-1", width: 1280, height: 720, offsetX: -20, offsetY: 0, maximized: false };

describe("normalizeAppSettings: whole documents", () => {
  it.each([
    ["null text", null],
    ["empty text", ""],
    ["JSON null", "null"],
    ["an array", "[]"],
    ["a number", "42"],
    ["a text", '"settings"'],
    ["broken JSON", '{"locale": "en",'],
    ["a byte-order mark before the JSON", '\uFEFF{"locale":"en"}'],
  ])("%s gives the defaults for the fallback locale", (_label, text) => {
    expect(normalizeAppSettings(text, "it")).toEqual(defaultAppSettings("it"));
  });

  it("rewrites any stored version as 7 and drops unknown members", () => {
    const settings = normalize({ version: 3, locale: "en", theme: "dark", extra: { a: 1 } });
    expect(settings.version).toBe(7);
    expect(settings.locale).toBe("en");
    expect(Object.keys(settings)).toEqual(["version", "locale", "recentFiles", "problemReport", "updates", "android", "mcp", "localAi"]);
  });

  it("keeps a complete valid document as it is", () => {
    const stored = {
      version: 7,
      locale: "sv",
      recentFiles: [
        { id: "/home/a/x.nestkeep", name: "x.nestkeep", path: "/home/a/x.nestkeep", reference: { kind: "desktopPath", path: "/home/a/x.nestkeep" }, savedAt: "2026-01-01T00:00:00.000Z" },
      ],
      problemReport: { includeTechnicalInfo: false, notifyWhenResolved: true, contactEmail: "a@b.c" },
      updates: { lastAutomaticCheckAt: "2026-01-02T00:00:00.000Z", availableUpdate: { version: "1.8.0", date: "2026-01-01", body: "Notes" } },
      android: { protectAppPreview: true },
      mcp: { enabled: true, portMode: "fixed", fixedPort: 5000, logging: "detailed", logRetentionDays: 7 },
      localAi: {
        enabled: true,
        assistantPanelVisible: true,
        assistantPanelWidth: 500,
        idleUnloadMinutes: 0,
        diagnosticLoggingEnabled: true,
        modelSettings: { "qwen-3b": { backend: "vulkan", gpuLayersMode: "custom", customGpuLayers: 20 } },
        hideDiagnosticReportWarning: true,
        selectedModelKey: "qwen-3b",
      },
      windowsWindow: validGeometry,
    };
    expect(normalize(stored)).toEqual(stored);
  });

  it("is a fixed point: normalising its own output changes nothing", () => {
    const once = normalize({ locale: "xx", mcp: { fixedPort: "8080" }, localAi: { assistantPanelWidth: 719.5 } });
    expect(normalizeAppSettings(JSON.stringify(once), "fr")).toEqual(once);
  });

  it("survives a file full of out-of-range and wrongly typed values", () => {
    const settings = normalize({
      locale: 12,
      recentFiles: "none",
      problemReport: [],
      updates: 5,
      android: "yes",
      mcp: { enabled: "true", portMode: "FIXED", fixedPort: 99999, logging: "verbose", logRetentionDays: 30 },
      localAi: { enabled: 1, assistantPanelWidth: {}, idleUnloadMinutes: -1, modelSettings: [], selectedModelKey: 7 },
      windowsWindow: "maximized",
    });
    expect(settings).toEqual(defaultAppSettings("de"));
  });
});

describe("normalizeAppSettings: members", () => {
  it.each([
    ["EN", "de"],
    ["fr-FR", "de"],
    [" en", "de"],
    ["en", "en"],
    ["da", "da"],
  ])("locale %j gives %j", (locale, expected) => {
    expect(normalize({ locale }).locale).toBe(expected);
  });

  const entry = (n: number) => ({ id: `id${n}`, name: `n${n}.nestkeep`, savedAt: "2026-01-01T00:00:00.000Z" });

  it("keeps the first five of seven valid recent entries", () => {
    const ids = normalize({ recentFiles: [1, 2, 3, 4, 5, 6, 7].map(entry) }).recentFiles.map((e) => e.id);
    expect(ids).toEqual(["id1", "id2", "id3", "id4", "id5"]);
  });

  it("drops an entry without id before cutting, so the sixth valid entry moves up", () => {
    const list = [entry(1), { name: "no-id" }, entry(2), entry(3), entry(4), entry(5), entry(6)];
    expect(normalize({ recentFiles: list }).recentFiles.map((e) => e.id)).toEqual(["id1", "id2", "id3", "id4", "id5"]);
  });

  it("keeps empty texts, duplicates and untrimmed paths of recent entries", () => {
    const list = [
      { id: "", name: "", path: "", savedAt: "x" },
      { id: "", name: "", path: "  /a ", savedAt: "x" },
    ];
    expect(normalize({ recentFiles: list }).recentFiles).toEqual(list);
  });

  it.each([
    [{ kind: "desktopPath", path: " /a/b " }, { kind: "desktopPath", path: " /a/b " }],
    [{ kind: "desktopPath", path: "   " }, undefined],
    [{ kind: "androidPrivate", documentId: "0123456789abcdef0123456789abcdef" }, { kind: "androidPrivate", documentId: "0123456789abcdef0123456789abcdef" }],
    [{ kind: "androidPrivate", documentId: "0123456789ABCDEF0123456789abcdef" }, undefined],
    [{ kind: "androidPrivate", documentId: "0123456789abcdef" }, undefined],
    [{ kind: "contentUri", uri: "content://x", extra: 1 }, { kind: "contentUri", uri: "content://x" }],
    [{ kind: "contentUri", uri: "" }, undefined],
    [{ kind: "other", path: "/a" }, undefined],
  ])("reference %j is kept as %j and the entry stays", (reference, expected) => {
    const [kept] = normalize({ recentFiles: [{ id: "a", name: "b", savedAt: "s", reference }] }).recentFiles;
    expect(kept.id).toBe("a");
    expect(kept.reference).toEqual(expected);
    expect("reference" in kept).toBe(expected !== undefined);
  });

  it("gives an entry without savedAt the current time", () => {
    vi.useFakeTimers({ now: new Date("2026-03-04T05:06:07.089Z") });
    try {
      expect(normalize({ recentFiles: [{ id: "a", name: "b" }] }).recentFiles[0].savedAt).toBe("2026-03-04T05:06:07.089Z");
    } finally {
      vi.useRealTimers();
    }
  });

  it.each([
    [{ fixedPort: "8080" }, "fixedPort", 8080],
    [{ fixedPort: " 0x1F90 " }, "fixedPort", 8080],
    [{ fixedPort: 80 }, "fixedPort", 43110],
    [{ fixedPort: 70000 }, "fixedPort", 43110],
    [{ fixedPort: 8080.5 }, "fixedPort", 43110],
    [{ fixedPort: [8080] }, "fixedPort", 8080],
    [{ fixedPort: true }, "fixedPort", 43110],
    [{ logRetentionDays: 0 }, "logRetentionDays", 3],
    [{ logRetentionDays: 7 }, "logRetentionDays", 7],
    [{ logRetentionDays: true }, "logRetentionDays", 1],
    [{ logRetentionDays: "7.0" }, "logRetentionDays", 7],
    [{ portMode: "fixed" }, "portMode", "fixed"],
    [{ portMode: "Fixed" }, "portMode", "automatic"],
    [{ logging: "metadata" }, "logging", "metadata"],
    [{ enabled: 1 }, "enabled", false],
  ])("mcp %j gives %s %j", (mcp, key, expected) => {
    expect(normalize({ mcp }).mcp[key as keyof AppSettings["mcp"]]).toBe(expected);
  });

  it.each([
    [{}, 10],
    [{ idleUnloadMinutes: null }, 0],
    [{ idleUnloadMinutes: 61 }, 10],
    [{ idleUnloadMinutes: 30.0 }, 30],
    [{ idleUnloadMinutes: "" }, 0],
    [{ idleUnloadMinutes: [] }, 0],
    [{ idleUnloadMinutes: "5 minutes" }, 10],
  ])("localAi %j gives idleUnloadMinutes %j", (localAi, expected) => {
    expect(normalize({ localAi }).localAi.idleUnloadMinutes).toBe(expected);
  });

  it.each([
    [719.5, 720],
    [1000, 720],
    [100, 320],
    [null, 320],
    ["wide", 420],
    [undefined, 420],
    ["400.4", 400],
    [320.5, 321],
    [Number.POSITIVE_INFINITY, 420],
  ])("assistantPanelWidth %j gives %j", (width, expected) => {
    expect(clampAssistantPanelWidth(width)).toBe(expected);
  });

  it("drops invalid model keys and keeps the first 100 valid ones in stored order", () => {
    const modelSettings: Record<string, unknown> = { a: {}, "Qwen-3b": {}, "-qwen": {}, "qwen-": {}, "ok-1": { gpuLayersMode: "cpu" } };
    for (let i = 0; i < 150; i += 1) modelSettings[`model-${i}`] = {};
    const kept = Object.keys(normalize({ localAi: { modelSettings } }).localAi.modelSettings);
    expect(kept).toHaveLength(100);
    expect(kept[0]).toBe("ok-1");
    expect(kept[99]).toBe("model-98");
    expect(kept).not.toContain("a");
  });

  it("accepts a model key of 80 characters and refuses 81", () => {
    const long80 = "a".repeat(80);
    const long81 = "a".repeat(81);
    const kept = normalize({ localAi: { modelSettings: { [long80]: {}, [long81]: {} } } }).localAi.modelSettings;
    expect(Object.keys(kept)).toEqual([long80]);
  });

  it.each([
    [{ gpuLayersMode: "CPU" }, { gpuLayersMode: "maximum", customGpuLayers: 999 }],
    [{ backend: "gpu", gpuLayersMode: "custom", customGpuLayers: "12" }, { gpuLayersMode: "custom", customGpuLayers: 12 }],
    [{ customGpuLayers: 1000 }, { gpuLayersMode: "maximum", customGpuLayers: 999 }],
    [[{ backend: "cuda" }], { gpuLayersMode: "maximum", customGpuLayers: 999 }],
    [
      { backendSettings: { vulkan: { gpuLayersMode: "cpu", customGpuLayers: 3 } } },
      {
        backendSettings: { cuda: { gpuLayersMode: "maximum", customGpuLayers: 999 }, vulkan: { gpuLayersMode: "maximum", customGpuLayers: 3 } },
        gpuLayersMode: "maximum",
        customGpuLayers: 999,
      },
    ],
    [{ backend: "cpu", backendSettings: [] }, { backend: "cpu", gpuLayersMode: "maximum", customGpuLayers: 999 }],
  ])("model settings %j give %j", (stored, expected) => {
    expect(normalize({ localAi: { modelSettings: { m1: stored } } }).localAi.modelSettings.m1).toEqual(expected);
  });

  it.each([
    ["  qwen-3b  ", "qwen-3b"],
    ["Qwen", undefined],
    ["", undefined],
  ])("selectedModelKey %j gives %j", (selectedModelKey, expected) => {
    expect(normalize({ localAi: { selectedModelKey } }).localAi.selectedModelKey).toBe(expected);
  });

  it("leaves hideDiagnosticReportWarning out unless it is exactly true", () => {
    expect("hideDiagnosticReportWarning" in normalize({ localAi: { hideDiagnosticReportWarning: false } }).localAi).toBe(false);
    expect(normalize({ localAi: { hideDiagnosticReportWarning: true } }).localAi.hideDiagnosticReportWarning).toBe(true);
  });

  it.each([
    ["width stored as a text", { ...validGeometry, width: "1280" }],
    ["a monitor of 258 UTF-8 bytes", { ...validGeometry, monitor: "€".repeat(86) }],
    ["an empty monitor", { ...validGeometry, monitor: "" }],
    ["version 2", { ...validGeometry, version: 2 }],
    ["a zero height", { ...validGeometry, height: 0 }],
    ["a height over 32768", { ...validGeometry, height: 32769 }],
    ["an offset over a million", { ...validGeometry, offsetY: -1000001 }],
    ["maximized as a number", { ...validGeometry, maximized: 0 }],
  ])("windowsWindow with %s is dropped", (_label, windowsWindow) => {
    expect("windowsWindow" in normalize({ windowsWindow })).toBe(false);
  });

  it("keeps a valid windowsWindow with exactly its seven members", () => {
    const stored = { ...validGeometry, monitor: "€".repeat(85), extra: true };
    const { extra: _extra, ...expected } = stored;
    expect(normalize({ windowsWindow: stored }).windowsWindow).toEqual(expected);
  });

  it.each([
    [{ availableUpdate: { version: "  " } }, {}],
    [{ availableUpdate: { version: " 1.8.0 ", body: "  Fixes \n", date: 5 } }, { availableUpdate: { version: "1.8.0", body: "Fixes" } }],
    [{ lastAutomaticCheckAt: "  2026-01-01T00:00:00Z " }, { lastAutomaticCheckAt: "2026-01-01T00:00:00Z" }],
    [{ lastAutomaticCheckAt: "   " }, {}],
  ])("updates %j give %j", (updates, expected) => {
    expect(normalize({ updates }).updates).toEqual(expected);
  });

  it.each([
    [{ includeTechnicalInfo: "no", notifyWhenResolved: true, contactEmail: "  a@b.c " }, { includeTechnicalInfo: true, notifyWhenResolved: true, contactEmail: "a@b.c" }],
    [{ contactEmail: "   " }, { includeTechnicalInfo: true, notifyWhenResolved: false }],
    ["yes", { includeTechnicalInfo: true, notifyWhenResolved: false }],
  ])("problemReport %j gives %j", (problemReport, expected) => {
    expect(normalize({ problemReport }).problemReport).toEqual(expected);
  });

  it("never lets a __proto__ member reach a prototype", () => {
    const text = '{"localAi":{"modelSettings":{"__proto__":{"gpuLayersMode":"cpu"},"ok-1":{}}},"__proto__":{"locale":"en"}}';
    const settings = normalizeAppSettings(text, "fr");
    expect(settings.locale).toBe("fr");
    expect(Object.keys(settings.localAi.modelSettings)).toEqual(["ok-1"]);
    expect(Object.getPrototypeOf(settings.localAi.modelSettings)).toBe(Object.prototype);
    expect(({} as Record<string, unknown>).gpuLayersMode).toBeUndefined();
  });
});

describe("local-AI helpers", () => {
  const local = (modelSettings: LocalAiSettings["modelSettings"]): LocalAiSettings => ({ ...defaultLocalAiSettings(), modelSettings });

  it.each([
    [{}, 999],
    [{ m1: { gpuLayersMode: "cpu", customGpuLayers: 5 } }, 0],
    [{ m1: { gpuLayersMode: "custom", customGpuLayers: 5 } }, 5],
    [{ m1: { gpuLayersMode: "maximum", customGpuLayers: 5 } }, 999],
  ] as const)("gpuLayersForModel with %j gives %j", (modelSettings, expected) => {
    expect(gpuLayersForModel(local(modelSettings), "m1")).toBe(expected);
  });

  it("gives a key named like a prototype member the defaults", () => {
    expect(gpuLayersForModel(defaultLocalAiSettings(), "constructor")).toBe(999);
  });

  it.each([
    [{ gpuLayersMode: "cpu", customGpuLayers: 999 }, "cpu"],
    [{ gpuLayersMode: "custom", customGpuLayers: 4 }, "auto"],
    [{ backend: "vulkan", gpuLayersMode: "cpu", customGpuLayers: 4 }, "vulkan"],
  ] as const)("effectiveBackend of %j is %s", (model, expected) => {
    expect(effectiveBackend(model)).toBe(expected);
  });

  it("derives backend settings and the engine configuration from a model without backend settings", () => {
    const model = { gpuLayersMode: "custom", customGpuLayers: 12 } as const;
    expect(backendSettingsFor(model)).toEqual({
      cuda: { gpuLayersMode: "maximum", customGpuLayers: 999 },
      vulkan: { gpuLayersMode: "custom", customGpuLayers: 12 },
    });
    expect(backendConfigForModel(model)).toEqual({ mode: "auto", cuda: { mode: "maximum", layers: 999 }, vulkan: { mode: "custom", layers: 12 } });
    expect(backendConfigForModel({ gpuLayersMode: "cpu", customGpuLayers: 12 })).toEqual({
      mode: "cpu",
      cuda: { mode: "maximum", layers: 999 },
      vulkan: { mode: "maximum", layers: 999 },
    });
  });

  it("modelSettingsChanged compares only the given key's engine settings", () => {
    const before = deepFreeze(local({ m1: { gpuLayersMode: "custom", customGpuLayers: 12 }, m2: defaultModelSettingsLike() }));
    const afterOther = local({ m1: { gpuLayersMode: "custom", customGpuLayers: 12 }, m2: { gpuLayersMode: "cpu", customGpuLayers: 999 } });
    const afterSame = local({ m1: { gpuLayersMode: "custom", customGpuLayers: 12 } });
    const afterLayers = local({ m1: { gpuLayersMode: "custom", customGpuLayers: 13 } });
    expect(modelSettingsChanged(before, afterLayers)).toBe(false);
    expect(modelSettingsChanged(before, afterOther, "m1")).toBe(false);
    expect(modelSettingsChanged(before, afterSame, "m1")).toBe(false);
    expect(modelSettingsChanged(before, afterLayers, "m1")).toBe(true);
    expect(modelSettingsChanged(before, afterOther, "m2")).toBe(true);
  });

  it.each([
    ["turning on shows the panel", { enabled: false, assistantPanelVisible: false }, { enabled: true, assistantPanelVisible: false }, true],
    ["turning off hides it", { enabled: true, assistantPanelVisible: true }, { enabled: false, assistantPanelVisible: true }, false],
    ["unchanged keeps the previous visibility", { enabled: true, assistantPanelVisible: true }, { enabled: true, assistantPanelVisible: false }, true],
  ])("withLocalAiEnabledChange: %s", (_label, previous, next, visible) => {
    const result = withLocalAiEnabledChange(
      deepFreeze({ ...defaultLocalAiSettings(), ...previous }),
      deepFreeze({ ...defaultLocalAiSettings(), ...next }),
    );
    expect(result.assistantPanelVisible).toBe(visible);
    expect(result.enabled).toBe(next.enabled);
  });
});

function defaultModelSettingsLike() {
  return { gpuLayersMode: "maximum", customGpuLayers: 999 } as const;
}

describe("file references", () => {
  it.each([
    [{ kind: "desktopPath", path: "C:\\a.nestkeep" }, "desktop:C:\\a.nestkeep"],
    [{ kind: "androidPrivate", documentId: "0123456789abcdef0123456789abcdef" }, "android:0123456789abcdef0123456789abcdef"],
    [{ kind: "contentUri", uri: "content://doc/1" }, "content:content://doc/1"],
  ] as const)("fileReferenceKey of %j is %s", (reference, key) => {
    expect(fileReferenceKey(reference)).toBe(key);
  });

  it("isSameFileReference needs two references with one identity", () => {
    const a = { kind: "desktopPath", path: "/x" } as const;
    expect(isSameFileReference(a, { kind: "desktopPath", path: "/x" })).toBe(true);
    expect(isSameFileReference(a, { kind: "contentUri", uri: "/x" })).toBe(false);
    expect(isSameFileReference(undefined, undefined)).toBe(false);
    expect(isSameFileReference(a, undefined)).toBe(false);
  });
});

// ---------------------------------------------------------------------------
// Reading and saving through a stand-in of the back end's settings store.

interface FakeStore {
  text: string | null;
  failReads: number;
  saves: string[];
  calls: string[];
}

function installHost(store: FakeStore): void {
  // Answers come back after uneven delays (a fixed pattern, so runs are repeatable).
  let tick = 0;
  const delay = () => new Promise((resolve) => setTimeout(resolve, (tick++ * 7) % 3));
  const invoke = async (cmd: string, args: Record<string, unknown>) => {
    store.calls.push(cmd);
    await delay();
    if (cmd === "read_app_settings") {
      if (store.failReads > 0) {
        store.failReads -= 1;
        throw "The process cannot access the file because it is being used by another process. (os error 32)";
      }
      return store.text;
    }
    if (cmd === "save_app_settings") {
      const content = JSON.parse(String(args.content)) as Record<string, unknown>;
      if (typeof content !== "object" || content === null || Array.isArray(content)) throw "Invalid application settings";
      let current: Record<string, unknown> = {};
      if (store.text !== null) {
        try {
          current = JSON.parse(store.text) as Record<string, unknown>;
        } catch {
          throw "Invalid application settings";
        }
        if (typeof current !== "object" || current === null || Array.isArray(current)) throw "Invalid application settings";
      }
      delete content.windowsWindow;
      if ("windowsWindow" in current) content.windowsWindow = current.windowsWindow;
      store.saves.push(String(args.content));
      store.text = JSON.stringify(content);
      return null;
    }
    throw "NOT_IMPLEMENTED";
  };
  vi.stubGlobal("window", { __NESTKEEP_BRIDGE__: { invoke, setEventSink: () => undefined } });
}

describe("reading and saving inside the desktop host", () => {
  let store: FakeStore;

  beforeEach(() => {
    resetAppSettingsModelForTests();
    store = { text: null, failReads: 0, saves: [], calls: [] };
    installHost(store);
    vi.stubGlobal("navigator", { language: "en-GB", languages: ["fr-FR"] });
  });

  afterEach(() => {
    vi.unstubAllGlobals();
  });

  it("answers the defaults with the web view's language when no file exists", async () => {
    expect(await readAppSettings()).toEqual(defaultAppSettings("en"));
  });

  it("passes a back-end failure on unchanged", async () => {
    store.failReads = 1;
    await expect(readAppSettings()).rejects.toMatch(/os error 32/);
  });

  it("saves two-space indented JSON without windowsWindow and keeps the stored placement", async () => {
    store.text = JSON.stringify({ locale: "fr", windowsWindow: { ...validGeometry, monitor: "stored" } });
    const current = await readAppSettings();
    const saved = await saveAppSettings({ ...current, locale: "en", windowsWindow: { ...validGeometry, monitor: "from-page" } });
    expect(saved.locale).toBe("en");
    const sent = store.saves[0];
    expect(sent).toContain('\n  "locale": "en",');
    expect(JSON.parse(sent)).not.toHaveProperty("windowsWindow");
    expect(JSON.parse(store.text ?? "").windowsWindow.monitor).toBe("stored");
  });

  it("normalises what it saves", async () => {
    await readAppSettings();
    const current = await readAppSettings();
    const saved = await saveAppSettings({ ...current, localAi: { ...current.localAi, assistantPanelWidth: 2000 }, version: 2 });
    expect(saved.localAi.assistantPanelWidth).toBe(720);
    expect(JSON.parse(store.saves[0]).version).toBe(7);
  });

  it("keeps every change of twenty overlapping updates", async () => {
    store.text = JSON.stringify({ locale: "fr" });
    await readAppSettings();
    const updates = Array.from({ length: 20 }, (_, i) =>
      updateAppSettings(async (settings) => {
        await new Promise((resolve) => setTimeout(resolve, (i * 5) % 3));
        return {
          ...settings,
          recentFiles: [{ id: `f${i}`, name: `f${i}`, savedAt: "s" }, ...settings.recentFiles],
          localAi: {
            ...settings.localAi,
            modelSettings: { ...settings.localAi.modelSettings, [`m-${i}`]: { gpuLayersMode: "custom", customGpuLayers: i } },
          },
        };
      }),
    );
    await Promise.all(updates);
    const final = await readAppSettings();
    expect(Object.keys(final.localAi.modelSettings).sort()).toEqual(Array.from({ length: 20 }, (_, i) => `m-${i}`).sort());
    expect(final.recentFiles.map((e) => e.id)).toEqual(["f19", "f18", "f17", "f16", "f15"]);
  });

  it("orders a whole-document save after the updates already under way", async () => {
    await readAppSettings();
    const first = updateAppSettings((s) => ({ ...s, mcp: { ...s.mcp, fixedPort: 5000 } }));
    const save = saveAppSettings({ ...defaultAppSettings("en"), locale: "sv" });
    const second = updateAppSettings((s) => ({ ...s, mcp: { ...s.mcp, logRetentionDays: 5 } }));
    await Promise.all([first, save, second]);
    const final = await readAppSettings();
    expect(final.locale).toBe("sv");
    expect(final.mcp.logRetentionDays).toBe(5);
  });

  it("a failed update stores nothing and the next update still runs", async () => {
    store.text = JSON.stringify({ locale: "da" });
    await readAppSettings();
    const failing = updateAppSettings(() => {
      throw new Error("change failed");
    });
    const next = updateAppSettings((s) => ({ ...s, locale: "pl" }));
    await expect(failing).rejects.toThrow("change failed");
    expect((await next).locale).toBe("pl");
    expect(store.saves).toHaveLength(1);
  });

  it("never replaces stored settings with defaults after the first read failed", async () => {
    const stored = JSON.stringify({ locale: "sv", recentFiles: [{ id: "/a", name: "a", savedAt: "s" }], problemReport: { includeTechnicalInfo: false } });
    store.text = stored;
    store.failReads = 1;
    await expect(readAppSettings()).rejects.toBeDefined();

    // A whole document built from defaults, as a caller without the stored settings would.
    await expect(saveAppSettings({ ...defaultAppSettings("fr"), locale: "en" })).rejects.toBeInstanceOf(AppSettingsNotLoadedError);
    expect(store.text).toBe(stored);

    // Updates read the stored settings themselves, so they still work and keep everything else.
    const updated = await updateAppSettings((s) => ({ ...s, locale: "en" }));
    expect(updated.recentFiles.map((e) => e.id)).toEqual(["/a"]);
    expect(updated.problemReport.includeTechnicalInfo).toBe(false);
    expect(store.saves).toHaveLength(1);
  });

  it("refuses a whole-document save when nothing was read yet", async () => {
    await expect(saveAppSettings(defaultAppSettings("en"))).rejects.toBeInstanceOf(AppSettingsNotLoadedError);
    expect(store.calls).not.toContain("save_app_settings");
  });

  it("waits for a first read still under way before saving", async () => {
    store.text = JSON.stringify({ locale: "cs" });
    const reading = readAppSettings();
    const saving = saveAppSettings({ ...defaultAppSettings("en"), locale: "ro" });
    await reading;
    expect((await saving).locale).toBe("ro");
  });

  it("an update rejects when the stored file is not an object, leaving it unchanged", async () => {
    store.text = "[1, 2]";
    await readAppSettings();
    await expect(updateAppSettings((s) => ({ ...s, locale: "en" }))).rejects.toBe("Invalid application settings");
    expect(store.text).toBe("[1, 2]");
  });

  it("passes the back end's refusal of a whole-document save on unchanged, without a retry", async () => {
    store.text = "{broken";
    const current = await readAppSettings();
    await expect(saveAppSettings({ ...current, locale: "en" })).rejects.toBe("Invalid application settings");
    expect(store.calls.filter((c) => c === "save_app_settings")).toHaveLength(1);
    expect(store.text).toBe("{broken");
  });
});

describe("outside the desktop host", () => {
  beforeEach(() => {
    resetAppSettingsModelForTests();
    vi.stubGlobal("navigator", { language: "pt-BR" });
  });

  afterEach(() => {
    vi.unstubAllGlobals();
  });

  it("keeps one in-memory settings object for the page", async () => {
    const first = await readAppSettings();
    expect(first.locale).toBe("pt");
    expect(await readAppSettings()).toBe(first);
    const saved = await saveAppSettings({ ...first, locale: "nl" });
    expect(await readAppSettings()).toBe(saved);
    const updated = await updateAppSettings((s) => ({ ...s, mcp: { ...s.mcp, enabled: true } }));
    expect(updated.locale).toBe("nl");
    expect(updated.mcp.enabled).toBe(true);
  });
});
