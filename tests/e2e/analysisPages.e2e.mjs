// The passive-income and analysis pages in Chromium through the bridge host:
// the headline card and its yield calculations, the goal, the distribution
// zones, the details table, obfuscated values, the rankings with the
// reference country and the portfolio-rate opt-in; axe-core and screenshots
// at desktop and compact sizes.
import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assert, assertEqual, createProposedPortfolio, fixtureScript, seriousViolations, startBridgeHost, waitForStart } from "./harness.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const shots = join(root, "build", "screenshots");
const desktop = { width: 1280, height: 800 };
const compact = { width: 390, height: 844 };

const fixture = fixtureScript("tests/e2e/pages/income-fixture.ts", "NestkeepIncomeFixture");

async function withHousehold(browser, fn, { viewport = desktop, currency = "EUR" } = {}) {
  const host = await startBridgeHost();
  const context = await browser.newContext({ viewport, locale: "en-US" });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  try {
    await page.goto(host.url);
    await waitForStart(page);
    await page.waitForFunction(() => document.documentElement.lang === "en");
    await createProposedPortfolio(page);
    await page.addScriptTag({ content: await fixture() });
    await page.evaluate((code) => window.__nestkeepWorkspace.updateDocument(() => window.NestkeepIncomeFixture.incomeFixture({ currency: code })), currency);
    await fn(page);
    assertEqual(errors, [], "page errors");
  } finally {
    await context.close();
    await host.stop();
  }
}

async function screenshot(page, name) {
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, `${name}.png`), fullPage: true });
}

/** A picture of one section, scrolled into view. */
async function sectionShot(page, selector, name) {
  mkdirSync(shots, { recursive: true });
  const section = page.locator(selector);
  await section.scrollIntoViewIfNeeded();
  await section.screenshot({ path: join(shots, `${name}.png`) });
}

/** Shows a page from the desktop navigation, or from the bottom tabs of the compact layout. */
async function showPage(page, label, compactLayout = false) {
  const scope = page.locator(compactLayout ? ".smartphone-bottom-tabs" : ".desktop-navigation");
  await scope.getByRole("button", { name: label, exact: true }).click();
}

