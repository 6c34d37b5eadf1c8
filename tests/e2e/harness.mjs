// A small end-to-end harness: starts build/nestkeep-bridge-host with a fresh
// data folder, opens its page in Debian's Chromium through playwright-core,
// and gives each test a page and a way to call commands directly.
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { createInterface } from "node:readline";
import { AxeBuilder } from "@axe-core/playwright";
import { chromium } from "playwright-core";
import { build } from "vite";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
// NESTKEEP_BRIDGE_HOST points the tests at another build of the bridge host.
export const bridgeHostPath = process.env.NESTKEEP_BRIDGE_HOST ?? join(root, "build", "nestkeep-bridge-host");

export async function startBridgeHost({ dataDir, args = [], env = {} } = {}) {
  const dir = dataDir ?? mkdtempSync(join(tmpdir(), "nestkeep-e2e-"));
  const child = spawn(bridgeHostPath, args, {
    env: { ...process.env, LOCALAPPDATA: dir, ...env },
    stdio: ["pipe", "pipe", "inherit"],
  });
  const lines = createInterface({ input: child.stdout });
  const first = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("bridge host did not start")), 15000);
    lines.once("line", (line) => {
      clearTimeout(timer);
      resolve(line);
    });
    child.once("exit", (code) => reject(new Error(`bridge host exited with ${code}`)));
  });
  const { url, token } = JSON.parse(first);
  const exited = new Promise((resolve) => child.once("exit", (code) => resolve(code)));
  return {
    url,
    token,
    dataDir: dir,
    child,
    exited,
    async invoke(cmd, args = {}) {
      const response = await fetch(new URL("/__nestkeep/invoke", url), {
        method: "POST",
        headers: { Authorization: `Bearer ${token}`, "Content-Type": "application/json" },
        body: JSON.stringify({ cmd, args }),
      });
      return response.json();
    },
    async stop() {
      if (child.exitCode === null) {
        child.stdin.end();
        await Promise.race([exited, new Promise((r) => setTimeout(r, 3000))]);
        if (child.exitCode === null) child.kill("SIGKILL");
      }
      if (!dataDir) rmSync(dir, { recursive: true, force: true });
    },
  };
}

export async function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.NESTKEEP_CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
    ],
  });
}

export function assert(condition, message) {
  if (!condition) throw new Error(message);
}

export function assertEqual(actual, expected, message = "") {
  const a = JSON.stringify(actual);
  const e = JSON.stringify(expected);
  if (a !== e) throw new Error(`${message} expected ${e}, got ${a}`);
}

/**
 * Polls `read` (sync or async) until `done(value)` holds and returns that
 * value; after `timeout` ms it returns the last value read, so that the
 * caller's own assertion reports what was seen. For state that background
 * work (a worker thread, a child process, a file write) settles after the
 * awaited answer: the bound is generous since only a fault reaches it.
 */
export async function settled(read, done = Boolean, { timeout = 20000, interval = 50 } = {}) {
  const end = Date.now() + timeout;
  let value = await read();
  while (!done(value) && Date.now() < end) {
    await new Promise((resolve) => setTimeout(resolve, interval));
    value = await read();
  }
  return value;
}

/**
 * Watches, inside the page, for an element matching `highlighted` (a
 * highlight that a timer removes) and returns a reader of what was seen:
 * page times (performance.now) of the start of the watch, the first match,
 * and the first moment after it with no match. When `shown` is given, also
 * whether the highlight was there when an element matching `shown` first
 * appeared. Reading waits for the highlight to come and go (30 s bound), so
 * a slow machine's late polling never misses a short highlight.
 */
export async function watchHighlight(page, highlighted, shown) {
  await page.evaluate(
    ([highlightedSelector, shownSelector]) => {
      const seen = { started: performance.now() };
      window.__nestkeepHighlightWatch = seen;
      const check = () => {
        const now = performance.now();
        const on = document.querySelector(highlightedSelector) !== null;
        if (shownSelector && seen.highlightedWhenShown === undefined && document.querySelector(shownSelector) !== null) {
          seen.highlightedWhenShown = on;
        }
        if (on && seen.added === undefined) seen.added = now;
        if (!on && seen.added !== undefined && seen.removed === undefined) {
          seen.removed = now;
          observer.disconnect();
        }
      };
      const observer = new MutationObserver(check);
      observer.observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ["class"] });
      check();
    },
    [highlighted, shown ?? null],
  );
  const read = () => page.evaluate(() => ({ ...window.__nestkeepHighlightWatch }));
  return {
    /** What was seen once the highlight came. */
    added: async () => {
      await page.waitForFunction(() => window.__nestkeepHighlightWatch.added !== undefined, null, { timeout: 30000 });
      return read();
    },
    /** What was seen once the highlight went. */
    removed: async () => {
      await page.waitForFunction(() => window.__nestkeepHighlightWatch.removed !== undefined, null, { timeout: 30000 });
      return read();
    },
  };
}

