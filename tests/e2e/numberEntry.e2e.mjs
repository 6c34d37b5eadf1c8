// Amounts typed as German and English users write them, in the workspace and
// the entity dialogs: a budget balance and entry, a manual update grid value,
// a rate typed in the missing-rate prompt, a deposit and an asset's balance.
// Each is read back from the document; a text that is not a number keeps its
// dialog open on the field, with the hint of the language.
import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assert, assertEqual, createProposedPortfolio, fixtureScript, languageDataFolder, pageToday, startBridgeHost, waitForStart } from "./harness.mjs";

const shots = join(dirname(fileURLToPath(import.meta.url)), "..", "..", "build", "screenshots");
const fixture = fixtureScript("tests/e2e/pages/number-entry-fixture.ts", "NestkeepNumberEntry");

// What each language types, and the number it stands for; `refused` is read in neither.
const cases = {
  de: { balance: ["1.234,5", 1234.5], entry: ["1.200,50", 1200.5], grid: ["12,5", 12.5], rate: ["0,9235", 0.9235], deposit: ["1,5", 1.5], assetBalance: ["450.000", 450000], refused: "12,345.6", shownBalance: "1.234,5" },
  en: { balance: ["1,234.5", 1234.5], entry: ["1,200.50", 1200.5], grid: ["1,5", 1.5], rate: ["0.9235", 0.9235], deposit: ["450,000", 450000], assetBalance: ["1,234.5", 1234.5], refused: "$1,200", shownBalance: "1,234.5" },
};

async function withApp(browser, locale, fn) {
  const { dataDir, remove } = languageDataFolder("nestkeep-numbers-", locale);
  // Nothing listens on port 1: a missing rate is asked for at once.
  const host = await startBridgeHost({ dataDir, env: { NESTKEEP_TEST_SERVICE_ORIGIN: "https://127.0.0.1:1" } });
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, locale: locale === "de" ? "de-DE" : "en-US" });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  try {
    await page.goto(host.url);
    await waitForStart(page);
    await page.waitForFunction((wanted) => document.documentElement.lang === wanted, locale);
    await createProposedPortfolio(page);
    await page.addScriptTag({ content: await fixture() });
    const texts = await page.evaluate((wanted) => window.NestkeepNumberEntry.labels(wanted), locale);
    await fn({ page, texts, host, typed: cases[locale] });
    assertEqual(errors, [], "page errors");
  } finally {
    await context.close();
    await host.stop();
    remove();
  }
}

const latest = (page) => page.evaluate(() => window.__nestkeepWorkspace.latestDocument());
const isFocused = (field) => field.evaluate((element) => element === document.activeElement);

/** Types a refused text, presses the dialog's confirming button: the dialog stays, on the field, with the hint. */
async function refusedKeepsDialog(dialog, field, confirm, text, hint) {
  await field.fill(text);
  await confirm.click();
  await dialog.getByRole("alert").filter({ hasText: hint }).waitFor();
  assert(await dialog.isVisible(), "the dialog stays open");
  assert(await isFocused(field), "the field has the focus");
  assertEqual(await field.inputValue(), text, "the refused text stays as typed");
}

async function missingRate({ page, texts, typed }) {
  await page.evaluate(() => {
    const stamp = new Date().toISOString();
    window.__nestkeepWorkspace.updateDocument((document) => ({
      ...document,
      primaryCurrency: "EUR",
      securitiesAssets: [{ purchaseDate: "", id: "sec-usd", supportId: "", symbol: "", importTicker: "", name: "Share USD", currency: "USD", quantity: 1, purchasePrice: 10, currentValue: 10, netDividendsReceived: 0, yieldRate: 0, incomeFrequency: "quarterly", riskIndicator: 0, notes: "", createdAt: stamp, updatedAt: stamp }],
    }));
  });
  const prompt = page.getByRole("dialog", { name: texts.rateTitle });
  await prompt.waitFor();
  const field = prompt.getByLabel(texts.rate);
  await refusedKeepsDialog(prompt, field, prompt.getByRole("button", { name: texts.saveRate }), typed.refused, texts.hint);
  await field.fill(typed.rate[0]);
  await prompt.getByRole("button", { name: texts.saveRate }).click();
  await prompt.waitFor({ state: "detached" });
  assertEqual((await latest(page)).exchangeRates.USD_EUR?.rate, typed.rate[1], "the rate typed");
}

