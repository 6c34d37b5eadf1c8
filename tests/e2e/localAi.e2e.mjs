// The local-AI tab of the settings dialog against the real pack commands: the
// catalog of the maker's service (the HTTPS stand-in), a download shown with
// its progress and cancelled, a download and installation, the model
// settings dialog with the backend probe's verdicts and a GPU-layer
// calibration against the stand-in inference server (out of memory above 20
// layers), and the removal of the pack. axe-core checks each dialog;
// screenshots go to build/screenshots/.
import { createHash } from "node:crypto";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assert, assertEqual, createPortfolio, seriousViolations, startBridgeHost, waitForStart } from "./harness.mjs";
import { startStandin } from "../standin/server.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const screenshotDir = join(root, "build", "screenshots");
const standinLlama = join(root, "build", "nk_standin_llama");
const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

async function screenshot(page, name) {
  mkdirSync(screenshotDir, { recursive: true });
  await page.screenshot({ path: join(screenshotDir, `${name}.png`) });
}

/** The files of a small pack whose server is the stand-in inference server. */
function packFiles(records) {
  return {
    "LICENSE.txt": "Model licence text\n",
    "measurements.json": '{"tokensPerSecond":12}',
    "models/mmproj-f16.gguf": "p".repeat(1000),
    "models/model-q4.gguf": "m".repeat(3000),
    "provenance.json": '{"source":"test"}',
    "qualification.json": '{"qualified":true}',
    "runtime/libggml-cpu.so": "cpu",
    "runtime/libggml-vulkan.so": "vulkan",
    "runtime/llama-server": `#!/bin/sh\nexec '${standinLlama}' --record '${records}' --devices Vulkan0 --scenario oom-above:20 --oom-delay-ms 0 -- "$@"\n`,
    "templates/chat.jinja": "{{ messages }}",
  };
}

function manifestOf(model, version, files) {
  const artifacts = Object.entries(files)
    .sort(([a], [b]) => (a < b ? -1 : 1))
    .map(([path, bytes]) => ({
      mediaType: path.endsWith(".json") ? "application/json" : "application/octet-stream",
      path,
      sha256: sha256(bytes),
      sizeBytes: Buffer.byteLength(bytes),
    }));
  const total = artifacts.reduce((sum, artifact) => sum + artifact.sizeBytes, 0);
  return {
    schemaVersion: "1.0.0",
    model,
    version,
    platform: "linux",
    architecture: process.arch === "arm64" ? "aarch64" : "x86_64",
    sizes: { downloadBytes: total, installedBytes: total, temporaryStorageBytes: total, requiredDiskBytes: total },
    runtime: { id: "llama.cpp", version: "b6937" },
    llm: { id: "ggml-org/Test-Model-GGUF", revision: "Test-Model", quantization: "Q4_K_M", contextLength: 32768, license: "Apache-2.0" },
    qualificationDocument: { path: "qualification.json" },
    artifacts,
  };
}

/** Publishes a pack on the stand-in; `stall` keeps its model file from ever finishing. */
function publish(standin, model, version, files, { stall = false } = {}) {
  const manifest = manifestOf(model, version, files);
  const manifestBytes = JSON.stringify(manifest, null, 2);
  const base = `/packs/${model}/${version}`;
  for (const [path, bytes] of Object.entries(files)) {
    const response = stall && path === "models/model-q4.gguf" ? { body: bytes, stallAfterHead: true } : { body: bytes };
    standin.route({ path: `${base}/${path}`, response });
  }
  standin.route({ path: `${base}/manifest.json`, response: { body: manifestBytes } });
  return {
    model,
    name: model,
    recommendedRamBytes: 8589934592,
    archived: false,
    version,
    status: "available",
    artifact: {
      platform: manifest.platform,
      architecture: manifest.architecture,
      sizes: { downloadBytes: manifest.sizes.downloadBytes, requiredDiskBytes: manifest.sizes.requiredDiskBytes },
      runtime: manifest.runtime,
      llm: manifest.llm,
      qualification: { concurrency: 1, contextLength: 32768, multimodal: true },
      manifest: { url: `${standin.origin}${base}/manifest.json`, sha256: sha256(manifestBytes), signatureAlgorithm: "ed25519", keyId: "test-key.1" },
    },
  };
}

