// The goals page in Chromium through the bridge host: a new goal from the
// ribbon through the goal dialog (shown highlighted for 2,600 ms), the
// refused target date of today, deleting a goal with linked budget entries
// and one undo, the card view at 760 px, the projection view's fallback
// horizon, screenshots at desktop and compact sizes, and accessibility.
import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assert, assertEqual, createProposedPortfolio, fixtureScript, seriousViolations, startBridgeHost, waitForStart, watchHighlight } from "./harness.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const shots = join(root, "build", "screenshots");

const fixture = fixtureScript("tests/e2e/pages/portfolio-fixture.ts", "NestkeepFixture");

/** A goal record as the normaliser keeps it. */
function goalRecord(id, overrides = {}) {
  return {
    id,
    name: `Goal ${id}`,
    type: "value",
    scopeType: "family",
    family: "savings",
    supportIds: [],
    assetRefs: [],
    targetValue: 50000,
    targetCurrency: "EUR",
    targetAllocationPercent: 0,
    targetMonthlyIncome: 0,
    targetDate: "",
    contributionMode: "fixed",
    plannedMonthlyInvestment: 500,
    incomeYieldMode: "scope",
    customAnnualIncomeYieldPercent: 0,
    excludeLiabilities: false,
    includeAnnualValuation: false,
    annualValuationPercent: 0,
    reinvestIncome: false,
    state: "active",
    createdAt: "2026-01-01T00:00:00.000Z",
    ...overrides,
  };
}

async function withGoals(browser, fn, { viewport = { width: 1280, height: 800 }, extend } = {}) {
  const host = await startBridgeHost();
  const context = await browser.newContext({ viewport, locale: "en-US" });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  try {
    await page.goto(host.url);
    await waitForStart(page);
    await createProposedPortfolio(page);
    await page.addScriptTag({ content: await fixture() });
    await page.evaluate((patch) => {
      window.__nestkeepWorkspace.updateDocument(() => ({ ...window.NestkeepFixture.portfolioFixture(), ...(patch ?? {}) }));
    }, extend ?? null);
    // A document opens on the situation page.
    await page.locator("#page-section-situation").waitFor();
    await page.locator(".desktop-navigation-item", { hasText: "Goals" }).click();
    await page.locator(".goals-page").waitFor();
    await fn(page);
    assertEqual(errors, [], "page errors");
  } finally {
    await context.close();
    await host.stop();
  }
}

const localToday = () => {
  const now = new Date();
  return `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, "0")}-${String(now.getDate()).padStart(2, "0")}`;
};

async function fillNewGoal(page, { name, target, screenshot = false }) {
  const dialog = page.locator(".investment-goal-dialog");
  await dialog.locator(".goal-scope-type-picker label", { hasText: "Asset family" }).click();
  await dialog.getByRole("button", { name: /Choose a family/ }).click();
  await page.locator(".entity-picker-menu li", { hasText: "Savings" }).first().click();
  await dialog.locator(".goal-scope-figures").waitFor();
  if (screenshot) {
    mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: join(shots, "goal-dialog-scope.png") });
  }
  await dialog.locator(".sectioned-dialog-step", { hasText: "Goal" }).click();
  await dialog.locator("#investment-goal-name").fill(name);
  await dialog.locator("#investment-goal-target").fill(String(target));
}

