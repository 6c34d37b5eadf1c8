// The situation page in Chromium through the bridge host: the first page of
// a new document, its figures and tiles, the evolution chart and variation
// history, the wealth-goal dialog, the getting-started card, obfuscation of
// every amount (monthly movements included), screenshots at desktop and
// compact sizes, and accessibility.
import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assert, assertEqual, createProposedPortfolio, fixtureScript, pageToday, seriousViolations, startBridgeHost, waitForStart } from "./harness.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const shots = join(root, "build", "screenshots");

const fixture = fixtureScript("tests/e2e/pages/situation-fixture.ts", "NestkeepSituation");

async function withSituation(browser, fn, { viewport = { width: 1280, height: 900 }, fixtureOptions, load = true } = {}) {
  const host = await startBridgeHost();
  const context = await browser.newContext({ viewport, locale: "en-US" });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  try {
    await page.goto(host.url);
    await waitForStart(page);
    await createProposedPortfolio(page);
    await page.locator("#page-section-situation").waitFor();
    if (load) {
      await page.addScriptTag({ content: await fixture() });
      await page.evaluate((options) => window.__nestkeepWorkspace.updateDocument(() => window.NestkeepSituation.situationFixture(options)), fixtureOptions ?? {});
      await page.locator(".distribution-grid-tile").first().waitFor();
    }
    await fn(page);
    assertEqual(errors, [], "page errors");
  } finally {
    await context.close();
    await host.stop();
  }
}

