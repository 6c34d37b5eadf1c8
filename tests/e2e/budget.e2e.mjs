// The budget page in Chromium through the bridge host: the page on a
// household budget, a future month read only, masked amounts, the transfer
// choices of the add menu, the recommendation with its safety margin, a
// minimum balance typed just before Ctrl+S, the flow diagram, screenshots at
// desktop and compact sizes, and axe-core.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { assert, assertEqual, createProposedPortfolio, fixtureScript, seriousViolations, startBridgeHost, waitForStart } from "./harness.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const shots = join(root, "build", "screenshots");

const fixture = fixtureScript("tests/e2e/pages/budget-fixture.ts", "NestkeepBudgetFixture");

async function withBudget(browser, fn, { viewport = { width: 1280, height: 800 }, fixtureOptions = {} } = {}) {
  const folder = mkdtempSync(join(tmpdir(), "nestkeep-budget-"));
  const dataDir = join(folder, "data");
  const answers = join(folder, "dialog-answers.txt");
  writeFileSync(answers, "");
  mkdirSync(join(dataDir, "Programs", "Nestkeep"), { recursive: true });
  writeFileSync(join(dataDir, "Programs", "Nestkeep", "settings.json"), JSON.stringify({ version: 7, locale: "en" }));
  const host = await startBridgeHost({ dataDir, env: { NESTKEEP_TEST_FILE_DIALOG: answers } });
  const context = await browser.newContext({ viewport, locale: "en-US" });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  const answer = (...lines) => writeFileSync(answers, lines.map((line) => `${line}\n`).join(""));
  try {
    await page.goto(host.url);
    await waitForStart(page);
    await page.waitForFunction(() => document.documentElement.lang === "en");
    await createProposedPortfolio(page);
    await page.addScriptTag({ content: await fixture() });
    await page.evaluate((options) => window.__nestkeepWorkspace.updateDocument(() => window.NestkeepBudgetFixture.budgetFixture(options)), fixtureOptions);
    await openBudgetPage(page);
    await fn(page, { folder, answer });
    assertEqual(errors, [], "page errors");
  } finally {
    await context.close();
    await host.stop();
    rmSync(folder, { recursive: true, force: true });
  }
}

async function openBudgetPage(page) {
  const desktop = page.locator(".desktop-navigation").getByRole("button", { name: "Budget", exact: true });
  if (await desktop.isVisible()) await desktop.click();
  else {
    const tab = page.locator(".smartphone-bottom-tabs").getByRole("button", { name: "Budget", exact: true });
    if (await tab.count()) await tab.click();
    else {
      await page.locator(".smartphone-bottom-tabs").getByRole("button", { name: "More", exact: true }).click();
      await page.getByRole("dialog", { name: "More" }).getByRole("button", { name: "Budget", exact: true }).click();
    }
  }
  await page.locator("#page-section-budget-accounts").waitFor();
}

const card = (page, accountId) => page.locator(`#page-section-budget-account-${accountId}`);

