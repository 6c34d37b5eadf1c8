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
// With --attribute, the workspace's open runs on the page built again without
// minification (served in place of the embedded one) under Chromium's sampling
// profiler, and each long task is listed with what ran in it: the entries of
// its animation frame (invoker, forced style and layout) and the functions it
// spent its time in. The profiler slows the page: use the durations of a run
// without it.
// Goal: opening shows progress and no task blocks input for more than 50 ms.
// Each line also says how many entry workers (Web Workers of the document
// reader) the page started.
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, extname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { build, runnerImport } from "vite";
import { launchBrowser, startBridgeHost } from "../../tests/e2e/harness.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const work = mkdtempSync(join(tmpdir(), "nestkeep-bench-open-"));
const attribute = process.argv.includes("--attribute");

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
    over50: tasks.filter((duration) => duration > 50).length,
    workers: performance.getEntriesByType("resource").filter((entry) => entry.name.includes("containerWorker")).length,
    longTasks: tasks.length,
    durations: tasks,
  };
}

/** The page built without minification into `dir`, so that the profiler names the page's own functions. */
async function readablePage(dir) {
  // The module runner above leaves NODE_ENV at "development", which would build React's development form.
  process.env.NODE_ENV = "production";
  await build({ configFile: join(root, "vite.config.ts"), mode: "production", logLevel: "error", build: { outDir: dir, emptyOutDir: true, minify: false } });
}

const contentTypes = { ".js": "text/javascript", ".css": "text/css", ".html": "text/html", ".svg": "image/svg+xml", ".woff2": "font/woff2", ".png": "image/png" };

/** Serves the page from `dir` in place of the embedded one; index.html keeps the bridge host's page-side bridge. */
async function servePageFrom(page, url, dir) {
  const origin = new URL(url).origin;
  await page.route(
    (target) => target.origin === origin && !target.pathname.startsWith("/__nestkeep"),
    async (route) => {
      const path = new URL(route.request().url()).pathname;
      if (path === "/" || path === "/index.html") {
        const served = await (await route.fetch()).text();
        const bridge = served.match(/<head>(<script>[\s\S]*?<\/script>)/)?.[1] ?? "";
        return route.fulfill({ status: 200, contentType: "text/html", body: readFileSync(join(dir, "index.html"), "utf8").replace("<head>", `<head>${bridge}`) });
      }
      const file = join(dir, decodeURIComponent(path));
      if (!existsSync(file)) return route.fulfill({ status: 404, body: "" });
      return route.fulfill({ status: 200, contentType: contentTypes[extname(file)] ?? "application/octet-stream", body: readFileSync(file) });
    },
  );
}

/** A frame of the profile as "function file:line". */
function frameName(node) {
  const frame = node.callFrame;
  const file = frame.url === "" ? "" : ` ${frame.url.split("/").pop().replace(/-[\w-]{8}\.js$/, "")}:${frame.lineNumber + 1}`;
  return `${frame.functionName || "(anonymous)"}${file}`;
}

/**
 * Each long task with what ran in it: its animation frame's entries and the
 * functions the profile's samples inside it spent their time in (self, and
 * with what they called). `offset` turns the page's clock into the profile's.
 */
function attributeTasks(seen, profile, offset) {
  const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
  const parents = new Map();
  for (const node of profile.nodes) for (const child of node.children ?? []) parents.set(child, node.id);
  const times = [];
  let time = profile.startTime;
  for (const delta of profile.timeDeltas) times.push((time += delta));
  const lines = [];
  for (const task of seen.tasks) {
    const from = task.start * 1000 + offset;
    const to = from + task.duration * 1000;
    const self = new Map();
    const total = new Map();
    let samples = 0;
    times.forEach((at, index) => {
      if (at < from || at > to) return;
      samples += 1;
      let id = profile.samples[index];
      const top = frameName(nodes.get(id));
      self.set(top, (self.get(top) ?? 0) + 1);
      const names = new Set();
      for (; id !== undefined; id = parents.get(id)) names.add(frameName(nodes.get(id)));
      names.delete("(root)");
      for (const name of names) total.set(name, (total.get(name) ?? 0) + 1);
    });
    const share = (map, count) =>
      [...map].sort((a, b) => b[1] - a[1]).slice(0, count).map(([name, n]) => `${((n / Math.max(1, samples)) * task.duration).toFixed(0)} ${name}`).join("; ");
    const frames = seen.frames.filter((frame) => frame.start < task.start + task.duration && frame.start + frame.duration > task.start);
    const scripts = frames.flatMap((frame) => frame.scripts).map((script) => `${script.invoker} ${script.duration.toFixed(0)} ms (forced style and layout ${script.forced.toFixed(0)} ms)`);
    lines.push(
      `  task ${task.duration.toFixed(0)} ms at +${(task.start - seen.started).toFixed(0)} ms: ${scripts.join(", ") || "no script entry"}\n` +
        `    self: ${share(self, 5)}\n    with callees: ${share(total, 10)}`,
    );
  }
  return lines;
}

