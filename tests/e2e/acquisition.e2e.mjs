// Missing exchange rates and metal prices are asked for, one prompt at a
// time, when the market-data service cannot give them (here: offline).
import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assertEqual, createPortfolio, englishDataFolder, startBridgeHost, waitForStart } from "./harness.mjs";

const shots = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "build", "screenshots");

async function withOfflineWorkspace(browser, fn) {
  const { dataDir, remove: removeFolder } = englishDataFolder("nestkeep-acquisition-");
  // Nothing listens on port 1: every request to the service fails at once.
  const host = await startBridgeHost({ dataDir, env: { NESTKEEP_TEST_SERVICE_ORIGIN: "https://127.0.0.1:1" } });
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  try {
    await page.goto(host.url);
    await waitForStart(page);
    await createPortfolio(page);
    await fn({ page });
    assertEqual(errors, [], "page errors");
  } finally {
    await context.close();
    await host.stop();
    removeFolder();
  }
}

/** A EUR document holding securities in the given currencies (one edit). */
function holdIn(page, currencies) {
  return page.evaluate((list) => {
    const stamp = new Date().toISOString();
    window.__nestkeepWorkspace.updateDocument((document) => ({
      ...document,
      primaryCurrency: "EUR",
      securitiesAssets: list.map((currency, index) => ({
        purchaseDate: "",
        id: `sec-${index}`,
        supportId: "",
        symbol: "",
        importTicker: "",
        name: `Share ${currency}`,
        currency,
        quantity: 1,
        purchasePrice: 10,
        currentValue: 10,
        netDividendsReceived: 0,
        yieldRate: 0,
        incomeFrequency: "quarterly",
        riskIndicator: 0,
        notes: "",
        createdAt: stamp,
        updatedAt: stamp,
      })),
    }));
  }, currencies);
}

const rates = (page) => page.evaluate(() => window.__nestkeepWorkspace.latestDocument().exchangeRates);

export const tests = [
  {
    name: "offline, a USD asset in a EUR document asks for the rate; Cancel stores 0, the prompt does not come back and the check shows",
    run: ({ browser }) =>
      withOfflineWorkspace(browser, async ({ page }) => {
        await holdIn(page, ["USD"]);
        const prompt = page.getByRole("dialog", { name: "Exchange rate required" });
        await prompt.waitFor();
        await prompt.getByText("How much EUR (€) is 1 USD ($) worth?").waitFor();
        mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: join(shots, "exchange-rate-required.png") });
        await prompt.getByRole("button", { name: "Cancel" }).click();
        await prompt.waitFor({ state: "detached" });
        await page.waitForFunction(() => window.__nestkeepWorkspace.latestDocument().exchangeRates.USD_EUR !== undefined);
        const stored = (await rates(page)).USD_EUR;
        assertEqual([stored.from, stored.to, stored.rate], ["USD", "EUR", 0]);
        // The checks then report the conversion as unavailable.
        await page.locator("#workspace-checks-panel").getByText("Conversion unavailable: USD/EUR").waitFor({ timeout: 30000 });
        assertEqual(await prompt.count(), 0);
      }),
  },
  {
    name: "two missing pairs are asked one after the other, never both at once",
    run: ({ browser }) =>
      withOfflineWorkspace(browser, async ({ page }) => {
        await holdIn(page, ["USD", "CHF"]);
        const prompts = page.getByRole("dialog", { name: "Exchange rate required" });
        await prompts.first().waitFor();
        assertEqual(await prompts.count(), 1);
        const rateField = prompts.getByLabel("Exchange rate");
        await rateField.fill("0.93");
        await page.keyboard.press("Enter");
        await page.waitForFunction(() => Object.keys(window.__nestkeepWorkspace.latestDocument().exchangeRates).length === 1);
        await prompts.first().waitFor();
        assertEqual(await prompts.count(), 1);
        await prompts.getByRole("button", { name: "Save rate" }).click();
        await page.waitForFunction(() => Object.keys(window.__nestkeepWorkspace.latestDocument().exchangeRates).length === 2);
        const stored = await rates(page);
        assertEqual(
          Object.values(stored).map((r) => r.rate).sort(),
          [0, 0.93],
        );
      }),
  },
];