export const tests = [
  {
    name: "the budget page at desktop size: cards, summary, donuts and the flow diagram in the given order; axe finds nothing serious",
    run: ({ browser }) =>
      withBudget(browser, async (page) => {
        await card(page, "a1").waitFor();
        assertEqual(await page.locator(".budget-account-card").count(), 2);
        await page.locator("#page-section-budget-flow-diagram").waitFor();
        const sections = page.locator(".desktop-navigation-sections");
        await sections.getByRole("button", { name: "Flow diagram" }).waitFor();
        for (const label of ["Budgeted accounts", "Daily account", "Joint account", "Transfer summary", "Investment summary", "Summary"]) {
          assert((await sections.getByRole("button", { name: label, exact: true }).count()) === 1, `section ${label} in the navigation`);
        }
        const nodes = await page.locator(".budget-flow-svg [data-node-id]").evaluateAll((items) => items.map((item) => item.getAttribute("data-node-id")));
        assertEqual(nodes.slice(0, 4), ["income:salary", "income:pension", "global-budget", "expense:housing"]);
        // Widths follow the values: the salary band is twice the pension band.
        const widths = await page.locator(".budget-flow-links path").evaluateAll((paths) => Object.fromEntries(paths.map((path) => [path.getAttribute("data-link-id"), Number(path.getAttribute("stroke-width"))])));
        assert(Math.abs(widths["global-income:income:salary"] / widths["global-income:income:pension"] - 2) < 1e-6, `band widths ${JSON.stringify(widths)}`);
        await page.locator('.budget-flow-svg [data-link-id="global-income:income:salary"]').hover();
        assert((await page.locator(".budget-flow-status").textContent()).startsWith("From Salary to Monthly budget"), "status line of the hovered link");
        mkdirSync(shots, { recursive: true });
        await page.screenshot({ path: join(shots, "budget-desktop.png") });
        await page.locator("#page-section-budget-summary").scrollIntoViewIfNeeded();
        await page.screenshot({ path: join(shots, "budget-desktop-summary.png") });
        await page.locator("#page-section-budget-flow-diagram").scrollIntoViewIfNeeded();
        await page.screenshot({ path: join(shots, "budget-desktop-flow.png") });
        assertEqual(await seriousViolations(page), [], "no serious axe violations");
      }),
  },
  {
    name: "the budget page at compact size; axe finds nothing serious",
    run: ({ browser }) =>
      withBudget(
        browser,
        async (page) => {
          await card(page, "a1").waitFor();
          const wide = await page.evaluate(() =>
            [...document.querySelectorAll("body *")]
              .filter((element) => element.getBoundingClientRect().right > window.innerWidth + 1 && !element.closest(".budget-summary-table, svg, .smartphone-section-rail"))
              .slice(0, 5)
              .map((element) => `${element.tagName}.${element.className} ${Math.round(element.getBoundingClientRect().right)}`),
          );
          assertEqual(wide, [], "nothing wider than the window");
          mkdirSync(shots, { recursive: true });
          await page.screenshot({ path: join(shots, "budget-compact.png") });
          await page.locator("#page-section-budget-flow-diagram").scrollIntoViewIfNeeded();
          assertEqual(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), true, "the page does not scroll sideways");
          await page.screenshot({ path: join(shots, "budget-compact-flow.png") });
          assertEqual(await seriousViolations(page), [], "no serious axe violations");
        },
        { viewport: { width: 390, height: 844 } },
      ),
  },
  {
    name: "a future month is read only: projected opening balance, no balance field, no completion toggles",
    run: ({ browser }) =>
      withBudget(browser, async (page) => {
        const first = card(page, "a1");
        assert(await first.getByLabel("Current account balance").isVisible(), "the balance is editable this month");
        assert((await first.locator(".budget-completion").count()) > 0, "completion toggles this month");
        assert(await page.getByRole("button", { name: "Previous month" }).isDisabled(), "no month before the current one");
        await page.getByRole("button", { name: "Next month" }).click();
        await first.getByText("Projected opening balance").waitFor();
        assertEqual(await first.getByLabel("Current account balance").count(), 0);
        assertEqual(await page.locator(".budget-completion").count(), 0);
        assertEqual(await page.getByRole("button", { name: "Previous month" }).isDisabled(), false);
      }),
  },
  {
    name: "with hidden values every amount reads •••• and the balances are not editable",
    run: ({ browser }) =>
      withBudget(
        browser,
        async (page) => {
          const first = card(page, "a1");
          await first.waitFor();
          assertEqual(await first.locator('[data-testid="budget-header-balance"]').textContent(), "••••");
          assertEqual(await first.locator('[data-testid="budget-available-balance"]').textContent(), "••••");
          assertEqual(await page.locator('[data-testid="budget-capacity"]').textContent(), "••••");
          assertEqual(await first.locator("input[type=number]").count(), 0);
          assert((await first.locator('[data-testid="budget-header-balance"]').getAttribute("class")).includes("is-neutral"), "neutral header balance");
          const amounts = await page.locator(".budget-ledger td.amount strong").allTextContents();
          assert(amounts.length > 0 && amounts.every((text) => text === "••••"), `ledger amounts ${amounts}`);
        },
        { fixtureOptions: { obfuscate: true } },
      ),
  },
  {
    name: "the joint account receives from the daily account: its outgoing transfer is disabled, its incoming one is not",
    run: ({ browser }) =>
      withBudget(browser, async (page) => {
        const joint = card(page, "a2");
        await joint.getByRole("button", { name: "Add a credit / Add a debit" }).click();
        assert(await joint.locator('[data-choice="transfer_outgoing"]').isDisabled(), "outgoing disabled");
        assert(!(await joint.locator('[data-choice="transfer_incoming"]').isDisabled()), "incoming enabled");
        await page.keyboard.press("Escape");
        const daily = card(page, "a1");
        await daily.getByRole("button", { name: "Add a credit / Add a debit" }).click();
        assert(await daily.locator('[data-choice="transfer_incoming"]').isDisabled(), "the daily account cannot receive from the joint one");
        await daily.locator('[data-choice="transfer_outgoing"]').click();
        const dialog = page.getByRole("dialog", { name: "Transfer" });
        await dialog.getByLabel("Transfer mode").selectOption("full_balance");
        const frequencies = await dialog.getByLabel("Frequency").locator("option").allTextContents();
        assertEqual(frequencies, ["Once", "Monthly"]);
        assertEqual(await dialog.getByLabel("Amount").count(), 0);
        await page.screenshot({ path: join(shots, "budget-transfer-dialog.png") });
        await dialog.getByRole("button", { name: "Cancel" }).click();
      }),
  },
  {
    name: "the recommendation of the joint account is 1,000; with the safety margin it stores 1,300",
    run: ({ browser }) =>
      withBudget(browser, async (page) => {
        const joint = card(page, "a2");
        await joint.getByRole("button", { name: "Calculate the recommended minimum balance" }).click();
        const dialog = page.getByRole("dialog", { name: "Minimum balance recommendation" });
        assertEqual(await dialog.locator('[data-testid="budget-recommended-amount"]').textContent(), "€1,000.00");
        await dialog.getByLabel("Add a 25% safety margin").check();
        assertEqual(await dialog.locator('[data-testid="budget-recommended-amount"]').textContent(), "€1,300.00");
        await page.screenshot({ path: join(shots, "budget-recommendation.png") });
        await dialog.getByRole("button", { name: "Use this recommendation" }).click();
        await dialog.waitFor({ state: "detached" });
        const stored = await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().budgets[1].minimumBalance);
        assertEqual(stored, 1300);
      }),
  },
  {
    name: "a ledger of 300 bills renders only the rows on screen; Tab walks down its rows in view; scrolling down shows its last bill; axe finds nothing serious",
    run: ({ browser }) =>
      withBudget(
        browser,
        async (page) => {
          const ledger = card(page, "a1").locator(".budget-ledger tbody");
          const rows = ledger.locator("tr.budget-ledger-row");
          const bill = (name) => rows.filter({ has: page.locator("strong", { hasText: new RegExp(`^${name}$`) }) });
          await bill("Bill 0000").waitFor();
          const rendered = await rows.count();
          assert(rendered > 5 && rendered < 60, `${rendered} ledger rows rendered of 304`);

          // Tab from the first bill's edit button: the focus goes down the ledger, past its first screen, and stays in view.
          await bill("Bill 0000").getByRole("button", { name: "Edit Bill 0000" }).focus();
          for (let press = 0; press < 90; press += 1) await page.keyboard.press("Tab");
          const focused = await page.evaluate(() => {
            const active = document.activeElement;
            const box = active.getBoundingClientRect();
            return { bill: active.closest("tr")?.querySelector("strong")?.textContent ?? "", inView: box.top >= 0 && box.bottom <= window.innerHeight };
          });
          assert(/^Bill 00[2-9]\d$/.test(focused.bill), `focus on ${JSON.stringify(focused.bill)} after 90 Tab presses`);
          assert(focused.inView, "the focused button is on screen");

          // The wheel down to the ledger's end: its last bill shows, its first ones are no longer rendered.
          const box = await card(page, "a1").locator(".budget-ledger").boundingBox();
          await page.mouse.move(box.x + box.width / 2, 400);
          const onScreen = async (name) => {
            const where = (await bill(name).count()) === 0 ? null : await bill(name).boundingBox();
            return where !== null && where.y >= 0 && where.y + where.height <= 800;
          };
          for (let turn = 0; turn < 80 && !(await onScreen("Bill 0299")); turn += 1) await page.mouse.wheel(0, 400);
          assert(await onScreen("Bill 0299"), "the last bill is on screen");
          assertEqual(await bill("Bill 0000").count(), 0, "the first bill is no longer rendered");
          const after = await rows.count();
          assert(after > 0 && after < 60, `${after} ledger rows rendered at the end`);
          assertEqual(await seriousViolations(page), [], "no serious axe violations with the spacer rows");
        },
        { fixtureOptions: { bills: 300 } },
      ),
  },
  {
    name: "a ledger of 300 bills tells its real size; End and Home from a focused row move the focus to its last and first row, on screen",
    run: ({ browser }) =>
      withBudget(
        browser,
        async (page) => {
          const ledger = card(page, "a1").locator(".budget-ledger");
          await ledger.locator("tr.budget-ledger-row").first().waitFor();
          const total = await ledger.locator("tbody tr.budget-ledger-row").first().evaluate((row) => row.closest("table").getAttribute("aria-rowcount"));
          assert(Number(total) > 300, `aria-rowcount ${total}`);
          const focusedRow = () =>
            page.evaluate(() => {
              const active = document.activeElement;
              const row = active?.closest("tr");
              const box = active?.getBoundingClientRect();
              return { index: row?.getAttribute("aria-rowindex") ?? null, tag: active?.tagName ?? null, inView: box !== undefined && box.top >= 0 && box.bottom <= window.innerHeight };
            });
          await ledger.locator("tbody tr.budget-ledger-row").first().getByRole("button").first().focus();
          assertEqual(await focusedRow(), { index: "2", tag: "BUTTON", inView: true }, "the first row's button");
          for (const [key, index] of [["End", total], ["End", total], ["Home", "2"], ["End", total]]) {
            await page.keyboard.press(key);
            await page.waitForFunction((expected) => document.activeElement?.closest("tr")?.getAttribute("aria-rowindex") === expected, index, { timeout: 5000 }).catch(() => undefined);
            assertEqual(await focusedRow(), { index, tag: "BUTTON", inView: true }, `after ${key}`);
          }
        },
        { fixtureOptions: { bills: 300 } },
      ),
  },
  {
    name: "View in Budget from a goal brings its entry, deep in a ledger of 300 bills, on screen focused and highlighted",
    run: ({ browser }) =>
      withBudget(
        browser,
        async (page) => {
          const entry = page.locator("#budget-ledger-entry-goal");
          await card(page, "a1").locator("tr.budget-ledger-row").first().waitFor();
          assertEqual(await entry.count(), 0, "the goal's entry is below the first screen, not rendered");
          await page.locator(".desktop-navigation").getByRole("button", { name: "Goals", exact: true }).click();
          await page.getByRole("button", { name: "View in Budget" }).first().click();
          await entry.waitFor();
          await page.waitForFunction(() => document.activeElement?.id === "budget-ledger-entry-goal", null, { timeout: 30000 });
          const where = await entry.boundingBox();
          assert(where.y >= 0 && where.y + where.height <= 800, `the entry is on screen (${JSON.stringify(where)})`);
          assert(await entry.evaluate((element) => element.classList.contains("is-highlighted")), "the entry is highlighted");
        },
        { fixtureOptions: { bills: 300 } },
      ),
  },
  {
    name: "typing 1250 into the minimum balance and pressing Ctrl+S within 300 ms saves 1,250",
    run: ({ browser }) =>
      withBudget(browser, async (page, { folder, answer }) => {
        answer(`path=${join(folder, "budget.nestkeep")}`);
        const field = card(page, "a1").getByLabel("Minimum balance to keep");
        await field.fill("1250");
        await page.keyboard.press("Control+s");
        await page.waitForFunction(() => document.querySelector(".ribbon-status-text")?.textContent === "Saved");
        const stored = await page.evaluate(() => window.__nestkeepWorkspace.latestDocument().budgets[0].minimumBalance);
        assertEqual(stored, 1250);
      }),
  },
];
