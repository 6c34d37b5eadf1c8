// The workspace in Chromium through the bridge host's real file commands:
// create, edit, save, close and reopen; undo back to the saved state; the
// unsaved-changes dialog and its automatic-save box; save as cancelled;
// JSON files never overwritten; the wrong-password message.
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assert, assertEqual, createPortfolio, startBridgeHost, waitForStart } from "./harness.mjs";

const shots = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "build", "screenshots");

/** A page on a fresh bridge host whose file dialogs answer from `answers` (one line per dialog). */
async function withWorkspace(browser, fn, { viewport = { width: 1280, height: 800 }, locale = "en" } = {}) {
  const folder = mkdtempSync(join(tmpdir(), "nestkeep-workspace-"));
  const dataDir = join(folder, "data");
  const answers = join(folder, "dialog-answers.txt");
  writeFileSync(answers, "");
  mkdirSync(join(dataDir, "Programs", "Nestkeep"), { recursive: true });
  writeFileSync(join(dataDir, "Programs", "Nestkeep", "settings.json"), JSON.stringify({ version: 7, locale }));
  const host = await startBridgeHost({ dataDir, env: { NESTKEEP_TEST_FILE_DIALOG: answers } });
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  const answer = (...lines) => writeFileSync(answers, lines.map((line) => `${line}\n`).join(""));
  try {
    await page.goto(host.url);
    await waitForStart(page);
    await page.waitForFunction((expected) => document.documentElement.lang === expected, locale);
    await fn({ page, host, folder, answer });
    assertEqual(errors, [], "page errors");
  } finally {
    await context.close();
    await host.stop();
    rmSync(folder, { recursive: true, force: true });
  }
}

const status = (page) => page.locator(".ribbon-status-text").textContent();

/** One undoable edit through the workspace's single mutation path. */
function edit(page, name) {
  return page.evaluate((value) => window.__nestkeepWorkspace.updateDocument((document) => ({ ...document, name: value })), name);
}

/** The latest document without its derived history and write time, with keys sorted (key order carries no meaning). */
function comparable(page) {
  return page.evaluate(() => {
    // The file carries the time of its write as updatedAt; everything else must come back as it was.
    const { history, updatedAt, ...rest } = window.__nestkeepWorkspace.latestDocument();
    const sorted = (value) =>
      Array.isArray(value)
        ? value.map(sorted)
        : value !== null && typeof value === "object"
          ? Object.fromEntries(Object.keys(value).sort().map((key) => [key, sorted(value[key])]))
          : value;
    return sorted(rest);
  });
}

async function waitForStatus(page, text) {
  await page.waitForFunction((expected) => document.querySelector(".ribbon-status-text")?.textContent === expected, text);
}