export const tests = [
  {
    name: "local AI tab: catalog, a cancelled download, installation, model settings with a calibration, removal",
    run: async ({ browser }) => {
      const folder = mkdtempSync(join(tmpdir(), "nestkeep-local-ai-"));
      const dataDir = join(folder, "data");
      const settingsFile = join(dataDir, "Programs", "Nestkeep", "settings.json");
      mkdirSync(dirname(settingsFile), { recursive: true });
      writeFileSync(settingsFile, JSON.stringify({ version: 7, locale: "en" }));
      const records = join(folder, "standin-llama.jsonl");
      const standin = await startStandin();
      const host = await startBridgeHost({ dataDir, env: standin.env });
      const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
      const page = await context.newPage();
      const errors = [];
      page.on("pageerror", (error) => errors.push(error.message));
      try {
        const files = packFiles(records);
        const entries = [publish(standin, "basic", 3, files), publish(standin, "medium", 1, { ...files, "models/model-q4.gguf": "m".repeat(4_000_000) }, { stall: true })];
        standin.route({
          path: `/api/local-ai/models?platform=linux&architecture=${entries[0].artifact.architecture}`,
          response: {
            headers: { ETag: `"${"a".repeat(64)}"`, "Cache-Control": "max-age=60", "Content-Type": "application/json" },
            body: { schemaVersion: "1.0", data: entries },
          },
        });

        await page.goto(host.url);
        await waitForStart(page);
        await createPortfolio(page);

        await page.getByRole("button", { name: "Settings" }).click();
        const settings = page.getByRole("dialog", { name: "Settings" });
        await settings.getByRole("tab", { name: "Local AI" }).click();
        const tab = settings.getByRole("tabpanel", { name: "Local AI" });
        await tab.getByText("Based on our analysis of your hardware, we recommend a Basic model.").waitFor();
        // Enabling the assistant without a model is refused on Apply.
        await tab.getByLabel("Enable the AI assistant").check();
        await settings.getByRole("button", { name: "Apply" }).click();
        const required = page.getByRole("dialog", { name: "AI model required" });
        await required.getByText("Select or add a model before enabling the AI assistant.").waitFor();
        await required.getByRole("button", { name: "Close" }).last().click();
        await tab.getByLabel("Enable the AI assistant").uncheck();
        assertEqual(await seriousViolations(page, 'section[role="dialog"]'), [], "tab: no serious axe violations");
        await screenshot(page, "local-ai-tab-empty");

        await tab.getByRole("button", { name: "Add a model" }).click();
        const catalog = page.getByRole("dialog", { name: "Available models" });
        const cards = catalog.getByRole("listitem");
        await cards.first().waitFor();
        assertEqual(await cards.locator("strong").allTextContents(), ["basic/3 – Test-Model", "medium/1 – Test-Model"]);
        assertEqual(await seriousViolations(page, '[aria-labelledby="local-ai-catalog-title"]'), [], "catalog: no serious axe violations");

        // The medium pack never finishes: its progress shows, and cancelling reports nothing.
        await cards.nth(1).getByRole("button", { name: "Download" }).click();
        const progress = catalog.getByRole("progressbar", { name: "Download in progress..." });
        await progress.waitFor();
        await catalog.getByText(/Estimated time remaining: /).waitFor();
        assert(await catalog.getByRole("button", { name: "Download" }).first().isDisabled(), "no second download while one runs");
        await screenshot(page, "local-ai-download-progress");
        await catalog.getByRole("button", { name: "Cancel download" }).click();
        await progress.waitFor({ state: "detached" });
        await page.waitForTimeout(300);
        assertEqual(await catalog.getByRole("alert").count(), 0, "a cancelled download shows no error");

        await cards.first().getByRole("button", { name: "Download" }).click();
        await catalog.waitFor({ state: "detached", timeout: 20000 });
        const picker = tab.getByRole("combobox", { name: "Choose the local AI model to use:" });
        await picker.getByText("Basic/3 – Test-Model").waitFor();
        assert(existsSync(join(dataDir, "Programs", "Corvane", "Local-AI", "models", "basic-3", "manifest.json")), "the pack is installed");

        // The model settings: the probe's verdicts, then a calibration that finds 20.
        await tab.getByRole("button", { name: "Settings", exact: true }).click();
        const modelDialog = page.getByRole("dialog", { name: "Settings for Basic/3" });
        const backend = modelDialog.getByRole("combobox", { name: "Compute backend" });
        await backend.locator("option", { hasText: /^VULKAN$/ }).waitFor({ state: "attached" });
        assertEqual(await backend.locator("option").allTextContents(), ["Automatic (recommended)", "VULKAN", "CPU only"]);
        await modelDialog.getByLabel("Custom").check();
        assertEqual(await seriousViolations(page, '[aria-labelledby="local-ai-model-settings-title"]'), [], "model settings: no serious axe violations");
        await screenshot(page, "local-ai-model-settings");
        await modelDialog.getByRole("button", { name: "Determine automatically" }).click();
        const calibration = page.getByRole("dialog", { name: "Determining a stable value" });
        await calibration.getByText(/Currently testing ngl = /).waitFor();
        assertEqual(await seriousViolations(page, '[aria-labelledby="gpu-calibration-title"]'), [], "calibration: no serious axe violations");
        await screenshot(page, "local-ai-calibration");
        await calibration.waitFor({ state: "detached", timeout: 60000 });
        await modelDialog.getByRole("status").getByText("Stable value found: ngl = 20.").waitFor();
        assertEqual(await modelDialog.getByRole("spinbutton", { name: "Layers on the GPU (ngl)" }).inputValue(), "20");
        await screenshot(page, "local-ai-calibrated");
        const chats = readFileSync(records, "utf8").split("\n").filter((line) => line.includes('"POST /v1/chat/completions"'));
        assertEqual(chats.length, 1, "the verification sends one chat request");
        await modelDialog.getByRole("button", { name: "Apply" }).click();
        await modelDialog.waitFor({ state: "detached" });
        await settings.getByRole("button", { name: "Apply" }).click();
        await settings.waitFor({ state: "detached" });
        const stored = JSON.parse(readFileSync(settingsFile, "utf8")).localAi;
        assertEqual(stored.selectedModelKey, "basic-3");
        assertEqual([stored.modelSettings["basic-3"].gpuLayersMode, stored.modelSettings["basic-3"].customGpuLayers], ["custom", 20]);

        // The installed pack's licence notice, beside the application's components.
        await page.getByRole("tab", { name: "Help" }).click();
        await page.getByRole("button", { name: "About..." }).click();
        const about = page.getByRole("dialog", { name: "About Nestkeep" });
        await about.getByRole("button", { name: "Third-party licenses" }).click();
        const notices = page.getByRole("dialog", { name: "Third-party licenses" });
        await notices.getByRole("searchbox").fill("Test-Model");
        await page.locator("#third-party-component-name", { hasText: "basic · ggml-org/Test-Model-GGUF" }).waitFor();
        await notices.getByText("Model licence text").waitFor();
        await screenshot(page, "local-ai-licence-notice");
        await page.keyboard.press("Escape");
        await notices.waitFor({ state: "detached" });
        await page.keyboard.press("Escape");
        await about.waitFor({ state: "detached" });
        await page.getByRole("tab", { name: "Home" }).click();

        // Removal, with the pack's size in the question.
        await page.getByRole("button", { name: "Settings" }).click();
        await settings.getByRole("tab", { name: "Local AI" }).click();
        await tab.getByRole("button", { name: "Delete model" }).click();
        const confirm = page.getByRole("dialog", { name: "Delete model" });
        await confirm.getByText(/^Delete Test-Model and its local files \(0 GB\)\?$/).waitFor();
        await screenshot(page, "local-ai-delete");
        await confirm.getByRole("button", { name: "Delete model" }).click();
        await picker.waitFor({ state: "detached" });
        assert(!existsSync(join(dataDir, "Programs", "Corvane", "Local-AI", "models", "basic-3")), "the pack folder is gone");
        assertEqual(errors, [], "no page errors");
      } finally {
        await context.close();
        await host.stop();
        await standin.close();
        rmSync(folder, { recursive: true, force: true });
      }
    },
  },
];
