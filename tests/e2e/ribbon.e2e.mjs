// The ribbon and the navigations in Chromium as a user meets them: the checks
// command's state, badge and summary (ribbon and compact menu); the Organize
// menu's keyboard focus; the focus back on the Asset menu after its dialog;
// the Open menu's saved date; the short labels of the compact tabs; the
// checks side panel as a sheet that leaves the compact tabs usable; the
// refresh's status text in the language of the moment.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { assert, assertEqual, createPortfolio, createProposedPortfolio, startBridgeHost, waitForStart } from "./harness.mjs";

/** A page on a fresh bridge host (market data unreachable), with a new English portfolio open. */
export async function withPortfolio(browser, fn, { viewport = { width: 1280, height: 800 }, locale = "en", env = {} } = {}) {
  const folder = mkdtempSync(join(tmpdir(), "nestkeep-ribbon-"));
  const dataDir = join(folder, "data");
  const answers = join(folder, "dialog-answers.txt");
  writeFileSync(answers, "");
  mkdirSync(join(dataDir, "Programs", "Nestkeep"), { recursive: true });
  writeFileSync(join(dataDir, "Programs", "Nestkeep", "settings.json"), JSON.stringify({ version: 7, locale }));
  const host = await startBridgeHost({
    dataDir,
    env: { NESTKEEP_TEST_FILE_DIALOG: answers, NESTKEEP_TEST_SERVICE_ORIGIN: "https://127.0.0.1:1", NESTKEEP_TEST_SERVICE_TIMEOUT_MS: "300", ...env },
  });
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  const answer = (...lines) => writeFileSync(answers, lines.map((line) => `${line}\n`).join(""));
  try {
    await page.goto(host.url);
    await waitForStart(page);
    await page.locator(".welcome-page, .welcome-shell, main").first().waitFor();
    await page.evaluate(() => window.__nestkeepWorkspace !== undefined);
    if (locale === "en") await createPortfolio(page);
    else await createProposedPortfolio(page);
    await page.locator("#page-section-situation").waitFor();
    await fn({ page, host, folder, answer });
    assertEqual(errors, [], "page errors");
  } finally {
    await context.close();
    await host.stop();
    rmSync(folder, { recursive: true, force: true });
  }
}

/** A USD security in a EUR portfolio whose USD/EUR rate is present but unusable: one "Calculation error", no prompt. */
export function addUnconvertibleSecurity(page) {
  return page.evaluate(() => {
    const stamp = new Date().toISOString();
    const share = {
      purchaseDate: "", id: "sec-1", supportId: "", symbol: "", importTicker: "", name: "Apple", currency: "USD", quantity: 1,
      purchasePrice: 10, currentValue: 10, netDividendsReceived: 0, yieldRate: 0, incomeFrequency: "quarterly",
      riskIndicator: 0, notes: "", createdAt: stamp, updatedAt: stamp,
    };
    window.__nestkeepWorkspace.updateDocument((document) => ({
      ...document,
      primaryCurrency: "EUR",
      securitiesAssets: [share],
      exchangeRates: { USD_EUR: { from: "USD", to: "EUR", rate: 0, updatedAt: stamp } },
    }));
  });
}

const focusedCommand = (page) => page.evaluate(() => document.activeElement?.getAttribute("data-command") ?? document.activeElement?.textContent?.trim() ?? null);