export const tests = [
  {
    name: "a new goal from the ribbon is saved through the dialog and shown highlighted for 2,600 ms",
    run: ({ browser }) =>
      withGoals(browser, async (page) => {
        assert(await page.getByText("No investment goals").first().isVisible(), "the empty overview");
        assertEqual(await page.locator(".desktop-navigation-section").count(), 0, "no goal section without goals");
        assertEqual(await seriousViolations(page), [], "empty page accessibility");
        await page.locator('[data-command="new-investment-goal"]').click();
        const dialog = page.locator(".investment-goal-dialog");
        await dialog.waitFor();
        await fillNewGoal(page, { name: "Emergency fund", target: 40000, screenshot: true });
        await dialog.locator("#investment-goal-planned").fill("800");
        await page.locator(".goal-projection-card").waitFor();
        mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: join(shots, "goal-dialog-desktop.png") });
        assertEqual(await seriousViolations(page), [], "dialog accessibility");
        // Timed in the page.
        const highlight = await watchHighlight(page, ".investment-goal-highlight", ".investment-goal-card");
        await dialog.getByRole("button", { name: "Apply" }).click();
        await dialog.waitFor({ state: "detached" });
        await page.locator(".investment-goal-card", { hasText: "Emergency fund" }).waitFor();
        const seen = await highlight.removed();
        assert(seen.highlightedWhenShown, "highlighted at once");
        // The highlight's timer starts before React draws the class, so what
        // is seen on screen can be shorter than 2,600 ms by a busy render: the
        // lower bound counts from before the click (which the timer follows),
        // the upper one from the highlight's first appearance.
        const fromClick = Math.round(seen.removed - seen.started);
        const shown = Math.round(seen.removed - seen.added);
        assert(fromClick > 2500 && shown < 4000, `the highlight lasted about 2,600 ms (${shown} ms shown, ${fromClick} ms from the click)`);
        const saved = await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().investmentGoals);
        assertEqual(saved.map((goal) => [goal.name, goal.family, goal.targetValue, goal.plannedMonthlyInvestment, goal.targetDate]), [["Emergency fund", "savings", 40000, 800, ""]]);
      }),
  },
  {
    name: "a target date of today is refused with the target-date warning",
    run: ({ browser }) =>
      withGoals(browser, async (page) => {
        await page.getByRole("button", { name: "Add an investment goal" }).click();
        const dialog = page.locator(".investment-goal-dialog");
        await fillNewGoal(page, { name: "House", target: 90000 });
        await dialog.locator(".goal-contribution-mode label", { hasText: "Reach the goal by a date" }).click();
        await dialog.locator("#investment-goal-target-date").fill(localToday());
        await dialog.getByRole("button", { name: "Apply" }).click();
        const alert = page.getByRole("dialog", { name: "Some fields are not completed" });
        await alert.waitFor();
        assertEqual(await alert.locator("li").allTextContents(), ["Target date"]);
        await page.keyboard.press("Enter");
        await alert.waitFor({ state: "detached" });
        assert(await dialog.isVisible(), "the goal dialog stays open");
        assertEqual(await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().investmentGoals.length), 0);
      }),
  },
  {
    name: "deleting a goal with linked budget entries, then one undo, restores the goal and its links",
    run: ({ browser }) =>
      withGoals(
        browser,
        async (page) => {
          const card = page.locator("#investment-goal-g1");
          await card.getByRole("button", { name: "Goal actions" }).click();
          await page.getByRole("menuitem", { name: "Delete" }).click();
          const confirm = page.getByRole("dialog", { name: "Delete this goal?" });
          await confirm.waitFor();
          assert(await confirm.getByText("The goal and its linked budget entries will be deleted.").isVisible(), "the delete message");
          await confirm.getByRole("button", { name: "Delete" }).click();
          await card.waitFor({ state: "detached" });
          const entries = () => page.evaluate(() => window.__nestkeepWorkspace.latestDocument().budgets.flatMap((budget) => budget.entries.map((entry) => entry.id)));
          assertEqual(await entries(), ["salary"]);
          await page.keyboard.press("Control+z");
          await card.waitFor();
          assertEqual(await entries(), ["salary", "to-goal", "to-goal-2"]);
          assertEqual(await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().investmentGoals.map((goal) => goal.id)), ["g1", "g2"]);
        },
        {
          extend: {
            investmentGoals: [goalRecord("g1"), goalRecord("g2", { type: "allocation", targetAllocationPercent: 30, scopeType: "assets", family: undefined, assetRefs: [{ family: "securities", id: "t1" }] })],
            budgets: [
              {
                id: "b1",
                accountId: "a2",
                minimumBalance: 0,
                incomingTransfers: [],
                entries: [
                  { id: "salary", kind: "income", name: "Salary", category: "salary", frequency: "monthly", nextOccurrence: "2026-01-25", currency: "EUR", amount: 3200, completedOccurrences: [], completedAssetExpenseOccurrences: [], excludedOccurrences: [], excludedAssetExpenseOccurrences: [], completedOccurrenceAmounts: {}, occurrenceAmounts: {} },
                  { id: "to-goal", kind: "expense", name: "Goal g1", category: "savings", frequency: "monthly", nextOccurrence: "2026-01-05", currency: "EUR", amount: 0, investmentGoalId: "g1", completedOccurrences: [], completedAssetExpenseOccurrences: [], excludedOccurrences: [], excludedAssetExpenseOccurrences: [], completedOccurrenceAmounts: {}, occurrenceAmounts: {} },
                  { id: "to-goal-2", kind: "expense", name: "Goal g1 again", category: "savings", frequency: "monthly", nextOccurrence: "2026-01-06", currency: "EUR", amount: 0, investmentGoalId: "g1", completedOccurrences: [], completedAssetExpenseOccurrences: [], excludedOccurrences: [], excludedAssetExpenseOccurrences: [], completedOccurrenceAmounts: {}, occurrenceAmounts: {} },
                ],
              },
            ],
          },
        },
      ),
  },
  {
    name: "at 760 px the goals show as cards while the stored list mode stays pressed; screenshots and accessibility",
    run: ({ browser }) =>
      withGoals(
        browser,
        async (page) => {
          await page.locator(".investment-goal-list-row").first().waitFor();
          assertEqual(await page.locator(".investment-goal-card").count(), 0, "list view on a desktop window");
          mkdirSync(shots, { recursive: true });
          await page.screenshot({ path: join(shots, "goals-page-desktop.png"), fullPage: true });
          assertEqual(await seriousViolations(page), [], "desktop accessibility");
          await page.setViewportSize({ width: 760, height: 900 });
          await page.locator(".investment-goal-card").first().waitFor();
          assertEqual(await page.locator(".investment-goal-card").count(), 3);
          assertEqual(await page.locator(".investment-goal-list-row").count(), 0);
          assertEqual(await page.getByRole("button", { name: "List view" }).getAttribute("aria-pressed"), "true");
          assert(await page.locator(".investment-goal-card.type-passive-income").count() === 1, "the type class");
          await page.screenshot({ path: join(shots, "goals-page-compact.png"), fullPage: true });
          assertEqual(await seriousViolations(page), [], "compact accessibility");
        },
        {
          extend: {
            investmentGoalDisplayMode: "list",
            investmentGoals: [
              goalRecord("g1", { name: "Emergency fund", targetValue: 20000 }),
              goalRecord("g2", { name: "Index funds 30 %", type: "allocation", targetAllocationPercent: 30, scopeType: "assets", family: undefined, assetRefs: [{ family: "securities", id: "t1" }], contributionMode: "target_date", targetDate: "2031-06-30" }),
              goalRecord("g3", { name: "Rental income", type: "passive_income", targetMonthlyIncome: 800, incomeYieldMode: "custom", customAnnualIncomeYieldPercent: 0, state: "paused" }),
            ],
          },
        },
      ),
  },
  {
    name: "the projection view: fallback horizon without a calculable goal end, the chart and the explanations; screenshots and accessibility",
    run: ({ browser }) =>
      withGoals(
        browser,
        async (page) => {
          const view = page.locator("#page-section-investment-goals-projections");
          await view.waitFor();
          const horizon = view.getByRole("combobox", { name: "Horizon" });
          assertEqual(await horizon.evaluate((select) => select.selectedOptions[0].textContent), "5 years (no calculable goal end)");
          assert(await view.getByText("No goal can currently be projected.").isVisible(), "nothing to project with a paused goal only");
          // Resume the goals: they now set the horizon and the chart is drawn.
          for (const id of ["g1", "g2"]) {
            await page.locator(`#investment-goal-${id}`).getByRole("button", { name: "Goal actions" }).click();
            await page.getByRole("menuitem", { name: "Resume" }).click();
          }
          await view.locator("svg").first().waitFor();
          assertEqual(await horizon.evaluate((select) => select.selectedOptions[0].textContent), "Until the last goal");
          assert(await view.getByText("At the end of the horizon").isVisible(), "the end values");
          mkdirSync(shots, { recursive: true });
          await view.screenshot({ path: join(shots, "goal-projection-desktop.png") });
          assertEqual(await seriousViolations(page), [], "projection accessibility");
          await view.getByRole("combobox", { name: "Chart" }).selectOption("allocation");
          await view.getByText("No sale or forced rebalancing is simulated.").waitFor();
          await view.getByRole("button", { name: "Projection explanations" }).click();
          const dialog = page.locator(".investment-goal-projection-explanation-dialog");
          await dialog.waitFor();
          await dialog.locator(".sectioned-dialog-step", { hasText: "Assets and liabilities" }).click();
          await dialog.getByRole("button", { name: "Sort by Difference" }).first().click();
          await page.screenshot({ path: join(shots, "goal-projection-explanations.png") });
          assertEqual(await seriousViolations(page), [], "explanations accessibility");
          await page.keyboard.press("Escape");
          await dialog.waitFor({ state: "detached" });
          await page.setViewportSize({ width: 760, height: 900 });
          await view.screenshot({ path: join(shots, "goal-projection-compact.png") });
          assertEqual(await seriousViolations(page), [], "compact projection accessibility");
        },
        {
          extend: {
            investmentGoals: [
              goalRecord("g1", { name: "Emergency fund", targetValue: 30000, state: "paused" }),
              goalRecord("g2", { name: "Index funds 30 %", type: "allocation", targetAllocationPercent: 30, scopeType: "assets", family: undefined, assetRefs: [{ family: "securities", id: "t1" }], state: "paused" }),
            ],
          },
        },
      ),
  },
];