export const tests = [
  {
    name: "create, edit, save, close and reopen from the recent list: the document is unchanged",
    run: ({ browser }) =>
      withWorkspace(browser, async ({ page, folder, answer }) => {
        await createPortfolio(page, "Family");
        assertEqual(await status(page), "Unsaved changes");
        await edit(page, "Family edited");
        const path = join(folder, "family.nestkeep");
        answer(`path=${path}`);
        await page.keyboard.press("Control+s");
        await waitForStatus(page, "Saved");
        const saved = await comparable(page);
        mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: join(shots, "workspace-desktop.png") });
        await page.getByRole("button", { name: "Close", exact: true }).click();
        await page.getByRole("heading", { name: "Welcome to Nestkeep", level: 1 }).waitFor();
        await page.getByRole("button", { name: /family\.nestkeep/ }).click();
        await waitForStatus(page, "Saved");
        assertEqual(await comparable(page), saved, "reopened document");
        assertEqual(saved.name, "Family edited");
        assertEqual(saved.owners.length, 1);
      }),
  },
  {
    name: "an edit shows Unsaved changes and Ctrl+Z back to the saved state shows Saved",
    run: ({ browser }) =>
      withWorkspace(browser, async ({ page, folder, answer }) => {
        await createPortfolio(page);
        answer(`path=${join(folder, "undo.nestkeep")}`);
        await page.keyboard.press("Control+s");
        await waitForStatus(page, "Saved");
        await edit(page, "Changed once");
        await edit(page, "Changed twice");
        assertEqual(await status(page), "Unsaved changes");
        // Focus leaves any field (a click in the middle would land on the situation page's cards).
        await page.evaluate(() => (document.activeElement instanceof HTMLElement ? document.activeElement.blur() : undefined));
        await page.keyboard.press("Control+z");
        assertEqual(await status(page), "Unsaved changes");
        await page.keyboard.press("Control+z");
        await waitForStatus(page, "Saved");
        assert(await page.getByRole("button", { name: "Save", exact: true }).isDisabled(), "Save is disabled while clean");
      }),
  },
  {
    name: "Ctrl+S on a new document with save as cancelled stays unsaved without an error",
    run: ({ browser }) =>
      withWorkspace(browser, async ({ page, answer }) => {
        await createPortfolio(page);
        answer("cancel");
        await page.keyboard.press("Control+s");
        await page.waitForTimeout(300);
        assertEqual(await status(page), "Unsaved changes");
        assertEqual(await page.locator('[role="alert"]:visible').count(), 0);
      }),
  },
  {
    name: "yes with automatic saving ticked stores autoSave and the next close asks nothing",
    run: ({ browser }) =>
      withWorkspace(browser, async ({ page, folder, answer }) => {
        await createPortfolio(page);
        const path = join(folder, "auto.nestkeep");
        answer(`path=${path}`);
        await page.getByRole("button", { name: "Close", exact: true }).click();
        const dialog = page.getByRole("dialog", { name: "Save portfolio" });
        await dialog.getByRole("checkbox", { name: /Automatically save the portfolio/ }).check();
        await dialog.getByRole("button", { name: "Yes" }).click();
        await page.getByRole("heading", { name: "Welcome to Nestkeep", level: 1 }).waitFor();
        await page.getByRole("button", { name: /auto\.nestkeep/ }).click();
        await waitForStatus(page, "Saved");
        assertEqual(await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().autoSave), true);
        await edit(page, "Saved on close");
        await page.getByRole("button", { name: "Close", exact: true }).click();
        await page.getByRole("heading", { name: "Welcome to Nestkeep", level: 1 }).waitFor();
        assertEqual(await page.getByRole("dialog").count(), 0);
        const backups = readdirSync(folder).filter((name) => name.startsWith("auto.nestkeep.") && name.endsWith(".bak"));
        assertEqual(backups.length, 1, "the silent save replaced the file with a backup");
      }),
  },
  {
    name: "a document read from a .json file is saved through save as; the .json file stays as it was",
    run: ({ browser }) =>
      withWorkspace(browser, async ({ page, folder, answer, host }) => {
        // A plain JSON document as older versions wrote it: the document without journal.
        await createPortfolio(page, "Legacy");
        const original = await page.evaluate(() => {
          const { history, propertyJournal, ...stored } = window.__nestkeepWorkspace.latestDocument();
          return JSON.stringify(stored);
        });
        await page.getByRole("button", { name: "Close", exact: true }).click();
        await page.getByRole("dialog", { name: "Save portfolio" }).getByRole("button", { name: "No" }).click();
        const jsonPath = join(folder, "legacy.json");
        writeFileSync(jsonPath, original);
        const copy = join(folder, "legacy.nestkeep");
        answer(`path=${jsonPath}`, `path=${copy}`);
        await page.getByRole("button", { name: "Open a file" }).click();
        await page.waitForSelector(".ribbon-status-text", { timeout: 30000 }).catch(async (error) => {
          await page.screenshot({ path: join(shots, "workspace-json-failure.png") });
          throw error;
        });
        await edit(page, "Legacy edited");
        await page.keyboard.press("Control+s");
        await waitForStatus(page, "Saved");
        assertEqual(readFileSync(jsonPath, "utf8"), original, "the .json file");
        assertEqual([...readFileSync(copy).subarray(0, 2)], [0x50, 0x4b], "a container under the new name");
        const log = readFileSync(join(folder, "dialog-answers.txt.log"), "utf8").trim().split("\n");
        assertEqual(log.length, 2, "an open dialog then a save dialog");
        void host;
      }),
  },
  {
    name: "a wrong password shows the decryption message and keeps the dialog open",
    run: ({ browser }) =>
      withWorkspace(browser, async ({ page, folder, answer }) => {
        await createPortfolio(page, "Secret");
        const path = join(folder, "secret.nestkeep");
        answer(`path=${path}`);
        await page.keyboard.press("Control+s");
        await waitForStatus(page, "Saved");
        const encrypted = await page.evaluate(async (target) => {
          const bridge = window.__NESTKEEP_BRIDGE__;
          const read = await bridge.invoke("read_vorevi_file", { path: target });
          return bridge.invoke("enable_vorevi_file_encryption", { path: target, contentBase64: read.contentBase64, password: "right horse" });
        }, path);
        assertEqual(encrypted.encrypted, true);
        await page.getByRole("button", { name: "Close", exact: true }).click();
        await page.getByRole("heading", { name: "Welcome to Nestkeep", level: 1 }).waitFor();
        await page.evaluate((target) => window.__NESTKEEP_BRIDGE__.invoke("clear_vorevi_file_encryption_session", { path: target }), path);
        await page.getByRole("button", { name: /secret\.nestkeep/ }).click();
        const dialog = page.getByRole("dialog", { name: "Unlock portfolio" });
        await dialog.getByLabel("Password").fill("wrong horse");
        await dialog.getByRole("button", { name: "Unlock" }).click();
        await dialog.getByText("The file cannot be decrypted with this password or is damaged.").waitFor();
        await dialog.getByLabel("Password").fill("right horse");
        await dialog.getByRole("button", { name: "Unlock" }).click();
        await waitForStatus(page, "Saved");
        assertEqual(await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().name), "Secret");
      }),
  },
  {
    name: "Enter twice in the new-portfolio dialog creates one portfolio; the Polish interface proposes PLN",
    run: ({ browser }) =>
      withWorkspace(
        browser,
        async ({ page }) => {
          await page.locator(".welcome-create").click();
          const dialog = page.locator(".new-portfolio-dialog");
          await dialog.waitFor();
          assert((await dialog.locator(".currency-trigger").textContent()).includes("PLN"), "PLN proposed");
          await page.keyboard.press("Enter");
          await page.keyboard.press("Enter");
          await dialog.waitFor({ state: "detached" });
          const document = await page.evaluate(() => window.__nestkeepWorkspace.latestDocument());
          assertEqual([document.primaryCurrency, document.owners.length], ["PLN", 1]);
          assertEqual(await page.getByRole("dialog").count(), 0);
        },
        { locale: "pl" },
      ),
  },
];
