// The bundle loaded at start-up must not carry the modules that the
// workspace loads on first use: built here with the application's own Vite
// configuration, the entry chunk and everything it imports statically are
// checked against the on-demand modules.
import { fileURLToPath } from "node:url";
import { describe, expect, it } from "vitest";
import { build, type Rollup } from "vite";

const root = fileURLToPath(new URL("../..", import.meta.url));

/** Modules that only a dynamic import may reach (the editors, the dialogs behind them, the other pages' large modules). */
const onDemandModules = [
  "web/workspace/EntityEditorSlot.tsx",
  "web/assets/EntityDialogHost.tsx",
  "web/assets/AssetDialog.tsx",
  "web/workspace/updates/ManualUpdateDialog.tsx",
  "web/assistant/AssistantPanel.tsx",
  // The wealth ranking's threshold catalogue: the analysis page's, not the start's.
  "web/analysis/ranking.ts",
  // The pages the welcome screen does not show, with what only they use.
  "web/workspace/portfolio/PortfolioPage.tsx",
  "web/workspace/updates/UpdateCenter.tsx",
  "web/workspace/updates/updateCentreTexts.ts",
  "web/workspace/updates/importDialogTexts.ts",
  "web/imports/applyReview.ts",
  // The shell's larger dialogs, loaded after the first paint.
  "web/app/UpdateDialog.tsx",
  "web/files/FileEncryptionDialog.tsx",
  "web/market/ProblemReportDialog.tsx",
  // The local models' registry: the engine's start reads it, the page's start does not.
  "web/assistant/modelRegistry.ts",
  // The local-AI texts of the fourteen locales: loaded once the local AI is enabled.
  "web/local-ai/messages.ts",
  // The ribbon and the navigation: drawn only around an open document.
  "web/workspace/RibbonBar.tsx",
  "web/workspace/Navigation.tsx",
];

describe("start-up bundle", () => {
  it("holds none of the modules loaded on first use", async () => {
    const result = await build({ configFile: `${root}/vite.config.ts`, logLevel: "error", build: { write: false, manifest: true } });
    const output = (Array.isArray(result) ? result[0] : result) as Rollup.RollupOutput;
    const chunks = new Map(output.output.filter((item): item is Rollup.OutputChunk => item.type === "chunk").map((chunk) => [chunk.fileName, chunk]));
    const manifestAsset = output.output.find((item) => item.type === "asset" && item.fileName.endsWith("manifest.json")) as Rollup.OutputAsset | undefined;
    expect(manifestAsset).toBeDefined();
    const manifest = JSON.parse(String(manifestAsset!.source)) as Record<string, { file: string; isEntry?: boolean; imports?: string[]; dynamicImports?: string[] }>;
    // Walk the entry's static imports through the manifest.
    const entryKey = Object.keys(manifest).find((key) => manifest[key]?.isEntry)!;
    const loadedAtStart = new Set<string>();
    const pending = [entryKey];
    while (pending.length > 0) {
      const key = pending.pop()!;
      if (loadedAtStart.has(key)) continue;
      loadedAtStart.add(key);
      pending.push(...(manifest[key]?.imports ?? []));
    }
    const startModules = [...loadedAtStart].flatMap((key) => Object.keys(chunks.get(manifest[key]!.file)?.modules ?? {}));
    const relative = startModules.map((id) => id.replace(root, "").replace(/^\//, ""));
    expect(relative).toContain("web/workspace/AppShell.tsx");
    for (const module of onDemandModules) expect(relative, module).not.toContain(module);
    // Each on-demand module is still in the build, behind a dynamic import.
    const everything = [...chunks.values()].flatMap((chunk) => Object.keys(chunk.modules).map((id) => id.replace(root, "").replace(/^\//, "")));
    for (const module of onDemandModules) expect(everything, module).toContain(module);
  });
});
