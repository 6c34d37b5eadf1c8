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
