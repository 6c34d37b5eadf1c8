import { describe, expect, it } from "vitest";
import {
  applyApplicationSettings,
  initialSettingsTab,
  planLocalAiSave,
  sortedLanguageOptions,
  type ApplicationSettingsServices,
} from "./applicationSettings";
import { defaultAppSettings, defaultLocalAiSettings, type AppSettings, type LocalAiSettings } from "./settings";

const base = defaultLocalAiSettings();
const withModel = (key: string | undefined, extra: Partial<LocalAiSettings> = {}): LocalAiSettings => ({ ...base, selectedModelKey: key, ...extra });
const custom = (layers: number) => ({ "pack-a": { gpuLayersMode: "custom" as const, customGpuLayers: layers } });

type Step = "select" | "clear" | "stop" | "log" | "save" | "configure";

function recorder(fail?: Step) {
  const calls: string[] = [];
  const reported: unknown[] = [];
  let finished: AppSettings | undefined;
  let assistant = 0;
  const step = (name: Step, detail = "") => {
    calls.push(detail ? `${name}:${detail}` : name);
    if (fail === name && !calls.slice(0, -1).some((call) => call.startsWith(name))) return Promise.reject(new Error(`${name} failed`));
    return Promise.resolve(undefined);
  };
  const services: ApplicationSettingsServices = {
    selectLocalModel: (key) => step("select", key),
    clearLocalModelSelection: () => step("clear"),
    stopLocalAiEngine: () => step("stop"),
    setLocalAiDiagnosticLogging: (on) => step("log", String(on)),
    saveAppSettings: (settings) => step("save").then(() => settings),
    configureMcpServer: (config) => step("configure", String(config.enabled)),
    adoptSettings: () => calls.push("adopt"),
    finish: (settings) => {
      finished = settings;
    },
    showAssistant: () => {
      assistant += 1;
    },
    reportError: (error) => reported.push(error),
  };
  return { services, calls, reported, finished: () => finished, assistant: () => assistant };
}

function held(localAi: LocalAiSettings): AppSettings {
  return { ...defaultAppSettings("en"), version: 7, localAi };
}

describe("initial settings tab", () => {
  it.each([
    [undefined, true, "general"],
    ["general", true, "general"],
    ["local-ai", true, "local-ai"],
    ["local-ai", false, "general"],
    ["external-ai", true, "general"],
  ] as const)("%s with local agent %s opens %s", (requested, agent, expected) => {
    expect(initialSettingsTab(requested, agent)).toBe(expected);
  });
});

describe("language list", () => {
  it("reads in English collation order, accents ignored", () => {
    expect(sortedLanguageOptions("en").map((option) => option.label)).toEqual([
      "Čeština",
      "Dansk",
      "Deutsch",
      "English",
      "Español",
      "Français",
      "Hrvatski",
      "Italiano",
      "Lietuvių",
      "Nederlands",
      "Polski",
      "Português",
      "Română",
      "Svenska",
    ]);
  });
});