export const tests = [
  {
    name: "the passive-income page shows the card, the goal, two distribution zones and the details, and hides amounts when asked",
    run: ({ browser }) =>
      withHousehold(browser, async (page) => {
        await showPage(page, "Passive income");
        const card = page.locator(".passive-income-card");
        await card.waitFor();
        assertEqual(await page.getByTestId("passive-income-monthly").textContent(), "€425 / month");
        assertEqual(await page.getByTestId("passive-income-monthly-before-loans").textContent(), "€1,275");
        assertEqual(await page.getByTestId("passive-income-asset-count").textContent(), "3");
        const progress = page.getByRole("progressbar", { name: "Progress toward the monthly net income goal" });
        assertEqual(await progress.getAttribute("aria-valuenow"), "28");
        await page.locator(".passive-income-zone-positive").waitFor();
        await page.locator(".passive-income-zone-negative").waitFor();
        const columns = await page.locator(".passive-income-zones").evaluate((element) => element.style.getPropertyValue("--distribution-zone-columns"));
        assertEqual(columns, "575fr 150fr");
        assertEqual(await seriousViolations(page), [], "no serious axe violations on the page");
        await screenshot(page, "passive-income-desktop");
        await sectionShot(page, "#page-section-passive-income-distribution", "passive-income-distribution-desktop");
        await sectionShot(page, "#page-section-passive-income-evolution", "passive-income-evolution-desktop");

        await page.getByRole("button", { name: "Understand this calculation" }).click();
        const yields = page.getByRole("dialog", { name: "Yield calculations" });
        await yields.waitFor();
        assert((await yields.locator('button[data-scope="gross"]').textContent()).includes("€15,300.00 / €315,000.00 = 4.86%"), "gross formula");
        assertEqual(await seriousViolations(page), [], "no serious axe violations in the yield dialog");
        await screenshot(page, "passive-income-yields-desktop");
        await page.keyboard.press("Escape");
        await yields.waitFor({ state: "detached" });

        await page.getByRole("button", { name: "Passive income details" }).click();
        const details = page.getByRole("dialog", { name: "Passive income details" });
        await details.waitFor();
        const names = await details.locator("tbody th").allTextContents();
        assertEqual(names, ["Flat on the quay", "Livret", "World index fund", "Garage"]);
        await details.getByLabel("Group by").selectOption("owner");
        assertEqual(await details.locator("tbody th").allTextContents(), ["Alex", "Sam"]);
        assertEqual(await seriousViolations(page), [], "no serious axe violations in the details dialog");
        await screenshot(page, "passive-income-details-desktop");
        await details.getByRole("button", { name: "Close" }).first().click();

        await page.getByRole("button", { name: "Edit monthly goal" }).click();
        const goal = page.getByRole("dialog", { name: "Passive income monthly goal" });
        await goal.getByRole("button", { name: "Increase monthly goal by 100" }).click();
        await goal.getByRole("button", { name: "Apply" }).click();
        await goal.waitFor({ state: "detached" });
        assertEqual(await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().passiveIncomeMonthlyGoal), 1600);

        await page.evaluate(() => window.__nestkeepWorkspace.updateDocument((document) => ({ ...document, obfuscateValues: true }), { undoable: false }));
        assertEqual(await page.getByTestId("passive-income-monthly").textContent(), "•••• / month");
        assert(!/\d/.test(await card.locator(".passive-income-card-blocks").textContent()), "no figure shows while values are hidden");
        assertEqual(await progress.getAttribute("aria-valuenow"), "0");
      }),
  },
  {
    name: "the passive-income page at a compact size",
    run: ({ browser }) =>
      withHousehold(
        browser,
        async (page) => {
          await showPage(page, "Income", true);
          await page.locator(".passive-income-card").waitFor();
          assertEqual(await seriousViolations(page), [], "no serious axe violations");
          await screenshot(page, "passive-income-compact");
        },
        { viewport: compact },
      ),
  },
  {
    name: "the analysis page ranks the household, changes the reference country and explains the rankings",
    run: ({ browser }) =>
      withHousehold(browser, async (page) => {
        await showPage(page, "Analyses");
        await page.locator("#page-section-analysis-world").waitFor();
        const world = await page.getByTestId("ranking-world").textContent();
        assert(/^Top \d+(\.\d)?%$/.test(world), `world ranking: ${world}`);
        const countries = await page.getByTestId("ranking-international").locator("li").count();
        assertEqual(countries, 19, "every country with published thresholds");
        await page.locator("#page-section-analysis-debt .score-gauge").waitFor();
        assertEqual(await seriousViolations(page), [], "no serious axe violations on the page");
        await screenshot(page, "analysis-desktop");
        await sectionShot(page, "#page-section-analysis-debt", "analysis-debt-desktop");
        await sectionShot(page, "#page-section-analysis-international", "analysis-international-desktop");

        await page.getByRole("button", { name: "Edit" }).click();
        const dialog = page.getByRole("dialog", { name: "Reference country" });
        await dialog.waitFor();
        await dialog.getByRole("button", { name: /Reference country for analyses/ }).click();
        await page.getByRole("option", { name: /France/ }).click();
        await dialog.getByRole("button", { name: "Apply" }).click();
        await dialog.waitFor({ state: "detached" });
        assertEqual(await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().voreviAnalysisCountryCode), "FR");
        await page.locator(".analysis-ranking-country", { hasText: "France" }).waitFor();

        await page.getByRole("button", { name: "Ranking information · World" }).click();
        const information = page.getByRole("dialog", { name: "Ranking information · World" });
        await information.getByText("Global estimate including imputed distributions").waitFor();
        assertEqual(await seriousViolations(page), [], "no serious axe violations in the information dialog");
        await page.keyboard.press("Enter");
        await information.waitFor({ state: "detached" });

        await page.evaluate(() => window.__nestkeepWorkspace.updateDocument((document) => ({ ...document, obfuscateValues: true }), { undoable: false }));
        assertEqual(await page.getByTestId("ranking-world").textContent(), "••••");
      }),
  },
  {
    name: "a PLN household sees unavailable rankings until it opts into its own USD rate; compact screenshot",
    run: ({ browser }) =>
      withHousehold(
        browser,
        async (page) => {
          await page.evaluate(() =>
            window.__nestkeepWorkspace.updateDocument((document) => ({
              ...document,
              exchangeRates: { PLN_USD: { from: "PLN", to: "USD", rate: 0.25, updatedAt: new Date().toISOString() } },
            })),
          );
          await showPage(page, "Analyses", true);
          await page.getByTestId("ranking-world").waitFor();
          assertEqual(await page.getByTestId("ranking-world").textContent(), "Ranking unavailable");
          await page.getByText("No frozen rate for PLN.", { exact: false }).first().waitFor();
          await page.getByRole("button", { name: "Use or enter a portfolio USD rate" }).click();
          await page.getByText("Portfolio rate explicitly selected · 1 USD = 4 PLN.", { exact: false }).first().waitFor();
          assert((await page.getByTestId("ranking-world").textContent()).startsWith("Top "), "available with the portfolio rate");
          assertEqual(await seriousViolations(page), [], "no serious axe violations");
          await screenshot(page, "analysis-compact");
        },
        { viewport: compact, currency: "PLN" },
      ),
  },
];
