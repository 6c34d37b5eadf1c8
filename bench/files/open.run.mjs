// Opening the large document in the page, as a user does: Chromium, the page
// served by the bridge host, the file service reading the file through the
// real `read_vorevi_file` command. The page's PerformanceObserver records
// every long task (a task of 50 ms or more blocks input that long) while the
// document opens, first read in steps as the file service does, then read in
// one go for comparison, and last opened as a user does in the workspace
// ("Open a file", the dialog answered by the bridge host's test seam): the
// reading with its progress on screen, the adoption of the document in steps
// (today recorded, the first page's figures computed ahead) and the render of
// its page, whose lower parts follow in the next tasks.
// Run after a build: node bench/files/open.run.mjs
// Goal: opening shows progress and no task blocks input for more than 100 ms.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { build, runnerImport } from "vite";
import { launchBrowser, startBridgeHost } from "../../tests/e2e/harness.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const work = mkdtempSync(join(tmpdir(), "nestkeep-bench-open-"));

async function filesBundle() {
  const result = await build({
    configFile: false,
    root,
    logLevel: "error",
    build: { write: false, minify: true, lib: { entry: join(root, "tests/e2e/pages/files-entry.ts"), formats: ["iife"], name: "NestkeepFiles" } },
  });
  return (Array.isArray(result) ? result : [result])[0].output[0].code;
}

// Runs in the page: opens the file with long tasks observed; `stepped` chooses the file service's open or a read in one go.
async function openInPage({ path, stepped }) {
  const F = window.NestkeepFiles;
  const tasks = [];
  const observer = new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) tasks.push(entry.duration);
  });
  observer.observe({ type: "longtask" });
  const progress = [];
  const started = performance.now();
  let document;
  if (stepped) {
    document = (await F.openVoreviFileAtPath(path, (fraction) => progress.push(fraction))).document;
  } else {
    const content = await window.__NESTKEEP_BRIDGE__.invoke("read_vorevi_file", { path });
    document = (await F.readVoreviContainer(F.base64ToBytes(content.contentBase64))).document;
  }
  const elapsed = performance.now() - started;
  await new Promise((resolve) => setTimeout(resolve, 100));
  observer.disconnect();
  return {
    elapsed,
    assets: document.securitiesAssets.length,
    historyDays: document.history.length,
    progressUpdates: progress.length,
    longest: tasks.length === 0 ? 0 : Math.max(...tasks),
    over100: tasks.filter((duration) => duration > 100).length,
    longTasks: tasks.length,
    durations: tasks,
  };
}

/** Opens the file through the workspace's "Open a file" in a fresh page, long tasks and the progress shown observed. */
async function openInWorkspace(browser, url) {
  const page = await browser.newPage();
  await page.setExtraHTTPHeaders({ "Accept-Encoding": "identity" });
  await page.goto(url);
  await page.waitForSelector('[data-startup-file-checked="true"][data-settings-loaded="true"]', { timeout: 30000 });
  await page.evaluate(() => {
    const seen = { tasks: [], shown: [] };
    window.__openBench = seen;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) seen.tasks.push({ start: entry.startTime, duration: entry.duration });
    }).observe({ type: "longtask" });
    // Every figure the indicator shows, as painted into the page.
    new MutationObserver(() => {
      const bar = document.querySelector('[data-testid="open-progress"] progress');
      if (bar !== null && seen.shown.at(-1) !== bar.value) seen.shown.push(bar.value);
    }).observe(document.body, { subtree: true, childList: true, attributes: true });
    seen.started = performance.now();
  });
  await page.getByRole("button", { name: "Open a file" }).click();
  await page.waitForSelector(".ribbon-status-text", { timeout: 120000 });
  const opened = await page.evaluate(() => performance.now() - window.__openBench.started);
  // The page builds its lower parts in the tasks after it shows: the last one is awaited inside the observed time.
  await page.waitForSelector("#page-section-monthly-movements", { timeout: 30000 });
  const complete = await page.evaluate(() => performance.now() - window.__openBench.started);
  await page.waitForTimeout(300);
  const r = await page.evaluate(() => ({ ...window.__openBench, indicatorLeft: document.querySelector('[data-testid="open-progress"]') !== null }));
  await page.close();
  return { ...r, opened, complete };
}

/** The long tasks' durations in the order they ran, in milliseconds. */
function inOrder(durations) {
  return durations.map((duration) => duration.toFixed(0)).join(" ");
}

function formatWorkspaceOpen(r) {
  const durations = r.tasks.map((task) => task.duration);
  const longest = durations.length === 0 ? 0 : Math.max(...durations);
  const over = durations.filter((duration) => duration > 100);
  return (
    `${r.opened.toFixed(0)} ms until the page shows (${r.complete.toFixed(0)} ms until all of it), progress shown ${r.shown.length} times (${r.shown[0] ?? "-"}% to ${r.shown.at(-1) ?? "-"}%)` +
    `${r.indicatorLeft ? ", indicator LEFT ON SCREEN" : ""}, ${durations.length} long tasks, longest ${longest.toFixed(0)} ms, ` +
    `${over.length} over 100 ms (${over.map((d) => d.toFixed(0)).join(", ") || "none"}) (goal: none over 100 ms) [${inOrder(durations)}]`
  );
}

try {
  const entry = join(root, "bench/files/container.ts");
  const { module } = await runnerImport(entry, { configFile: false, logLevel: "error" });
  const bytes = await module.largeContainerBytes();
  const path = join(work, "large.nestkeep");
  writeFileSync(path, bytes);

  const dataDir = join(work, "data");
  mkdirSync(join(dataDir, "Programs", "Nestkeep"), { recursive: true });
  writeFileSync(join(dataDir, "Programs", "Nestkeep", "settings.json"), JSON.stringify({ version: 7, locale: "en" }));
  const answers = join(work, "dialog-answers.txt");
  writeFileSync(answers, `path=${path}\n`);
  const host = await startBridgeHost({ dataDir, env: { NESTKEEP_TEST_FILE_DIALOG: answers } });
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    // The bridge host's HTTP library compresses large JSON answers with
    // Brotli when the browser accepts it, which takes about a minute for the
    // document's 20 MiB of Base64 and is no part of opening in the
    // application's own window: the benchmark asks for answers as they are.
    await page.setExtraHTTPHeaders({ "Accept-Encoding": "identity" });
    await page.goto(host.url);
    await page.waitForSelector('[data-settings-loaded="true"]', { timeout: 30000 });
    await page.addScriptTag({ content: await filesBundle() });
    await page.waitForFunction(() => window.NestkeepFiles !== undefined);
    const mib = (bytes.length / 1048576).toFixed(1);
    for (const stepped of [true, false]) {
      const r = await page.evaluate(openInPage, { path, stepped });
      const label = stepped ? "open in steps (file service)" : "read in one go (comparison)";
      console.log(
        `${label}: ${mib} MiB file, ${r.assets} securities, ${r.historyDays} history days: ${r.elapsed.toFixed(0)} ms, ` +
          `${r.progressUpdates} progress updates, ${r.longTasks} long tasks, longest ${r.longest.toFixed(0)} ms, ` +
          `${r.over100} over 100 ms${stepped ? " (goal: none over 100 ms)" : ""} [${inOrder(r.durations)}]`,
      );
    }
    await page.close();
    console.log(`open in the workspace: ${mib} MiB file: ${formatWorkspaceOpen(await openInWorkspace(browser, host.url))}`);
  } finally {
    await browser.close();
    await host.stop();
  }
} finally {
  rmSync(work, { recursive: true, force: true });
}
process.exit(0);
