// "Refresh prices" in the workspace, in Chromium through the bridge host and
// the HTTPS stand-in of the market-data service: nothing to refresh, a
// refresh merged as one undoable step, and a cancelled refresh.
import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { startStandin } from "../standin/server.mjs";
import { assert, assertEqual, createPortfolio, englishDataFolder, startBridgeHost, waitForStart } from "./harness.mjs";

const shots = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "build", "screenshots");

async function withWorkspace(browser, fn) {
  const { dataDir, remove: removeFolder } = englishDataFolder("nestkeep-refresh-");
  const standin = await startStandin();
  const host = await startBridgeHost({ dataDir, env: standin.env });
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  try {
    await page.goto(host.url);
    await waitForStart(page);
    await createPortfolio(page);
    await fn({ page, standin });
    assertEqual(errors, [], "page errors");
  } finally {
    await context.close();
    await host.stop();
    await standin.close();
    removeFolder();
  }
}

const status = (page) => page.locator(".ribbon-status-text").textContent();
const waitForStatus = (page, text) =>
  page.waitForFunction((expected) => document.querySelector(".ribbon-status-text")?.textContent === expected, text, { timeout: 20000 });

/** Adds a listed security (one undoable edit) and answers the document's primary currency. */
function addSecurity(page, symbol) {
  return page.evaluate((value) => {
    const stamp = new Date(Date.now() - 60_000).toISOString();
    window.__nestkeepWorkspace.updateDocument((document) => ({
      ...document,
      securitiesAssets: [
        ...document.securitiesAssets,
        {
          purchaseDate: "",
          id: `sec-${value}`,
          supportId: "",
          symbol: value,
          importTicker: "",
          name: `Share ${value}`,
          currency: document.primaryCurrency,
          quantity: 10,
          purchasePrice: 100,
          currentValue: 100,
          netDividendsReceived: 0,
          yieldRate: 0,
          incomeFrequency: "quarterly",
          riskIndicator: 0,
          notes: "",
          createdAt: stamp,
          updatedAt: stamp,
        },
      ],
    }));
    return window.__nestkeepWorkspace.latestDocument().primaryCurrency;
  }, symbol);
}

const security = (page, symbol) =>
  page.evaluate((value) => window.__nestkeepWorkspace.latestDocument().securitiesAssets.find((a) => a.symbol === value), symbol);

export const tests = [
  {
    name: "nothing to refresh reports 'Values refreshed' without a dialog",
    run: ({ browser }) =>
      withWorkspace(browser, async ({ page, standin }) => {
        await page.getByRole("button", { name: "Refresh prices" }).click();
        await waitForStatus(page, "Values refreshed");
        assertEqual(await page.getByRole("dialog", { name: "Refresh asset values" }).count(), 0);
        assertEqual(standin.requests().length, 0);
      }),
  },
  {
    name: "a refresh shows its progress, merges in one undoable step, and keeps a value whose request failed",
    run: ({ browser }) =>
      withWorkspace(browser, async ({ page, standin }) => {
        const currency = await addSecurity(page, "AIR.PA");
        await addSecurity(page, "DOWN");
        standin.route([
          {
            path: "/api/nestkeep/market/prices?symbol=AIR.PA",
            response: { body: { symbol: "AIR.PA", price: 172.5, currency }, delayMs: 1200 },
          },
          { path: "/api/nestkeep/market/statistics?symbol=AIR.PA", response: { body: { symbol: "AIR.PA", dividend_yield: 0.018 } } },
          { path: "/api/nestkeep/market/prices?symbol=DOWN", response: { status: 500, body: "{}" } },
        ]);
        await page.getByRole("button", { name: "Refresh prices" }).click();
        const dialog = page.getByRole("dialog", { name: "Refresh asset values" });
        await dialog.waitFor();
        await dialog.getByText("0 / 2").waitFor();
        mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: join(shots, "refresh-progress.png") });
        assert(await page.getByRole("button", { name: "Refresh prices" }).isDisabled(), "refresh is disabled while it runs");
        // A failed price reads as 0 and never replaces a value.
        await waitForStatus(page, "Values refreshed");
        await dialog.waitFor({ state: "detached" });
        const air = await security(page, "AIR.PA");
        assertEqual([air.currentValue, Math.round(air.yieldRate * 10) / 10], [172.5, 1.8]);
        assertEqual((await security(page, "DOWN")).currentValue, 100);
        await page.getByRole("button", { name: "Undo" }).click();
        assertEqual((await security(page, "AIR.PA")).currentValue, 100);
        assert((await security(page, "DOWN")) !== undefined, "one undo reverts only the merge");
      }),
  },
  {
    name: "cancel leaves the document unchanged and reports 'Refresh cancelled'",
    run: ({ browser }) =>
      withWorkspace(browser, async ({ page, standin }) => {
        await addSecurity(page, "SLOW");
        standin.route({ path: "/api/nestkeep/market/prices?symbol=SLOW", response: { body: { symbol: "SLOW", price: 5 }, delayMs: 5000 } });
        const before = await page.evaluate(() => JSON.stringify(window.__nestkeepWorkspace.latestDocument().securitiesAssets));
        await page.getByRole("button", { name: "Refresh prices" }).click();
        const dialog = page.getByRole("dialog", { name: "Refresh asset values" });
        await dialog.waitFor();
        await dialog.getByRole("button", { name: "Cancel operation" }).click();
        await waitForStatus(page, "Refresh cancelled");
        await dialog.waitFor({ state: "detached" });
        const after = await page.evaluate(() => JSON.stringify(window.__nestkeepWorkspace.latestDocument().securitiesAssets));
        assertEqual(after, before);
        assertEqual(await status(page), "Refresh cancelled");
      }),
  },
];
