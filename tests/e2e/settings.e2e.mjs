// The application settings dialog from the workspace's ribbon: the language
// list, the pending language, Apply, the settings file across a restart, and
// a failed settings write that leaves the stored file and the dialog as they
// were. axe-core checks the dialog; screenshots go to build/screenshots/.
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { AxeBuilder } from "@axe-core/playwright";
import { assert, assertEqual, createPortfolio, startBridgeHost, waitForStart } from "./harness.mjs";

const screenshotDir = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "build", "screenshots");

export async function seriousViolations(page, selector = 'section[role="dialog"]') {
  const results = await new AxeBuilder({ page }).include(selector).analyze();
  return results.violations
    .filter((violation) => violation.impact === "serious" || violation.impact === "critical")
    .map((violation) => `${violation.id}: ${violation.nodes.map((node) => node.target.join(" ")).join(", ")}`);
}

export async function screenshot(page, name) {
  mkdirSync(screenshotDir, { recursive: true });
  await page.screenshot({ path: join(screenshotDir, `${name}.png`) });
}

export async function openWorkspace(browser, dataDir, { env = {}, name = "Family", viewport = { width: 1280, height: 900 } } = {}) {
  const host = await startBridgeHost({ dataDir, env });
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  await page.goto(host.url);
  await waitForStart(page);
  if (name) {
    await createPortfolio(page, name);
  }
  return { host, context, page };
}

function settingsFolder(prefix, content) {
  const folder = mkdtempSync(join(tmpdir(), prefix));
  const dataDir = join(folder, "data");
  const file = join(dataDir, "Programs", "Nestkeep", "settings.json");
  mkdirSync(dirname(file), { recursive: true });
  writeFileSync(file, JSON.stringify(content));
  return { folder, dataDir, file };
}

export const tests = [
  {
    name: "settings dialog: sorted languages, the pending language applies only on Apply and survives a restart",
    run: async ({ browser }) => {
      const { folder, dataDir, file } = settingsFolder("nestkeep-settings-", { version: 7, locale: "en" });
      try {
        let run = await openWorkspace(browser, dataDir);
        let page = run.page;
        await page.getByRole("button", { name: "Settings" }).click();
        const dialog = page.getByRole("dialog", { name: "Settings" });
        await dialog.waitFor();
        const language = dialog.getByRole("combobox", { name: "Language" });
        assert(await language.evaluate((element) => element === document.activeElement), "the language list has the focus");
        const labels = await language.locator("option").allTextContents();
        assertEqual(labels, ["Čeština", "Dansk", "Deutsch", "English", "Español", "Français", "Hrvatski", "Italiano", "Lietuvių", "Nederlands", "Polski", "Português", "Română", "Svenska"]);
        const tabs = await dialog.getByRole("tab").allTextContents();
        assert(tabs.includes("General") && tabs.includes("External AI (MCP)"), `tabs: ${tabs}`);
        assertEqual(await seriousViolations(page), [], "no serious axe violations");
        await screenshot(page, "settings-general");

        await language.selectOption("fr");
        // Nothing changes before Apply: the dialog's texts and the list's order stay English.
        assertEqual(await dialog.getByRole("button", { name: "Apply" }).count(), 1);
        assertEqual((await language.locator("option").allTextContents())[0], "Čeština");
        // Pending values survive a switch of tabs.
        await dialog.getByRole("tab", { name: "External AI (MCP)" }).click();
        assertEqual(await language.isVisible(), false, "the General tab's fields are hidden on another tab");
        await dialog.getByRole("tab", { name: "General" }).click();
        assertEqual(await language.inputValue(), "fr");
        await dialog.getByRole("button", { name: "Apply" }).click();
        await dialog.waitFor({ state: "detached" });
        await page.waitForFunction(() => document.documentElement.lang === "fr");
        assertEqual(JSON.parse(readFileSync(file, "utf8")).locale, "fr");
        await run.context.close();
        await run.host.stop();

        run = await openWorkspace(browser, dataDir, { name: "" });
        page = run.page;
        await page.waitForFunction(() => document.documentElement.lang === "fr");
        await run.context.close();
        await run.host.stop();
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    },
  },
  {
    name: "settings dialog: a failed settings write keeps the stored file, the language and the open dialog; Escape cancels",
    run: async ({ browser }) => {
      const { folder, dataDir, file } = settingsFolder("nestkeep-settings-fail-", { version: 7, locale: "en" });
      try {
        const run = await openWorkspace(browser, dataDir);
        const page = run.page;
        const before = readFileSync(file, "utf8");
        await page.route("**/__nestkeep/invoke", async (route) => {
          const body = route.request().postDataJSON();
          if (body?.cmd === "save_app_settings") {
            await route.fulfill({ contentType: "application/json", body: JSON.stringify({ ok: false, error: "No space left on device (os error 28)" }) });
          } else {
            await route.continue();
          }
        });
        await page.getByRole("button", { name: "Settings" }).click();
        const dialog = page.getByRole("dialog", { name: "Settings" });
        await dialog.getByRole("combobox", { name: "Language" }).selectOption("de");
        await dialog.getByRole("button", { name: "Apply" }).click();
        await dialog.getByRole("alert").filter({ hasText: "No space left on device" }).waitFor();
        assertEqual(readFileSync(file, "utf8"), before, "the stored file is unchanged");
        assertEqual(await page.evaluate(() => document.documentElement.lang), "en");
        // The failure shows on the local AI tab; the general tab keeps the pending language.
        assertEqual(await dialog.getByRole("tab", { name: "Local AI" }).getAttribute("aria-selected"), "true");
        await screenshot(page, "settings-save-failed");
        await dialog.getByRole("tab", { name: "General" }).click();
        assertEqual(await dialog.getByRole("combobox", { name: "Language" }).inputValue(), "de", "the dialog keeps its pending values");
        await page.keyboard.press("Escape");
        await dialog.waitFor({ state: "detached" });
        await page.waitForFunction(() => document.activeElement?.textContent?.includes("Settings"));
        await run.context.close();
        await run.host.stop();
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    },
  },
  {
    name: "ribbon Help tab: About... opens the about dialog and gives the focus back; Check for updates shows an unreachable service as an error",
    run: async ({ browser }) => {
      const { folder, dataDir } = settingsFolder("nestkeep-help-", { version: 7, locale: "en", updates: { lastAutomaticCheckAt: new Date().toISOString() } });
      try {
        const run = await openWorkspace(browser, dataDir, { env: { NESTKEEP_TEST_UPDATE_ENDPOINT: "https://127.0.0.1:9/downloads/nestkeep/stable/latest.json" } });
        const page = run.page;
        await page.getByRole("tab", { name: "Help" }).click();
        await page.getByRole("button", { name: "About..." }).click();
        const about = page.getByRole("dialog", { name: "About Nestkeep" });
        await about.waitFor();
        await page.waitForFunction(() => document.activeElement?.getAttribute("aria-label") === "Close");
        await page.keyboard.press("Escape");
        await about.waitFor({ state: "detached" });
        await page.waitForFunction(() => document.activeElement?.textContent?.includes("About..."));
        await page.getByRole("button", { name: "Check for updates" }).click();
        const update = page.getByRole("dialog", { name: "Nestkeep update" });
        await update.getByText("The update could not be checked or installed").waitFor();
        await update.getByText("The update service could not be reached").waitFor();
        await update.getByRole("button", { name: "Close" }).last().click();
        await update.waitFor({ state: "detached" });
        await run.context.close();
        await run.host.stop();
      } finally {
        rmSync(folder, { recursive: true, force: true });
      }
    },
  },
];