/** Opens the file through the workspace's "Open a file" in a fresh page, long tasks and the progress shown observed. */
async function openInWorkspace(browser, url, readable) {
  const page = await browser.newPage();
  if (readable !== undefined) await servePageFrom(page, url, readable);
  await page.setExtraHTTPHeaders({ "Accept-Encoding": "identity" });
  await page.goto(url);
  await page.waitForSelector('[data-startup-file-checked="true"][data-settings-loaded="true"]', { timeout: 30000 });
  const cdp = readable !== undefined ? await page.context().newCDPSession(page) : undefined;
  if (cdp !== undefined) {
    await cdp.send("Profiler.enable");
    await cdp.send("Profiler.setSamplingInterval", { interval: 250 });
    await cdp.send("Profiler.start");
  }
  const marked = await page.evaluate(() => {
    const seen = { tasks: [], shown: [], frames: [] };
    window.__openBench = seen;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) seen.tasks.push({ start: entry.startTime, duration: entry.duration });
    }).observe({ type: "longtask" });
    new PerformanceObserver((list) => {
      for (const frame of list.getEntries()) {
        seen.frames.push({
          start: frame.startTime,
          duration: frame.duration,
          scripts: frame.scripts.map((script) => ({ invoker: script.invoker, duration: script.duration, forced: script.forcedStyleAndLayoutDuration })),
        });
      }
    }).observe({ type: "long-animation-frame" });
    // Every figure the indicator shows, as painted into the page.
    new MutationObserver(() => {
      const bar = document.querySelector('[data-testid="open-progress"] progress');
      if (bar !== null && seen.shown.at(-1) !== bar.value) seen.shown.push(bar.value);
    }).observe(document.body, { subtree: true, childList: true, attributes: true });
    seen.started = performance.now();
    // A mark the profile can find: this function runs for 20 ms from this instant.
    const at = performance.now();
    const openBenchClockMark = () => {
      while (performance.now() - at < 20);
    };
    openBenchClockMark();
    return at;
  });
  await page.getByRole("button", { name: "Open a file" }).click();
  await page.waitForSelector(".ribbon-status-text", { timeout: 120000 });
  const opened = await page.evaluate(() => performance.now() - window.__openBench.started);
  // The page builds its lower parts in the tasks after it shows: the last one is awaited inside the observed time.
  await page.waitForSelector("#page-section-monthly-movements", { timeout: 30000 });
  const complete = await page.evaluate(() => performance.now() - window.__openBench.started);
  await page.waitForTimeout(300);
  const r = await page.evaluate(() => ({
    ...window.__openBench,
    indicatorLeft: document.querySelector('[data-testid="open-progress"]') !== null,
    workers: performance.getEntriesByType("resource").filter((entry) => entry.name.includes("containerWorker")).length,
  }));
  let attribution = [];
  if (cdp !== undefined) {
    const { profile } = await cdp.send("Profiler.stop");
    const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
    let time = profile.startTime;
    const markedAt = profile.timeDeltas.map((delta) => (time += delta)).find((_, index) => nodes.get(profile.samples[index]).callFrame.functionName === "openBenchClockMark");
    if (markedAt !== undefined) attribution = attributeTasks(r, profile, markedAt - marked * 1000);
  }
  await page.close();
  return { ...r, opened, complete, attribution };
}

/** The long tasks' durations in the order they ran, in milliseconds. */
function inOrder(durations) {
  return durations.map((duration) => duration.toFixed(0)).join(" ");
}

function formatWorkspaceOpen(r) {
  const durations = r.tasks.map((task) => task.duration);
  const longest = durations.length === 0 ? 0 : Math.max(...durations);
  const over = durations.filter((duration) => duration > 50);
  return (
    `${r.opened.toFixed(0)} ms until the page shows (${r.complete.toFixed(0)} ms until all of it), progress shown ${r.shown.length} times (${r.shown[0] ?? "-"}% to ${r.shown.at(-1) ?? "-"}%)` +
    `${r.indicatorLeft ? ", indicator LEFT ON SCREEN" : ""}, ${durations.length} long tasks, longest ${longest.toFixed(0)} ms, ` +
    `${over.length} over 50 ms (${over.map((d) => d.toFixed(0)).join(", ") || "none"}) (goal: none over 50 ms: ${over.length === 0 ? "met" : "missed"}), entry worker scripts loaded: ${r.workers} [${inOrder(durations)}]`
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
          `${r.over50} over 50 ms${stepped ? ` (goal: none over 50 ms: ${r.over50 === 0 ? "met" : "missed"})` : ""}, entry worker scripts loaded: ${r.workers} [${inOrder(r.durations)}]`,
      );
    }
    await page.close();
    const workspace = await openInWorkspace(browser, host.url);
    console.log(`open in the workspace: ${mib} MiB file: ${formatWorkspaceOpen(workspace)}`);
    if (attribute) {
      const readable = join(work, "page");
      await readablePage(readable);
      writeFileSync(answers, `path=${path}\n`);
      const profiled = await openInWorkspace(browser, host.url, readable);
      console.log(`open in the workspace, profiled, readable page (durations stretched by the profiler): ${formatWorkspaceOpen(profiled)}`);
      for (const line of profiled.attribution) console.log(line);
    }
  } finally {
    await browser.close();
    await host.stop();
  }
} finally {
  rmSync(work, { recursive: true, force: true });
}
process.exit(0);