// What the save does for each change of the local-AI block, in order, and on
// which failure it rolls back what.
describe("settings save: calls by change", () => {
  const cases: readonly {
    readonly name: string;
    readonly previous: LocalAiSettings;
    readonly pending: LocalAiSettings;
    readonly fail?: Step;
    readonly calls: readonly string[];
    readonly saved: boolean;
  }[] = [
    { name: "only the language", previous: base, pending: base, calls: ["save", "adopt", "configure:false"], saved: true },
    { name: "another pack", previous: withModel("pack-a"), pending: withModel("pack-b"), calls: ["select:pack-b", "save", "adopt", "configure:false"], saved: true },
    { name: "selection cleared", previous: withModel("pack-a"), pending: withModel(undefined), calls: ["clear", "save", "adopt", "configure:false"], saved: true },
    {
      name: "GPU layers of the selected pack",
      previous: withModel("pack-a"),
      pending: withModel("pack-a", { modelSettings: custom(12) }),
      calls: ["stop", "save", "adopt", "configure:false"],
      saved: true,
    },
    {
      name: "GPU layers together with logging",
      previous: withModel("pack-a"),
      pending: withModel("pack-a", { modelSettings: custom(12), diagnosticLoggingEnabled: true }),
      calls: ["log:true", "save", "adopt", "configure:false"],
      saved: true,
    },
    {
      name: "GPU layers of another pack than the selected one",
      previous: withModel("pack-b"),
      pending: withModel("pack-b", { modelSettings: custom(12) }),
      calls: ["save", "adopt", "configure:false"],
      saved: true,
    },
    {
      name: "new pack and its layers (selection wins, no stop)",
      previous: withModel("pack-b"),
      pending: withModel("pack-a", { modelSettings: custom(12) }),
      calls: ["select:pack-a", "save", "adopt", "configure:false"],
      saved: true,
    },
    {
      name: "save fails after a new pack and logging: both rolled back",
      previous: withModel("pack-a"),
      pending: withModel("pack-b", { diagnosticLoggingEnabled: true }),
      fail: "save",
      calls: ["select:pack-b", "log:true", "save", "log:false", "select:pack-a"],
      saved: false,
    },
    {
      name: "save fails after the first pack was chosen: selection cleared again",
      previous: withModel(undefined),
      pending: withModel("pack-a"),
      fail: "save",
      calls: ["select:pack-a", "save", "clear"],
      saved: false,
    },
    {
      name: "selection fails: nothing to roll back, nothing saved",
      previous: withModel("pack-a"),
      pending: withModel("pack-b", { diagnosticLoggingEnabled: true }),
      fail: "select",
      calls: ["select:pack-b"],
      saved: false,
    },
    {
      name: "MCP reconfiguration fails: saved settings stay, selection rolled back",
      previous: withModel("pack-a"),
      pending: withModel("pack-b"),
      fail: "configure",
      calls: ["select:pack-b", "save", "adopt", "configure:false", "select:pack-a"],
      saved: false,
    },
    {
      name: "engine stop for new layers is not undone by a failed save",
      previous: withModel("pack-a"),
      pending: withModel("pack-a", { modelSettings: custom(3) }),
      fail: "save",
      calls: ["stop", "save"],
      saved: false,
    },
  ];

  it.each(cases)("$name", async ({ previous, pending, fail, calls, saved }) => {
    const r = recorder(fail);
    const run = applyApplicationSettings(
      { choice: { locale: "fr", protectAppPreview: false, mcp: held(previous).mcp, localAi: pending }, held: held(previous), recentFiles: [] },
      r.services,
    );
    if (saved) {
      const result = await run;
      expect(result.locale).toBe("fr");
      expect(r.finished()?.locale).toBe("fr");
    } else {
      await expect(run).rejects.toThrow(`${fail} failed`);
      expect(r.finished()).toBeUndefined();
      expect(r.reported).toHaveLength(1);
    }
    expect(r.calls).toEqual(calls);
  });

  it("switching local AI on stores the panel as visible and shows the assistant; off hides it and stops the engine", async () => {
    const on = recorder();
    const savedOn = await applyApplicationSettings(
      { choice: { locale: "en", protectAppPreview: false, mcp: held(base).mcp, localAi: withModel("pack-a", { enabled: true }) }, held: held(withModel("pack-a")), recentFiles: [] },
      on.services,
    );
    expect(savedOn.localAi.assistantPanelVisible).toBe(true);
    expect(on.assistant()).toBe(1);
    expect(on.calls).not.toContain("stop");

    const off = recorder();
    const before = withModel("pack-a", { enabled: true, assistantPanelVisible: true });
    const savedOff = await applyApplicationSettings(
      { choice: { locale: "en", protectAppPreview: false, mcp: held(base).mcp, localAi: { ...before, enabled: false } }, held: held(before), recentFiles: [] },
      off.services,
    );
    expect(savedOff.localAi.assistantPanelVisible).toBe(false);
    expect(off.calls.at(-1)).toBe("stop");
    expect(off.assistant()).toBe(0);
  });

  it("keeps the stored version, problem-report and update blocks and takes the workspace's recent files", async () => {
    const r = recorder();
    const stored: AppSettings = { ...held(base), version: 5, updates: { lastAutomaticCheckAt: "2026-12-01T00:00:00.000Z" }, problemReport: { includeTechnicalInfo: false, notifyWhenResolved: true } };
    const recent = [{ id: "x", name: "a.nestkeep", path: "/tmp/a.nestkeep", openedAt: "2026-12-01T00:00:00.000Z" }] as unknown as AppSettings["recentFiles"];
    const saved = await applyApplicationSettings({ choice: { locale: "de", protectAppPreview: true, mcp: stored.mcp, localAi: base }, held: stored, recentFiles: recent }, r.services);
    expect(saved).toMatchObject({ version: 5, locale: "de", updates: stored.updates, problemReport: stored.problemReport, android: { protectAppPreview: true } });
    expect(saved.recentFiles).toBe(recent);
  });

  it("a cancellation rolls back but is not reported", async () => {
    const r = recorder();
    const services = { ...r.services, saveAppSettings: () => Promise.reject(Object.assign(new Error("cancelled"), { name: "AbortError" })) };
    await expect(
      applyApplicationSettings({ choice: { locale: "en", protectAppPreview: false, mcp: held(base).mcp, localAi: withModel("pack-b") }, held: held(withModel("pack-a")), recentFiles: [] }, services),
    ).rejects.toThrow("cancelled");
    expect(r.reported).toEqual([]);
    expect(r.calls).toEqual(["select:pack-b", "select:pack-a"]);
  });

  it("plans an engine stop only for the selected pack's own engine settings", () => {
    expect(planLocalAiSave(withModel("pack-a"), withModel("pack-a", { modelSettings: custom(5) })).stopForEngineSettings).toBe(true);
    expect(planLocalAiSave(withModel(undefined), withModel(undefined, { modelSettings: custom(5) })).stopForEngineSettings).toBe(false);
  });
});