async function budgetBalanceAndEntry({ page, texts, typed, locale }) {
  await page.evaluate(() => window.__nestkeepWorkspace.updateDocument(() => window.NestkeepNumberEntry.budgetFixture()));
  await page.locator(".desktop-navigation").getByRole("button", { name: texts.budgetTab, exact: true }).click();
  const card = page.locator("#page-section-budget-account-a1");
  const balance = card.locator('input[id$="-balance"]');
  await balance.fill(typed.balance[0]);
  await balance.press("Tab");
  await page.waitForFunction((wanted) => window.__nestkeepWorkspace.latestDocument().savingsAccountAssets.find((asset) => asset.id === "a1").balance === wanted, typed.balance[1]);
  assertEqual(await balance.inputValue(), typed.shownBalance, "the balance shown as the language writes it");
  await balance.fill(typed.refused);
  await balance.press("Tab");
  await card.getByRole("alert").filter({ hasText: texts.hint }).waitFor();
  assertEqual((await latest(page)).savingsAccountAssets.find((asset) => asset.id === "a1").balance, typed.balance[1], "a refused balance changes nothing");
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, `number-entry-budget-balance-${locale}.png`) });

  await card.locator('button[aria-haspopup="menu"]').first().click();
  await card.locator('[data-choice="free_expense"]').click();
  const dialog = page.locator('section[role="dialog"]');
  await dialog.locator('input[id$="-name"]').fill("Gym");
  const amount = dialog.locator('input[id$="-amount"]');
  const save = dialog.locator("footer button.primary-action");
  await refusedKeepsDialog(dialog, amount, save, typed.refused, texts.hint);
  await page.screenshot({ path: join(shots, `number-entry-budget-refused-${locale}.png`) });
  await amount.fill(typed.entry[0]);
  await save.click();
  await dialog.waitFor({ state: "detached" });
  const entry = (await latest(page)).budgets.flatMap((budget) => budget.entries).find((item) => item.name === "Gym");
  assertEqual(entry?.amount, typed.entry[1], "the entry's amount");
}

async function manualGrid({ page, texts, typed, locale }) {
  const today = await pageToday(page);
  await page.evaluate((date) => window.__nestkeepWorkspace.updateDocument(() => window.NestkeepNumberEntry.updatesFixture(date)), today);
  await page.locator(".desktop-navigation-item").filter({ hasText: texts.updateCentre }).first().click();
  await page.locator("#page-section-updates").waitFor();
  await page.locator('[data-filter="upcoming"]').click();
  const row = page.locator(".update-centre-row").filter({ has: page.locator(".update-centre-row-name", { hasText: "Broker account" }) });
  await row.getByRole("button", { name: texts.manualUpdate }).click();
  const grid = page.getByRole("dialog", { name: texts.gridTitle });
  await grid.waitFor();
  const field = grid.getByLabel(texts.gridQuantity);
  await refusedKeepsDialog(grid, field, grid.getByRole("button", { name: texts.gridSave }), typed.refused, texts.hint);
  await page.screenshot({ path: join(shots, `number-entry-grid-refused-${locale}.png`) });
  await field.fill(typed.grid[0]);
  await grid.getByRole("button", { name: texts.gridSave }).click();
  await grid.waitFor({ state: "detached" });
  assertEqual((await latest(page)).securitiesAssets.find((asset) => asset.id === "t2").quantity, typed.grid[1], "the grid's quantity");
}

async function entityDialogs({ page, texts, typed, host, locale }) {
  await page.goto(`${host.url}?locale=${locale}#entities`);
  await page.locator('[data-testid="document-json"]').waitFor();
  const stored = async () => JSON.parse(await page.getByTestId("document-json").textContent());
  const before = (await stored()).savingsAccountAssets[0].balance;
  await page.getByRole("button", { name: "Deposit", exact: true }).click();
  const deposit = page.locator('section[role="dialog"]');
  const amount = deposit.getByLabel(texts.amountDeposited);
  await refusedKeepsDialog(deposit, amount, deposit.getByRole("button", { name: texts.apply }), typed.refused, texts.hint);
  await page.screenshot({ path: join(shots, `number-entry-deposit-refused-${locale}.png`) });
  await amount.fill(typed.deposit[0]);
  await deposit.getByRole("button", { name: texts.apply }).click();
  await deposit.waitFor({ state: "detached" });
  assertEqual((await stored()).savingsAccountAssets[0].balance, before + typed.deposit[1], "the deposit is added to the balance");

  await page.getByRole("button", { name: "Edit savings", exact: true }).click();
  const edit = page.locator('section[role="dialog"]');
  await edit.getByRole("button", { name: texts.valuation }).click();
  const balance = edit.getByLabel(texts.savingsBalance, { exact: true });
  await refusedKeepsDialog(edit, balance, edit.getByRole("button", { name: texts.apply }), typed.refused, texts.hint);
  await balance.fill(typed.assetBalance[0]);
  await balance.press("Tab");
  await edit.getByRole("button", { name: texts.apply }).click();
  await edit.waitFor({ state: "detached" });
  assertEqual((await stored()).savingsAccountAssets[0].balance, typed.assetBalance[1], "the asset's balance");
}

export const tests = ["de", "en"].map((locale) => ({
  name: `in ${locale}, amounts typed as the language writes them are stored right and a text that is not a number blocks its dialog with the hint`,
  run: ({ browser }) =>
    withApp(browser, locale, async (context) => {
      const withLocale = { ...context, locale };
      await missingRate(withLocale);
      await budgetBalanceAndEntry(withLocale);
      await manualGrid(withLocale);
      await entityDialogs(withLocale);
    }),
}));
