// The checks panel in Chromium: it opens by itself about 350 ms after the
// user stops typing when an error is new, and reports a missing conversion
// and a transfer from an account to itself.
import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assert, assertEqual, createPortfolio, englishDataFolder, startBridgeHost, waitForStart } from "./harness.mjs";

const shots = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "build", "screenshots");

export const tests = [
  {
    name: "the checks panel opens by itself after typing stops and shows the conversion and the transfer cycle",
    run: async ({ browser }) => {
      const { dataDir, remove: removeFolder } = englishDataFolder("nestkeep-checks-");
      const host = await startBridgeHost({ dataDir, env: { NESTKEEP_TEST_SERVICE_ORIGIN: "https://127.0.0.1:1" } });
      const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
      const page = await context.newPage();
      const errors = [];
      page.on("pageerror", (error) => errors.push(error.message));
      try {
        await page.goto(host.url);
        await waitForStart(page);
        await createPortfolio(page);
        // The first page (loaded on first use) is in place before the probe joins the panel.
        await page.locator("#page-section-situation").waitFor();
        // A field the user types in.
        await page.evaluate(() => {
          const input = document.createElement("input");
          input.id = "typing-probe";
          input.setAttribute("aria-label", "Notes");
          document.querySelector(".content-panel").appendChild(input);
        });
        await page.locator("#typing-probe").click();
        await page.evaluate(() => {
          const stamp = new Date().toISOString();
          const account = {
            openingDate: "", id: "acc-a", supportId: "", name: "Joint account", accountType: "current_account", currency: "EUR",
            depositAmount: 0, withdrawalAmount: 0, performanceTrackingMode: "disabled", balance: 1000, interestRate: 0,
            incomeFrequency: "monthly", notes: "", createdAt: stamp, updatedAt: stamp,
          };
          const share = {
            purchaseDate: "", id: "sec-1", supportId: "", symbol: "", importTicker: "", name: "Apple", currency: "USD", quantity: 1,
            purchasePrice: 10, currentValue: 10, netDividendsReceived: 0, yieldRate: 0, incomeFrequency: "quarterly",
            riskIndicator: 0, notes: "", createdAt: stamp, updatedAt: stamp,
          };
          const selfTransfer = {
            id: "t1", sourceAccountId: "acc-a", mode: "fixed", amount: 50, frequency: "monthly", nextOccurrence: "2025-01-01",
            completedOccurrences: [], excludedOccurrences: [], completedOccurrenceAmounts: {},
          };
          window.__nestkeepWorkspace.updateDocument((document) => ({
            ...document,
            primaryCurrency: "EUR",
            savingsAccountAssets: [account],
            securitiesAssets: [share],
            // Present but unusable: no prompt, and the conversion stays unavailable.
            exchangeRates: { USD_EUR: { from: "USD", to: "EUR", rate: 0, updatedAt: stamp } },
            budgets: [{ id: "b-a", accountId: "acc-a", minimumBalance: 0, entries: [], incomingTransfers: [selfTransfer] }],
          }));
        });
        const panel = page.locator("#workspace-checks-panel");
        // Typing keeps it closed.
        for (let i = 0; i < 6; i += 1) {
          await page.keyboard.type("x");
          await page.waitForTimeout(200);
        }
        assertEqual(await panel.count(), 0, "the panel waits while the user types");
        // Timed in the page, from the click's release to the panel's appearance.
        await page.evaluate(() => {
          const seen = {};
          window.__checksPanelTimes = seen;
          document.addEventListener("pointerup", () => (seen.released = performance.now()), true);
          const observer = new MutationObserver(() => {
            if (document.getElementById("workspace-checks-panel") === null) return;
            seen.opened = performance.now();
            observer.disconnect();
          });
          observer.observe(document.body, { childList: true, subtree: true });
        });
        // A click on an empty corner of the page, away from any card or command.
        await page.locator(".content-panel").click({ position: { x: 4, y: 4 } });
        await panel.waitFor({ timeout: 30000 });
        const times = await page.evaluate(() => window.__checksPanelTimes);
        const waited = Math.round(times.opened - times.released);
        assert(waited >= 300 && waited < 3000, `opened ${waited} ms after typing stopped`);
        await panel.getByText("Conversion unavailable: USD/EUR").waitFor();
        await panel.getByText("Transfer cycle").waitFor();
        await panel.getByText("Circular transfers prevent an exact budget projection.").waitFor();
        mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: join(shots, "checks-panel.png") });

        // A stored but unusable rate is corrected in the portfolio properties, on its tab, with the row highlighted.
        await panel.getByRole("button", { name: "Provide an exchange rate" }).click();
        await page.locator("tr.highlighted-exchange-rate").waitFor({ timeout: 30000 });
        await page.keyboard.press("Escape");
        await page.locator("tr.highlighted-exchange-rate").waitFor({ state: "detached", timeout: 30000 });

        // Closing the panel gives the focus back to the command that opens it.
        await page.getByRole("button", { name: "Close Checks" }).click();
        await panel.waitFor({ state: "hidden", timeout: 30000 });
        const focused = await page.evaluate(() => document.activeElement?.getAttribute("data-workspace-panel-command") ?? document.activeElement?.outerHTML);
        assertEqual(focused, "checks", "focus after closing the checks");
        // The command opens it again on its checks tab, with the focus on that tab.
        await page.locator('[data-workspace-panel-command="checks"]:visible').first().click();
        await panel.waitFor({ timeout: 30000 });
        await page.waitForFunction(() => document.activeElement?.id === "workspace-side-tab-checks", null, { timeout: 30000 });

        // "Review budget" shows the budget page with the account of the cycle expanded.
        await panel.getByRole("button", { name: "Review budget" }).click();
        await page.locator("#page-section-budget-account-acc-a [aria-expanded=\"true\"]").first().waitFor({ timeout: 30000 });
        assertEqual(errors, [], "page errors");
      } finally {
        await context.close();
        await host.stop();
        removeFolder();
      }
    },
  },
];