export const tests = [
  {
    name: "a new document opens on the situation page with its getting-started card; Hide sets the flag without an undo step",
    run: ({ browser }) =>
      withSituation(
        browser,
        async (page) => {
          const card = page.locator("#page-section-getting-started");
          await card.waitFor();
          assert((await card.textContent()).includes("Where would you like to start?"), "card question");
          await page.getByRole("button", { name: /^Investments/ }).click();
          const picker = page.getByRole("dialog");
          await picker.waitFor();
          const names = await picker.getByRole("button").allTextContents();
          for (const family of ["Stocks", "SCPI", "Cryptocurrencies"]) assert(names.some((name) => name.includes(family)), `picker offers ${family}: ${names}`);
          assertEqual(await picker.locator("#new-asset-dialog-title").textContent(), "Investments", "the investments picker's own title");
          await page.keyboard.press("Escape");
          await page.getByRole("button", { name: /^Other assets/ }).click();
          await picker.waitFor();
          assertEqual(await picker.locator("#new-asset-dialog-title").textContent(), "Other assets", "the other-assets picker's own title");
          assertEqual((await picker.getByRole("button").allTextContents()).filter((name) => /Precious metals|Other assets/.test(name)).length, 2);
          await page.keyboard.press("Escape");
          await page.getByRole("button", { name: "Hide", exact: true }).click();
          await card.waitFor({ state: "detached" });
          assertEqual(await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().showGettingStarted), false);
          assertEqual(await page.locator(".app-shell").getAttribute("data-dirty"), "true");
          // The Help tab's command shows it again, on the situation page, still without an undo step.
          const undoDepth = () => page.evaluate(() => document.querySelector('[data-command="undo"]')?.hasAttribute("disabled"));
          const undoBefore = await undoDepth();
          await page.getByRole("tab", { name: "Help" }).click();
          await page.getByRole("button", { name: "Show getting started" }).click();
          await card.waitFor();
          assertEqual(await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().showGettingStarted), true);
          assertEqual(await page.getByRole("button", { name: "Show getting started" }).count(), 0, "offered only while hidden");
          await page.getByRole("tab", { name: "Home" }).click();
          assertEqual(await undoDepth(), undoBefore, "no undo step");
        },
        { load: false },
      ),
  },
  {
    name: "figures, one SCPI tile for codes that differ in case, the evolution chart and the variation history; desktop screenshot and axe",
    run: ({ browser }) =>
      withSituation(browser, async (page) => {
        const overview = page.locator("#page-section-situation");
        const text = await overview.textContent();
        // 12,500 + 2,300 + 45,000 + 21,000 + (300,000 - 120,000)
        assert(text.includes("€260,800"), `net wealth in ${text}`);
        assert(text.includes("€380,800"), "gross wealth");
        assert(!text.includes("Insufficient history"), "period figures from the history");
        // The net wealth is above the stored record (0): the record rises at once, dated today, unsaved and not undoable.
        const record = await page.evaluate(() => {
          const latest = window.__nestkeepWorkspace.latestDocument();
          return { value: latest.highestVoreviValue, date: latest.highestVoreviValueDate };
        });
        const today = await pageToday(page);
        assertEqual(record, { value: 260800, date: today });
        assertEqual(await page.locator(".ribbon-status-text").textContent(), "Unsaved changes");
        assert((await page.locator(".situation-history-panel").textContent()).includes("Historical record€260,800"), "record shown");
        await page.getByLabel("Content").selectOption("scpi");
        const tiles = page.locator(".distribution-grid-tile");
        assertEqual(await tiles.count(), 1);
        assertEqual(await tiles.first().getAttribute("aria-label"), "Pierre Rendement - €21,000 - 100%");
        await page.getByLabel("Content").selectOption("assets");
        await page.locator("#page-section-evolution svg[role=img]").waitFor();
        const dateTicks = await page.locator("#page-section-evolution .time-series-chart-dates text").count();
        assert(dateTicks >= 2, "date ticks");
        await page.locator("#page-section-variation-history .variation-bar").first().waitFor();
        mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: join(shots, "situation-desktop.png") });
        for (const section of ["evolution", "variation-history", "monthly-movements"]) {
          await page.locator(`#page-section-${section}`).screenshot({ path: join(shots, `situation-${section}.png`) });
        }
        assertEqual(await seriousViolations(page), []);
      }),
  },
  {
    name: "a document whose name and an asset's name run to millions of characters shows them cut to a bounded length; the page keeps working",
    run: ({ browser }) =>
      withSituation(browser, async (page) => {
        await page.evaluate(() =>
          window.__nestkeepWorkspace.updateDocument((latest) => ({
            ...latest,
            name: "N".repeat(20_000_000),
            showGettingStarted: true,
            savingsAccountAssets: latest.savingsAccountAssets.map((asset, index) => (index === 0 ? { ...asset, name: "A".repeat(5_000_000) } : asset)),
          })),
        );
        const title = page.locator("#getting-started-title");
        await title.waitFor();
        const shown = await title.textContent();
        assert(shown.length < 600 && shown.includes("N".repeat(400)) && shown.includes("\u2026"), `the name is cut (${shown.length} characters)`);
        const labels = await page.locator(".distribution-grid-tile").evaluateAll((tiles) => tiles.map((tile) => tile.getAttribute("aria-label") ?? ""));
        assert(labels.every((label) => label.length < 700), `tile labels are bounded: ${labels.map((label) => label.length)}`);
        assertEqual(await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().name.length), 20_000_000, "the stored name is left as it was");
        await page.getByRole("button", { name: "Hide", exact: true }).click();
        await title.waitFor({ state: "detached" });
      }),
  },
  {
    name: "the period 1 day with a single date shows the empty chart message",
    run: ({ browser }) =>
      withSituation(
        browser,
        async (page) => {
          await page.getByLabel("Period").selectOption("all");
          await page.getByText("The history does not contain enough data for this period yet.").waitFor();
        },
        { fixtureOptions: { days: 0 } },
      ),
  },
  {
    name: "the wealth-goal dialog proposes steps, shows the estimate and stores the goal as one undoable change",
    run: ({ browser }) =>
      withSituation(browser, async (page) => {
        await page.getByRole("button", { name: "Edit goal" }).click();
        const dialog = page.locator(".vorevi-goal-dialog");
        await dialog.waitFor();
        await dialog.locator("[aria-live=polite]").waitFor();
        assert((await dialog.textContent()).includes("Indicative estimate"), "disclaimer");
        await dialog.getByRole("button", { name: "Goal amount + 100K" }).first().click();
        await dialog.getByRole("button", { name: "Apply" }).click();
        assertEqual(await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().voreviGoal), 600000);
        await page.keyboard.press("Control+z");
        await page.waitForFunction(() => window.__nestkeepWorkspace.latestDocument().voreviGoal === 500000);
        await page.getByRole("button", { name: "Edit goal" }).click();
        await page.locator(".vorevi-goal-dialog").getByRole("button", { name: "Delete goal" }).click();
        await page.getByRole("button", { name: "Set a goal" }).waitFor();
      }),
  },
  {
    name: "obfuscation hides every amount of the page, the monthly movements included; compact screenshot and axe",
    run: ({ browser }) =>
      withSituation(
        browser,
        async (page) => {
          await page.evaluate(() => window.__nestkeepWorkspace.updateDocument((latest) => ({ ...latest, obfuscateValues: true }), { undoable: false }));
          await page.locator("#page-section-monthly-movements").scrollIntoViewIfNeeded();
          const pageText = await page.locator(".situation-page").innerText();
          const amounts = pageText.match(/€\s?[\d,.]+|[\d,.]+\s?€/g) ?? [];
          assertEqual(amounts, [], "amounts left visible");
          const movements = await page.locator("#page-section-monthly-movements .movement-totals").innerText();
          assert(movements.includes("••••"), `monthly totals masked: ${movements}`);
          const axis = await page.locator("#page-section-evolution .time-series-chart-grid text").allTextContents();
          assert(axis.length > 0 && axis.every((label) => label === "••••"), `axis masked: ${axis}`);
          mkdirSync(shots, { recursive: true });
          await page.screenshot({ path: join(shots, "situation-compact.png") });
        await page.locator("#page-section-evolution").screenshot({ path: join(shots, "situation-compact-evolution.png") });
          assertEqual(await seriousViolations(page), []);
        },
        { viewport: { width: 420, height: 860 } },
      ),
  },
];