/**
 * Reads `read(arg)` in the page once an animation frame until it gives the
 * same value five times running, and returns that value: for layout that
 * settles over a few renders (a resize observer, a list that mounts in
 * passes), which a busy machine spreads over more time. 30 s bound.
 */
export async function settledInPage(page, read, arg) {
  const end = Date.now() + 30000;
  let last = JSON.stringify(await page.evaluate(read, arg));
  let still = 0;
  while (still < 5) {
    if (Date.now() > end) throw new Error(`the page never settled: ${last}`);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
    const now = JSON.stringify(await page.evaluate(read, arg));
    still = now === last ? still + 1 : 0;
    last = now;
  }
  return JSON.parse(last);
}

/**
 * Waits until the ribbon's layout (its density, its collapsed groups and its
 * width) has held still for five animation frames: the ribbon measures itself
 * in a resize observer and settles over a few renders, which a busy machine
 * spreads over more time.
 */
export async function ribbonSettled(page) {
  await page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const layout = () => {
          const content = document.querySelector(".ribbon-home-content");
          const collapsed = [...document.querySelectorAll('[data-ribbon-group][data-collapsed="true"]')].map((group) => group.dataset.ribbonGroup);
          return JSON.stringify([content?.getAttribute("data-density"), collapsed, content?.getBoundingClientRect().width]);
        };
        const end = performance.now() + 30000;
        let last = layout();
        let still = 0;
        const frame = () => {
          const now = layout();
          still = now === last ? still + 1 : 0;
          last = now;
          if (still >= 5) resolve();
          else if (performance.now() > end) reject(new Error(`the ribbon never settled: ${now}`));
          else requestAnimationFrame(frame);
        };
        requestAnimationFrame(frame);
      }),
  );
}

/**
 * The serious and critical accessibility violations axe finds on the page
 * (within `selector` when given), as "rule: targets" lines.
 */
export async function seriousViolations(page, selector) {
  const builder = new AxeBuilder({ page });
  const results = await (selector === undefined ? builder : builder.include(selector)).analyze();
  return results.violations
    .filter((violation) => violation.impact === "serious" || violation.impact === "critical")
    .map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(" ")).join(", ")}`);
}

/**
 * A page fixture script: the TypeScript module `entry` (relative to the
 * repository) bundled once with Vite as an IIFE that sets the global `name`.
 */
export function fixtureScript(entry, name) {
  let script;
  return async () => {
    if (script === undefined) {
      const result = await build({
        configFile: false,
        root,
        logLevel: "error",
        build: { write: false, minify: false, lib: { entry: join(root, entry), formats: ["iife"], name } },
      });
      script = (Array.isArray(result) ? result : [result])[0].output[0].code;
    }
    return script;
  };
}

/** Waits until the page has checked its start-up file and loaded the settings. */
export async function waitForStart(page) {
  await page.waitForSelector('[data-startup-file-checked="true"][data-settings-loaded="true"]', { timeout: 15000 });
}

/** Creates a portfolio through the welcome screen's "New portfolio" dialog. */
export async function createPortfolio(page, name = "Family") {
  await page.getByRole("button", { name: "New portfolio" }).click();
  const dialog = page.getByRole("dialog", { name: "New portfolio" });
  await dialog.getByLabel("Portfolio name").fill(name);
  await dialog.getByRole("button", { name: "Create portfolio" }).click();
  await dialog.waitFor({ state: "detached" });
}

/** Creates a portfolio under the name the welcome screen's dialog proposes (Enter) and waits for it to open. */
export async function createProposedPortfolio(page) {
  await page.locator(".welcome-create").click();
  await page.keyboard.press("Enter");
  await page.waitForSelector(".app-shell.document-open");
}

/** The page's local date, YYYY-MM-DD. */
export function pageToday(page) {
  return page.evaluate(() => {
    const now = new Date();
    return `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, "0")}-${String(now.getDate()).padStart(2, "0")}`;
  });
}

/** A fresh folder holding a data folder whose settings choose the interface language; `remove()` deletes it. */
export function languageDataFolder(prefix, locale) {
  const folder = mkdtempSync(join(tmpdir(), prefix));
  const dataDir = join(folder, "data");
  mkdirSync(join(dataDir, "Programs", "Nestkeep"), { recursive: true });
  writeFileSync(join(dataDir, "Programs", "Nestkeep", "settings.json"), JSON.stringify({ version: 7, locale }));
  return { folder, dataDir, remove: () => rmSync(folder, { recursive: true, force: true }) };
}

/** A fresh folder holding a data folder whose settings choose English; `remove()` deletes it. */
export function englishDataFolder(prefix) {
  return languageDataFolder(prefix, "en");
}