export const tests = [
  {
    name: "the checks command shows its state, its unread badge and its summary, in the ribbon and in the compact menu",
    run: ({ browser }) =>
      withPortfolio(browser, async ({ page }) => {
        const command = page.locator('.modern-ribbon [data-command="portfolio-checks"]');
        const summaryWhenClear = "Checks — 0 active, 0 unread — No active issues";
        assertEqual(await command.getAttribute("title"), summaryWhenClear, "tooltip without issues");
        assert((await command.getAttribute("class")).includes("severity-clear"), "clear class");
        await addUnconvertibleSecurity(page);
        const summary = "Checks — 1 active, 1 unread — Calculation error";
        await page.waitForFunction((expected) => document.querySelector('.modern-ribbon [data-command="portfolio-checks"]')?.getAttribute("aria-label") === expected, summary, { timeout: 30000 });
        assertEqual(await command.getAttribute("title"), summary, "tooltip");
        assert((await command.getAttribute("class")).includes("severity-error"), "error class");
        assert((await command.innerText()).includes("Calculation error"), "the state is shown");
        assertEqual((await command.locator(".ribbon-command-badge").innerText()).trim(), "1", "unread badge");

        // The compact menu reads "Checks · 1 unread · Calculation error".
        await page.setViewportSize({ width: 600, height: 800 });
        await page.getByRole("button", { name: "Menu", exact: true }).click();
        const sheet = page.getByRole("dialog", { name: "Menu" });
        assertEqual((await sheet.locator('[data-command="portfolio-checks"]').innerText()).trim(), "Checks · 1 unread · Calculation error");
      }),
  },
  {
    name: "the compact bottom tabs use the short labels",
    run: ({ browser }) =>
      withPortfolio(
        browser,
        async ({ page }) => {
          const tabs = page.locator(".smartphone-bottom-tabs");
          await tabs.waitFor();
          const labels = (await tabs.locator("button").allInnerTexts()).map((text) => text.trim());
          assert(labels.includes("Income"), `short label, got ${JSON.stringify(labels)}`);
          assert(!labels.includes("Passive income"), "no long label");
        },
        { viewport: { width: 600, height: 800 } },
      ),
  },
  {
    name: "the Organize menu focuses its first item, moves with the arrows and gives the focus back on Escape",
    run: ({ browser }) =>
      withPortfolio(browser, async ({ page }) => {
        const organize = page.locator('.modern-ribbon [data-command="organization"]');
        await organize.click();
        await page.getByRole("menu").waitFor();
        assertEqual(await focusedCommand(page), "New holding structure", "first item focused after a click");
        await page.keyboard.press("ArrowDown");
        assertEqual(await focusedCommand(page), "New support");
        await page.keyboard.press("ArrowDown");
        assertEqual(await focusedCommand(page), "New holding structure", "wraps around");
        await page.keyboard.press("End");
        assertEqual(await focusedCommand(page), "New support");
        await page.keyboard.press("Escape");
        await page.getByRole("menu").waitFor({ state: "detached" });
        assertEqual(await focusedCommand(page), "organization", "focus back on the button");
        await page.keyboard.press("Enter");
        await page.getByRole("menu").waitFor();
        assertEqual(await focusedCommand(page), "New holding structure", "first item focused after Enter");
        await page.keyboard.press("Escape");
      }),
  },
  {
    name: "the Asset, Liability and Open menus opened from the keyboard focus their first item and move with the arrows",
    run: ({ browser }) =>
      withPortfolio(browser, async ({ page }) => {
        for (const id of ["new-asset", "new-liability", "open-document"]) {
          await page.locator(`.modern-ribbon [data-command="${id}"]`).focus();
          await page.keyboard.press("Enter");
          const menu = page.getByRole("menu");
          await menu.waitFor();
          const items = await page.evaluate(() => [...document.querySelectorAll('[role="menu"] [role="menuitem"]:not(:disabled)')].map((item) => item.textContent.trim()));
          assertEqual(await focusedCommand(page), items[0], `${id}: first item focused`);
          if (items.length > 1) {
            await page.keyboard.press("ArrowDown");
            assertEqual(await focusedCommand(page), items[1], `${id}: ArrowDown`);
            await page.keyboard.press("ArrowUp");
            await page.keyboard.press("ArrowUp");
            assertEqual(await focusedCommand(page), items[items.length - 1], `${id}: ArrowUp wraps`);
          }
          await page.keyboard.press("Escape");
          await menu.waitFor({ state: "detached" });
          assertEqual(await focusedCommand(page), id, `${id}: focus back on the button`);
        }
      }),
  },
  {
    name: "the compact More sheet focuses its first page, closes on Escape and gives the focus back to the More tab",
    run: ({ browser }) =>
      withPortfolio(
        browser,
        async ({ page }) => {
          const more = page.locator(".smartphone-bottom-tabs").getByRole("button", { name: "More", exact: true });
          for (const close of ["Escape", "backdrop"]) {
            await more.click();
            const sheet = page.getByRole("dialog", { name: "More" });
            await sheet.waitFor();
            const first = (await sheet.getByRole("button").first().innerText()).trim();
            assertEqual(await page.evaluate(() => document.activeElement?.textContent?.trim()), first, "first page focused");
            if (close === "Escape") await page.keyboard.press("Escape");
            else await page.mouse.click(20, 20);
            await sheet.waitFor({ state: "detached", timeout: 30000 });
            assertEqual(await page.evaluate(() => document.activeElement?.textContent?.trim()), "More", `focus on the More tab after ${close}`);
          }
          // Nothing is left over the page: the bottom tabs take clicks again.
          await page.locator(".smartphone-bottom-tabs").getByRole("button", { name: "Portfolio", exact: true }).click({ timeout: 30000 });
          await page.waitForFunction(() => document.querySelector(".smartphone-page-title")?.textContent === "Portfolio");
        },
        { viewport: { width: 390, height: 844 } },
      ),
  },
  {
    name: "after a choice of the Asset menu and its dialog closed, the focus is back on the Asset button",
    run: ({ browser }) =>
      withPortfolio(browser, async ({ page }) => {
        for (const close of ["Escape", "save"]) {
          await page.locator('.modern-ribbon [data-command="new-asset"]').click();
          await page.getByRole("menuitem", { name: "Savings account", exact: false }).first().click();
          const dialog = page.getByRole("dialog").last();
          await dialog.waitFor();
          if (close === "Escape") {
            await page.keyboard.press("Escape");
          } else {
            await dialog.getByLabel("Name", { exact: true }).fill("Joint");
            await dialog.getByRole("button", { name: /^(Save|Apply|Add)$/ }).last().click();
            // The balance is left empty: the save asks once.
            await page.getByRole("button", { name: "Continue", exact: true }).click();
          }
          await page.waitForFunction(() => document.querySelector('[role="dialog"], [role="alertdialog"]') === null, null, { timeout: 30000 }).catch(async (error) => {
            const open = await page.evaluate(() => [...document.querySelectorAll('[role="dialog"], [role="alertdialog"]')].map((d) => d.getAttribute("aria-label") ?? d.textContent.slice(0, 200)));
            throw new Error(`${close}: a dialog is still open: ${JSON.stringify(open)} (${error.message})`);
          });
          await page.waitForFunction(() => document.activeElement?.getAttribute("data-command") === "new-asset", null, { timeout: 30000 }).catch(() => undefined);
          assertEqual(await focusedCommand(page), "new-asset", `focus after ${close}`);
        }
      }),
  },
  {
    name: "the Open menu shows the saved date in the locale's default style",
    run: ({ browser }) =>
      withPortfolio(browser, async ({ page, folder, answer }) => {
        answer(`path=${join(folder, "family.nestkeep")}`);
        await page.keyboard.press("Control+s");
        await page.waitForFunction(() => document.querySelector(".ribbon-status-text")?.textContent === "Saved");
        await page.locator('.modern-ribbon [data-command="open-document"]').click();
        const entry = page.getByRole("menuitem", { name: /family\.nestkeep/ });
        await entry.waitFor();
        const shown = (await entry.locator("small").innerText()).trim();
        const expected = await page.evaluate(() => new Intl.DateTimeFormat("en-US").format(new Date()));
        assertEqual(shown, expected, "saved date");
        assert(/\d{4}$/.test(shown), "four-digit year");
      }),
  },
  {
    name: "in the compact layout the checks panel is a sheet that leaves the bottom tabs usable",
    run: ({ browser }) =>
      withPortfolio(
        browser,
        async ({ page }) => {
          await page.getByRole("button", { name: "Menu", exact: true }).click();
          await page.getByRole("dialog", { name: "Menu" }).locator('[data-command="portfolio-checks"]').click();
          const panel = page.locator(".shared-workspace-panel");
          await panel.waitFor({ state: "visible" });
          const box = await panel.boundingBox();
          const tabs = await page.locator(".smartphone-bottom-tabs").boundingBox();
          assert(box.y + box.height <= tabs.y + 1, `the sheet ends above the tabs (${box.y + box.height} > ${tabs.y})`);
          assert(Math.abs(box.width - 600) <= 1, `the sheet spans the width, got ${box.width}`);
          // A tab is the element under the pointer at its centre, and it works.
          const portfolio = page.locator(".smartphone-bottom-tabs button", { hasText: "Portfolio" });
          const target = await portfolio.boundingBox();
          const hit = await page.evaluate(({ x, y }) => document.elementFromPoint(x, y)?.closest(".smartphone-bottom-tabs") !== null, { x: target.x + target.width / 2, y: target.y + target.height / 2 });
          assert(hit, "the tab is not covered");
          await portfolio.click();
          await page.waitForFunction(() => document.querySelector(".smartphone-page-title")?.textContent === "Portfolio", null, { timeout: 30000 });

          // In a short landscape window the pages are a rail on the right: the sheet stays beside it.
          await page.setViewportSize({ width: 800, height: 420 });
          // The layout moves the rail and the sheet over a few renders: wait for it to settle.
          await page
            .waitForFunction(
              () => {
                const rail = document.querySelector(".smartphone-bottom-tabs")?.getBoundingClientRect();
                const sheet = document.querySelector(".shared-workspace-panel")?.getBoundingClientRect();
                return rail !== undefined && sheet !== undefined && sheet.right <= rail.left + 1;
              },
              null,
              { timeout: 30000 },
            )
            .catch(() => undefined);
          const rail = await page.locator(".smartphone-bottom-tabs").boundingBox();
          const beside = await panel.boundingBox();
          assert(beside.x + beside.width <= rail.x + 1, `the sheet ends left of the rail (${beside.x + beside.width} > ${rail.x})`);
        },
        { viewport: { width: 600, height: 800 } },
      ),
  },
  {
    name: "the refresh's status text follows a change of language",
    run: ({ browser }) =>
      withPortfolio(browser, async ({ page }) => {
        await addUnconvertibleSecurity(page);
        await page.evaluate(() =>
          window.__nestkeepWorkspace.updateDocument((document) => ({
            ...document,
            securitiesAssets: document.securitiesAssets.map((asset) => ({ ...asset, symbol: "AAPL" })),
          })),
        );
        await page.locator('.modern-ribbon [data-command="refresh"]').click();
        const partial = "Partial refresh: some services did not respond. Previous values were retained for the affected data.";
        await page.waitForFunction((expected) => document.querySelector(".ribbon-status-text")?.textContent === expected, partial, { timeout: 20000 });
        // The language changes through the settings dialog.
        await page.locator('.modern-ribbon [data-command="settings"]').click();
        const settings = page.getByRole("dialog", { name: "Settings" });
        await settings.waitFor();
        await settings.getByRole("combobox", { name: "Language" }).selectOption("fr");
        await settings.getByRole("button", { name: "Apply" }).click();
        await settings.waitFor({ state: "detached" });
        await page.waitForFunction(() => document.documentElement.lang === "fr", null, { timeout: 30000 });
        const shown = await page.locator(".ribbon-status-text").textContent();
        assert(shown !== partial && /^Actualisation partielle/.test(shown), `French status, got ${shown}`);
      }),
  },
];
